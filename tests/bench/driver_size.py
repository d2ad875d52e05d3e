"""The setup driver with the fonts and the art that it reads from the flash, compressed as the image compresses its
drivers. Its strings are inside it. The flash keeps them deflated in setup's volume instead, which is larger but far
cheaper to open at every power-on; that size is printed too."""

from tools.image import flash
from tools.image.sections import compress
from tools.paths import CODE_IMAGE, MODULES

# The driver, and the files of cmake/assets.cmake.
FILES = ("setup_driver", "text_font", "list_font", "monospaced_font", "gui_images")


def main():
    files = [(MODULES / f"{name}.ffs").read_bytes() for name in FILES]
    # In one stream, where the twin fonts cost one.
    print(f"driver_compressed_bytes {len(compress(files))}")
    print(f"driver_uncompressed_bytes {sum(map(len, files))}")
    print(f"driver_deflated_in_flash_bytes {flash.setup_volume_size(CODE_IMAGE.read_bytes())}")


if __name__ == "__main__":
    main()
