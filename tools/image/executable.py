"""Turns a position-independent ELF executable, linked by platform/runtime/module.ld, into a PE32+ image."""

import struct
from enum import IntEnum
from itertools import groupby
from typing import NamedTuple

from tools.image import ImageError, align_up, pad

PAGE = 0x1000  # Also the room left for the headers.
FILE_ALIGNMENT = 0x200

ELF_PROGRAM_DATA, ELF_RELOCATIONS, ELF_ZEROES = 1, 4, 8
ELF_WRITABLE, ELF_LOADED, ELF_EXECUTABLE = 1, 2, 4
ELF_NO_RELOCATION, ELF_RELATIVE_RELOCATION = 0, 8

MACHINE_X64 = 0x8664
EXECUTABLE_WITH_LARGE_ADDRESSES = 0x22
PE32_PLUS = 0x20B
CODE, CONSTANTS, VARIABLES = 0x60000020, 0x40000040, 0xC0000040
DIRECTORY_COUNT, RESOURCE_DIRECTORY, RELOCATION_DIRECTORY = 16, 2, 5
RELOCATE_64_BITS = 10 << 12
INDIRECT = 1 << 31  # In a resource entry: the name is a string, or the target a further directory.


class Subsystem(IntEnum):
    APPLICATION = 10
    DRIVER = 11


class Section(NamedTuple):
    name: bytes
    address: int
    size: int
    data: bytes
    flags: int


def _read_elf(elf):
    """Returns the entry point, the loaded sections, and the value of each pointer by its address."""
    if elf[:5] != b"\x7fELF\x02":
        raise ImageError("not a 64-bit ELF file")
    entry, _, table = struct.unpack_from("<QQQ", elf, 24)
    header_size, count, names_index = struct.unpack_from("<HHH", elf, 58)
    headers = [struct.unpack_from("<IIQQQQ", elf, table + index * header_size) for index in range(count)]
    names = elf[headers[names_index][4] :]

    sections, pointers = [], {}
    for name_offset, kind, flags, address, offset, size in headers:
        data = b"" if kind == ELF_ZEROES else elf[offset : offset + size]
        if kind == ELF_RELOCATIONS:
            for place, relocation, value in struct.iter_unpack("<QQQ", data):
                if relocation == ELF_RELATIVE_RELOCATION:
                    pointers[place] = value
                elif relocation != ELF_NO_RELOCATION:
                    raise ImageError(f"relocation {relocation:#x} at {place:#x} needs a dynamic linker")
        elif flags & ELF_LOADED and kind in (ELF_PROGRAM_DATA, ELF_ZEROES) and size:
            name = names[name_offset : names.index(0, name_offset)]
            if address % PAGE:
                raise ImageError(f"the linker script does not place section {name.decode()}")
            access = CODE if flags & ELF_EXECUTABLE else VARIABLES if flags & ELF_WRITABLE else CONSTANTS
            sections.append(Section(name, address, size, data, access))
    return entry, sections, pointers


def _with_pointers(section, pointers):
    data = bytearray(section.data)
    for place, value in pointers.items():
        if 0 <= place - section.address < len(data):
            struct.pack_into("<Q", data, place - section.address, value)
    return section._replace(data=bytes(data))


def _relocations(pointers):
    blocks = b""
    for page, places in groupby(sorted(pointers), lambda place: place - place % PAGE):
        entries = pad(b"".join(struct.pack("<H", RELOCATE_64_BITS | place % PAGE) for place in places), 4)
        blocks += struct.pack("<II", page, 8 + len(entries)) + entries
    # The loader refuses to move an image without relocations, so there is always a block, if only of padding.
    return blocks or struct.pack("<III", PAGE, 12, 0)


def _hii_resource(package_list, address):
    """A resource tree (type, name, language) whose one leaf the loader offers as the image's HII package list."""
    name_directory, language_directory, leaf, type_name, data = 24, 48, 72, 88, 96
    tree = struct.pack("<12xHHII", 1, 0, INDIRECT | type_name, INDIRECT | name_directory)
    tree += struct.pack("<12xHHII", 0, 1, 1, INDIRECT | language_directory)
    tree += struct.pack("<12xHHII", 0, 1, 0, leaf)
    tree += struct.pack("<II8x", address + data, len(package_list))
    return tree + struct.pack("<H", 3) + "HII".encode("utf-16-le") + package_list


def _end(sections):
    return align_up(sections[-1].address + sections[-1].size, PAGE)


def _headers(entry, subsystem, sections, directories):
    headers_size = 2 * FILE_ALIGNMENT
    optional = struct.pack("<H14xIIQII16x", PE32_PLUS, entry, PAGE, 0, PAGE, FILE_ALIGNMENT)
    optional += struct.pack("<II4xH38xI", _end(sections), headers_size, subsystem, DIRECTORY_COUNT)
    optional += b"".join(struct.pack("<II", *directories.get(index, (0, 0))) for index in range(DIRECTORY_COUNT))

    headers = struct.pack("<2s58xI4s", b"MZ", 64, b"PE")
    headers += struct.pack("<HH12xHH", MACHINE_X64, len(sections), len(optional), EXECUTABLE_WITH_LARGE_ADDRESSES)
    headers += optional
    offset = headers_size
    for name, address, size, data, flags in sections:
        stored = align_up(len(data), FILE_ALIGNMENT)
        headers += struct.pack("<8sIIII12xI", name, size, address, stored, offset if stored else 0, flags)
        offset += stored
    return pad(headers, headers_size)


def convert(elf, subsystem, hii_package_list=None):
    entry, sections, pointers = _read_elf(elf)
    sections = [_with_pointers(section, pointers) for section in sections]
    directories = {}

    def append(name, directory, data):
        directories[directory] = (_end(sections), len(data))
        sections.append(Section(name, _end(sections), len(data), data, CONSTANTS))

    if hii_package_list:
        append(b".rsrc", RESOURCE_DIRECTORY, _hii_resource(hii_package_list, _end(sections)))
    append(b".reloc", RELOCATION_DIRECTORY, _relocations(pointers))
    contents = b"".join(pad(section.data, FILE_ALIGNMENT) for section in sections)
    return _headers(entry, subsystem, sections, directories) + contents
