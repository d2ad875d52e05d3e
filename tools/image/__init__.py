"""Makes the flash image: executables, firmware files and volumes, spliced into the platform's firmware."""


class ImageError(Exception):
    """An input is malformed, or the result does not fit."""


def align_up(value, alignment):
    return -(-value // alignment) * alignment


def pad(data, alignment, fill=b"\0"):
    return data.ljust(align_up(len(data), alignment), fill)
