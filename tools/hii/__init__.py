"""Build-time side of the UEFI Human Interface Infrastructure: strings, forms and the packages that carry them."""
