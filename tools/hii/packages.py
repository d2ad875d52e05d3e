"""The binary HII packages and package lists that UEFI defines."""

import struct
from collections.abc import Iterable, Mapping
from enum import IntEnum
from uuid import UUID

from .build import SourceError

PACKAGE_HEADER_SIZE = 4
LANGUAGE_NAME_ID = 1  # The string by which a string package names its own language.

_LIST_HEADER = struct.Struct("<16sI")
_STRING_HEADER = struct.Struct("<II32xH")
_BLOCK_END = b"\x00"
_BLOCK_UCS2 = b"\x14"
_BLOCK_SKIP = b"\x21"


class PackageType(IntEnum):
    FORMS = 0x02
    STRINGS = 0x04
    SIMPLE_FONTS = 0x07
    END = 0xDF


def package(kind: PackageType, body: bytes = b"") -> bytes:
    return struct.pack("<I", kind << 24 | PACKAGE_HEADER_SIZE + len(body)) + body


def package_list(guid: UUID, packages: Iterable[bytes]) -> bytes:
    body = b"".join(packages) + package(PackageType.END)
    return _LIST_HEADER.pack(guid.bytes_le, _LIST_HEADER.size + len(body)) + body


def ucs2(text: str) -> bytes:
    """The text with its terminator."""
    if any(not 0 < ord(character) <= 0xFFFF for character in text):
        raise SourceError(f"{text!r} has a character that UCS-2 cannot hold")
    return (text + "\0").encode("utf-16-le")


def string_package(language: str, texts: Mapping[int, str]) -> bytes:
    tag = language.encode("ascii") + b"\0"
    header_size = PACKAGE_HEADER_SIZE + _STRING_HEADER.size + len(tag)
    body = bytearray(_STRING_HEADER.pack(header_size, header_size, LANGUAGE_NAME_ID) + tag)
    next_id = 1
    for string_id, text in sorted(texts.items()):
        if string_id > next_id:
            body += _BLOCK_SKIP + struct.pack("<H", string_id - next_id)
        body += _BLOCK_UCS2 + ucs2(text)
        next_id = string_id + 1
    return package(PackageType.STRINGS, bytes(body) + _BLOCK_END)
