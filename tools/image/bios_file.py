"""BIOS files: a flash image behind a signed header. board/flash/bios_file.cpp reads them."""

import struct
import subprocess
from uuid import UUID

from tools.image import ImageError, flash, sections
from tools.image.volume import File, FileType

CAPSULE_GUID = UUID("4A3CA68B-7723-48FB-803D-578CC1FEC44D")
RELEASE_FILE = UUID("6D1B7C52-0E94-4A3F-8B67-C2F95A40D1E8")
IMAGE_OFFSET = 0x1000
TEXT_SIZES = {"model": 64, "version": 16, "date": 16}
HEADER = struct.Struct("<16sIIIH2x{model}s{version}s{date}s".format(**TEXT_SIZES))


def _signature(data, key):
    result = subprocess.run(["openssl", "dgst", "-sha256", "-sign", key], input=data, capture_output=True)
    if result.returncode != 0:
        raise ImageError(f"cannot sign with {key}: {result.stderr.decode().strip()}")
    return result.stdout


def make(image, key, **texts):
    """Signs `image`, and its `model`, `version` and `date`, with the RSA key in the file `key`."""
    for name, size in TEXT_SIZES.items():
        if not texts[name].isascii() or len(texts[name]) > size:
            raise ImageError(f"the {name} must be at most {size} ASCII characters")
    fields = (texts[name].encode() for name in TEXT_SIZES)
    header = HEADER.pack(CAPSULE_GUID.bytes_le, IMAGE_OFFSET, 0, IMAGE_OFFSET + len(image), IMAGE_OFFSET, *fields)
    signature_size = len(_signature(b"", key))
    rest = bytes(IMAGE_OFFSET - HEADER.size - signature_size) + image
    return header + _signature(header + rest, key) + rest


def with_release(image, version, date):
    """The same drivers as another release."""
    text = sections.section(sections.SectionType.RAW, f"{version} {date}".encode())
    parts = [text, sections.user_interface("release")]
    return flash.splice(image, [File.make(RELEASE_FILE, FileType.FREEFORM, sections.join(parts))])
