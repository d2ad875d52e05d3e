"""Disk images with one FAT partition, read and written from outside with mtools."""

import os
import re
import struct
import subprocess
import zlib
from pathlib import Path

SECTOR = 512
FIRST_SECTOR = 2048
FAT32_FROM_MEGABYTES = 64  # Smaller volumes have too few clusters for it.
PARTITION_FAT16, PARTITION_FAT32 = 0x0E, 0x0C


class FatImage:
    """Names inside the image are relative to its root and use forward slashes."""

    def __init__(self, path):
        self.path = Path(path)

    @classmethod
    def create(cls, path, megabytes=64, label="USB STICK"):
        sectors = (megabytes << 20) // SECTOR - FIRST_SECTOR
        fat32 = megabytes >= FAT32_FROM_MEGABYTES
        kind = PARTITION_FAT32 if fat32 else PARTITION_FAT16
        signature = zlib.crc32(Path(path).name.encode())  # Boot options tell partitions apart by it.
        with open(path, "wb") as file:
            file.write(struct.pack("<440xI2x4xB3xII48xH", signature, kind, FIRST_SECTOR, sectors, 0xAA55))
            file.truncate(megabytes << 20)
        image = cls(path)
        image._mtools("mformat", *(["-F"] if fat32 else []), "-T", sectors, "-H", FIRST_SECTOR, "-v", label, "::")
        return image

    def _mtools(self, tool, *arguments, data=b"", check=True):
        command = [tool, "-i", f"{self.path}@@{FIRST_SECTOR * SECTOR}", *map(str, arguments)]
        environment = {**os.environ, "MTOOLS_SKIP_CHECK": "1", "LC_ALL": "C.UTF-8"}
        result = subprocess.run(command, input=data, capture_output=True, env=environment)
        if check and result.returncode != 0:
            raise OSError(f"{tool} on {self.path.name}: {result.stderr.decode().strip()}")
        return result.stdout

    def names(self):
        """Every file and folder; the name of a folder ends with a slash."""
        listing = self._mtools("mdir", "-/", "-a", "-b", "::", check=False)  # An empty volume counts as a failure.
        return sorted(line.removeprefix("::/") for line in listing.decode().splitlines())

    def free_bytes(self):
        summary = self._mtools("mdir", "::").decode()
        return int(re.search(r"([\d ]+) bytes free", summary).group(1).replace(" ", ""))

    def fill(self, name):
        """Writes a file as large as the room that is left, so that the volume is full."""
        self.write(name, bytes(self.free_bytes()))

    def delete(self, name):
        self._mtools("mdel", f"::/{name}")

    def read(self, name):
        return self._mtools("mcopy", f"::/{name}", "-")

    def write(self, name, data):
        for folder in reversed(Path(name).parents[:-1]):
            self._mtools("mmd", "-D", "s", f"::/{folder}", check=False)  # It may exist.
        self._mtools("mcopy", "-D", "o", "-", f"::/{name}", data=data)

    def copy_in(self, folder):
        for path in sorted(Path(folder).rglob("*")):
            if path.is_file():
                self.write(path.relative_to(folder), path.read_bytes())

    def copy_out(self, folder):
        folder.mkdir(parents=True, exist_ok=True)
        if self.names():
            self._mtools("mcopy", "-s", "-n", "::/*", folder)
