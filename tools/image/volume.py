"""Firmware files, and the volumes that hold them."""

import struct
from dataclasses import dataclass
from enum import IntEnum
from uuid import UUID

from tools.image import ImageError, align_up, pad, sections

ERASED = b"\xff"
FILE_ALIGNMENT = 8
FILE_HEADER = struct.Struct("<16sBBBB3sB")
NO_DATA_CHECKSUM = 0xAA
VOLUME_HEADER = struct.Struct("<16x16sQ4sIHHHxBII8x")  # With a block map of one entry.
VOLUME_EXTENSION_OFFSET = 52
FILE_SYSTEM = UUID("8C8CE578-8A3D-4F1C-9935-896185C32DD3")
# Those of the platform's own volumes: readable, mapped into memory, erased to ones, 16-byte aligned. The dispatcher
# refused a volume that had fewer.
ATTRIBUTES = 0x0004_FEFF
VOLUME_REVISION = 2
STATE_VALID = 0xF8  # Header and data written, on flash that erases to ones.


class FileType(IntEnum):
    RAW = 0x01
    FREEFORM = 0x02
    DRIVER = 0x07
    APPLICATION = 0x09
    VOLUME = 0x0B


@dataclass(frozen=True)
class File:
    """A firmware file as it is stored, header included."""

    data: bytes

    @classmethod
    def make(cls, guid, kind, body):
        size = FILE_HEADER.size + len(body)
        if size >= 1 << 24:
            raise ImageError(f"file {guid} is larger than 16 MiB")
        fields = (kind, 0, size.to_bytes(3, "little"))
        checksum = -sum(FILE_HEADER.pack(guid.bytes_le, 0, 0, *fields, 0)) & 0xFF
        return cls(FILE_HEADER.pack(guid.bytes_le, checksum, NO_DATA_CHECKSUM, *fields, STATE_VALID) + body)

    @property
    def guid(self):
        return UUID(bytes_le=self.data[:16])

    @property
    def kind(self):
        return FILE_HEADER.unpack_from(self.data)[3]

    @property
    def body(self):
        return self.data[FILE_HEADER.size :]

    @property
    def name(self):
        """The name of a driver or an application, else None."""
        if self.kind in (FileType.DRIVER, FileType.APPLICATION):
            for kind, body in sections.split(self.body):
                if kind == sections.SectionType.USER_INTERFACE:
                    return body.decode("utf-16-le").rstrip("\0")
        return None


@dataclass
class Volume:
    """A volume whose files can be changed; its header and its size stay."""

    header: bytes
    size: int
    files: list

    @classmethod
    def make(cls, files):
        """A volume that is just large enough."""
        size = VOLUME_HEADER.size + sum(align_up(len(file.data), FILE_ALIGNMENT) for file in files)

        def header(checksum):
            fields = (size, b"_FVH", ATTRIBUTES, VOLUME_HEADER.size, checksum, 0, VOLUME_REVISION, 1, size)
            return VOLUME_HEADER.pack(FILE_SYSTEM.bytes_le, *fields)

        return cls(header(-sum(word for (word,) in struct.iter_unpack("<H", header(0))) & 0xFFFF), size, files)

    @classmethod
    def parse(cls, data):
        size, signature, header_size = struct.unpack_from("<Q4s4xH", data, 32)
        if signature != b"_FVH" or size > len(data):
            raise ImageError("not a firmware volume")
        files = []
        offset = first = align_up(header_size, FILE_ALIGNMENT)
        while offset + FILE_HEADER.size <= size and data[offset : offset + FILE_HEADER.size].strip(ERASED):
            file_size = int.from_bytes(FILE_HEADER.unpack_from(data, offset)[5], "little")
            if not FILE_HEADER.size <= file_size <= size - offset:
                raise ImageError(f"the file at {offset:#x} has a bad size")
            files.append(File(data[offset : offset + file_size]))
            offset = align_up(offset + file_size, FILE_ALIGNMENT)
        return cls(data[:first], size, files)

    @property
    def name(self):
        """The GUID of its extended header, else None. That header lies in the pad file that comes first."""
        (extension,) = struct.unpack_from("<H", self.header, VOLUME_EXTENSION_OFFSET)
        start = self.header + (self.files[0].data if self.files else b"")
        if not extension or extension + 16 > len(start):
            return None
        return UUID(bytes_le=start[extension : extension + 16])

    def to_bytes(self, description="the volume"):
        data = self.header + b"".join(pad(file.data, FILE_ALIGNMENT, ERASED) for file in self.files)
        if len(data) > self.size:
            raise ImageError(f"{description} is full: {len(data) - self.size} bytes too many for its {self.size}")
        return data.ljust(self.size, ERASED)
