"""Variable store images in the NVAR format, which is how the setup engine takes a board's defaults."""

import struct
from collections.abc import Mapping

from .storage import Variable

_HEADER = struct.Struct("<4sH3sB")
_LAST_VERSION = b"\xff\xff\xff"
_ASCII_NAME = 0x02
_INLINE_GUID = 0x04
_VALID = 0x80


def store_image(values: Mapping[Variable, bytes]) -> bytes:
    image = bytearray()
    for variable, value in values.items():
        body = variable.guid.bytes_le + variable.name.encode("ascii") + b"\0" + value
        image += _HEADER.pack(b"NVAR", _HEADER.size + len(body), _LAST_VERSION, _VALID | _INLINE_GUID | _ASCII_NAME)
        image += body
    return bytes(image)
