"""The setup driver with the fonts and the art that it reads from the flash, compressed as the image compresses its
drivers (the flash keeps the fonts and the art unpacked). Its strings are inside it."""

from tools.image.sections import compress
from tools.paths import MODULES

# The driver, and the files of cmake/assets.cmake.
FILES = ("setup_driver", "text_font", "list_font", "monospaced_font", "gui_images")


def main():
    files = [(MODULES / f"{name}.ffs").read_bytes() for name in FILES]
    # In one stream, where the twin fonts cost one.
    print(f"driver_compressed_bytes {len(compress(files))}")
    print(f"driver_uncompressed_bytes {sum(map(len, files))}")


if __name__ == "__main__":
    main()
