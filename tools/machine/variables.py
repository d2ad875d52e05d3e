"""The machine's variable store, read and written in its flash file."""

import struct
from pathlib import Path
from typing import NamedTuple
from uuid import UUID

GLOBAL = UUID("8BE4DF61-93CA-11D2-AA0D-00E098032B8C")
NON_VOLATILE, BOOT_ACCESS, RUNTIME_ACCESS = 1, 2, 4

STORE_HEADER = struct.Struct("<16xI8x")
RECORD_HEADER = struct.Struct("<HBxI28xII16s")
RECORD_START = 0x55AA
STATE_OFFSET = 2
ADDED, BEING_REPLACED, DELETED = 0x3F, 0x3E, 0x3C


class Variable(NamedTuple):
    name: str
    guid: UUID
    attributes: int
    data: bytes
    offset: int


def _is_named(variable, name, guid):
    return variable.name == name and (guid is None or variable.guid == UUID(str(guid)))


class VariableStore:
    """May be read at any time, but written only while the machine is off. A GUID is a UUID or its text."""

    def __init__(self, path):
        self.path = Path(path)

    def _scan(self):
        """Returns the live variables, oldest first, and the range of the free space."""
        flash = self.path.read_bytes()
        (store,) = struct.unpack_from("<H", flash, 48)  # The store follows the volume header.
        end = store + STORE_HEADER.unpack_from(flash, store)[0]
        variables, offset = [], store + STORE_HEADER.size
        while offset + RECORD_HEADER.size <= end:
            start, state, attributes, name_size, data_size, guid = RECORD_HEADER.unpack_from(flash, offset)
            if start != RECORD_START:
                break
            name_at = offset + RECORD_HEADER.size
            data_at = name_at + name_size
            if state in (ADDED, BEING_REPLACED):
                name = flash[name_at:data_at].decode("utf-16-le").rstrip("\0")
                data = flash[data_at : data_at + data_size]
                variables.append(Variable(name, UUID(bytes_le=guid), attributes, data, offset))
            offset = (data_at + data_size + 3) & ~3
        return variables, range(offset, end)

    def _write(self, offset, data):
        with open(self.path, "r+b") as flash:
            flash.seek(offset)
            flash.write(data)

    def all(self):
        return self._scan()[0]

    def get(self, name, guid=None):
        """The variable's bytes, or None. Without a GUID any will do."""
        return next((each.data for each in reversed(self.all()) if _is_named(each, name, guid)), None)

    def delete(self, name, guid=None):
        for variable in self.all():
            if _is_named(variable, name, guid):
                self._write(variable.offset + STATE_OFFSET, bytes([DELETED]))

    def set(self, name, guid, data, attributes=NON_VOLATILE | BOOT_ACCESS | RUNTIME_ACCESS):
        self.delete(name, guid)
        stored_name = f"{name}\0".encode("utf-16-le")
        vendor = UUID(str(guid)).bytes_le
        header = RECORD_HEADER.pack(RECORD_START, ADDED, attributes, len(stored_name), len(data), vendor)
        record = header + stored_name + data
        _, free = self._scan()
        if len(record) > len(free):
            raise OSError(f"the variable store has no room for {name}")
        self._write(free.start, record)
