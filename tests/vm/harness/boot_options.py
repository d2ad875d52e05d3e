"""Boot options and their hot keys, as an operating system would write them."""

import struct
import zlib

from tools.image import flash
from tools.machine.fat import FIRST_SECTOR, SECTOR
from tools.machine.variables import GLOBAL
from tools.paths import CODE_IMAGE

ACTIVE = 1
END_NODE = b"\x7f\xff\x04\x00"
ONE_KEY = 1 << 30


def _node(kind, subtype, payload):
    return struct.pack("<BBH", kind, subtype, 4 + len(payload)) + payload


def _text(text):
    return f"{text}\0".encode("utf-16-le")


def file_path(medium, name):
    """The short form of the path to a file on a stick or a disk, which begins at the partition."""
    with open(medium.path, "rb") as image:
        signature, sectors = struct.unpack("<440x4s14xI50x", image.read(SECTOR))
    partition = struct.pack("<IQQ16sBB", 1, FIRST_SECTOR, sectors, signature, 1, 1)
    return _node(4, 1, partition) + _node(4, 4, _text("\\" + name.replace("/", "\\"))) + END_NODE


def firmware_file_path(guid):
    """The path to a file of the flash's driver volume, such as the shell. Every variant keeps that volume's name."""
    volume = flash.driver_volume_name(CODE_IMAGE.read_bytes())
    return _node(4, 7, volume.bytes_le) + _node(4, 6, guid.bytes_le) + END_NODE


def add_option(machine, number, description, path, options="", attributes=ACTIVE):
    """Returns the bytes of the variable."""
    option = struct.pack("<IH", attributes, len(path)) + _text(description) + path + (_text(options) if options else b"")
    machine.variables.set(f"Boot{number:04X}", GLOBAL, option)
    return option


def add_key(machine, index, scan_code, number, option):
    key = struct.pack("<IIHHH", ONE_KEY, zlib.crc32(option), number, scan_code, 0)
    machine.variables.set(f"Key{index:04X}", GLOBAL, key)


def set_numbers(machine, name, *numbers):
    """Writes "BootOrder", "BootNext" or "Timeout"."""
    machine.variables.set(name, GLOBAL, struct.pack(f"<{len(numbers)}H", *numbers))


def boot_order(machine):
    return [number for (number,) in struct.iter_unpack("<H", machine.variables.get("BootOrder", GLOBAL) or b"")]
