"""The sections that a firmware file is made of."""

import lzma
import struct
from enum import IntEnum
from uuid import UUID

from tools.image import ImageError, align_up, pad

ALIGNMENT = 4
EXTENDED_SIZE = 0xFFFFFF  # In the 24-bit size field: a 32-bit size follows.
LZMA_GUID = UUID("EE4E5898-3914-4259-9D6E-DC7BD79403CF")
PROCESSING_REQUIRED = 1
LZMA_COMPRESSION = 2
SMALLEST_DICTIONARY = 1 << 12
PUSH, AND, TRUE, END = b"\x02", b"\x03", b"\x06", b"\x08"


class SectionType(IntEnum):
    COMPRESSION = 0x01
    GUID_DEFINED = 0x02
    PE32 = 0x10
    DEPENDENCIES = 0x13
    USER_INTERFACE = 0x15
    VOLUME = 0x17
    FREEFORM = 0x18
    RAW = 0x19


def section(kind, body):
    if len(body) + 4 < EXTENDED_SIZE:
        return struct.pack("<I", kind << 24 | len(body) + 4) + body
    return struct.pack("<II", kind << 24 | EXTENDED_SIZE, len(body) + 8) + body


def join(sections):
    """Padding goes only between sections: after the last one it would make the dispatcher pass the file over."""
    return b"".join(pad(each, ALIGNMENT) for each in sections[:-1]) + b"".join(sections[-1:])


def split(data):
    """Yields the type and the body of each section."""
    offset = 0
    while offset + 4 <= len(data):
        size, kind, header_size = int.from_bytes(data[offset : offset + 3], "little"), data[offset + 3], 4
        if size == EXTENDED_SIZE:
            size, header_size = int.from_bytes(data[offset + 4 : offset + 8], "little"), 8
        if not header_size <= size <= len(data) - offset:
            raise ImageError(f"the section at {offset:#x} has a bad size")
        yield kind, data[offset + header_size : offset + size]
        offset = align_up(offset + size, ALIGNMENT)


def user_interface(name):
    return section(SectionType.USER_INTERFACE, f"{name}\0".encode("utf-16-le"))


def freeform(subtype, body):
    return section(SectionType.FREEFORM, subtype.bytes_le + body)


def dependencies(protocols):
    """The driver starts once all of `protocols` are installed."""
    return section(SectionType.DEPENDENCIES, TRUE + b"".join(PUSH + guid.bytes_le + AND for guid in protocols) + END)


def guid_defined(definition, body, attributes=0):
    return section(SectionType.GUID_DEFINED, struct.pack("<16sHH", definition.bytes_le, 24, attributes) + body)


def _lzma_stream(data):
    # The platform unpacks the drivers at every power-on. A dictionary that reaches back over all of the data and the
    # thorough search find longer matches, which cost the decoder less than literals: fewer instructions, the same size.
    dictionary = max(SMALLEST_DICTIONARY, 1 << (len(data) - 1).bit_length())
    options = {"id": lzma.FILTER_LZMA1, "preset": 6 | lzma.PRESET_EXTREME, "dict_size": dictionary}
    stream = lzma.compress(data, lzma.FORMAT_ALONE, filters=[options])
    # The firmware's decoder sizes its buffer from the header, where liblzma writes "unknown".
    return stream[:5] + struct.pack("<Q", len(data)) + stream[13:]


def compress(sections):
    """The form that the platform opens."""
    return guid_defined(LZMA_GUID, _lzma_stream(join(sections)), PROCESSING_REQUIRED)


def compression(data):
    """The form that the flash utility opens by itself. `data` is joined sections."""
    return section(SectionType.COMPRESSION, struct.pack("<IB", len(data), LZMA_COMPRESSION) + _lzma_stream(data))


def decompress(body):
    """Returns the sections, joined, inside the body of an LZMA section."""
    definition, data_offset = struct.unpack_from("<16sH", body)
    if definition != LZMA_GUID.bytes_le:
        raise ImageError("the section is not LZMA-compressed")
    stream = body[data_offset - 4 :]
    (size,) = struct.unpack_from("<Q", stream, 5)
    # Told that the size is unknown, liblzma takes streams both with and without an end marker.
    return lzma.LZMADecompressor(lzma.FORMAT_ALONE).decompress(stream[:5] + b"\xff" * 8 + stream[13:], size)
