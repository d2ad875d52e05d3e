"""Splices our files into the platform's flash image.

The image begins with a volume whose first real file is compressed. Inside are two volumes; the last holds the drivers.
Files after it hold the flash driver for the flash utility, and setup's volume.
"""

import struct
import zlib
from collections import Counter
from uuid import UUID

from tools.image import ImageError, sections
from tools.image.volume import File, FileType, Volume

# The platform's own boot manager, setup and logo, which ours replace.
PLATFORM_FRONT_END = (
    "BdsDxe",
    "BootGraphicsResourceTableDxe",
    "DisplayEngine",
    "DriverHealthManagerDxe",
    "LogoDxe",
    "SetupBrowser",
    "UiApp",
)

# The boot flow and setup start the shell from a file of this name, which is not the one that the platform gives it.
SHELL_FILE = UUID("C57AD6B7-0515-40A8-9D21-551652854E37")

FLASH_DRIVER_FILE = UUID("97AF1D95-203C-42DE-8D6B-D13EB7E5A55A")
CARRIER_FILE = UUID("B8E3406A-59D7-4C12-9F3B-0A7C64E1D285")

# Setup's driver, fonts and pictures, in a volume of their own beside the compressed one. The platform unpacks that at
# every power-on, which costs the processor several times what inflating does; so this volume is deflated instead, and
# the board's setup driver inflates it into memory and hands it to the dispatcher. The file holds the volume's size, 32
# bits, then the zlib stream.
SETUP_FILES = UUID("0C06AD7B-1E6F-4077-BDDC-B270F29386DB")


def _unpack(image):
    """Returns the outer volume, its compressed file, and the sections inside that."""
    outer = Volume.parse(image)
    packed = next((file for file in outer.files if file.kind == FileType.VOLUME), None)
    if packed is None:
        raise ImageError("the image holds no compressed volume")
    _, body = next(sections.split(packed.body))
    return outer, packed, list(sections.split(sections.decompress(body)))


def driver_files(image):
    """The files of the image's driver volume."""
    *_, inner = _unpack(image)
    return Volume.parse(inner[-1][1]).files


def setup_files(image):
    """The files of setup's volume."""
    return _setup_files(Volume.parse(image))


def setup_volume_size(image):
    """The bytes that setup's volume takes in the flash, deflated."""
    return next((len(file.data) for file in Volume.parse(image).files if file.guid == SETUP_FILES), 0)


def driver_volume_name(image):
    """The GUID that names the driver volume, by which a device path reaches its files."""
    *_, inner = _unpack(image)
    return Volume.parse(inner[-1][1]).name


def _edit(files, add, remove=()):
    new = {file.guid: file for file in add}
    files = [File.make(SHELL_FILE, file.kind, file.body) if file.name == "Shell" else file for file in files]
    kept = [new.pop(file.guid, file) for file in files if file.name not in remove]
    return kept + list(new.values())


def _setup_files(outer):
    deflated = next((file for file in outer.files if file.guid == SETUP_FILES), None)
    if deflated is None:
        return []
    (size,) = struct.unpack_from("<I", deflated.body)
    volume = zlib.decompress(deflated.body[4:])
    if len(volume) != size:
        raise ImageError("setup's volume is not the size that its file says")
    return Volume.parse(volume).files


def _deflated(files):
    volume = Volume.make(files).to_bytes()
    return File.make(SETUP_FILES, FileType.RAW, struct.pack("<I", len(volume)) + zlib.compress(volume, 9))


def _carrier(flash_driver):
    """A volume with a copy of the flash driver, for the utility that writes this image to a board.

    The utility looks only into the first volume of a file, and the drivers are in the second.
    """
    packed = File.make(flash_driver.guid, flash_driver.kind, sections.compression(flash_driver.body))
    volume = sections.section(sections.SectionType.VOLUME, Volume.make([packed]).to_bytes())
    return File.make(CARRIER_FILE, FileType.VOLUME, volume)


def splice(image, add=(), remove=(), setup=()):
    """Returns `image` with the files `add` and without the drivers named in `remove`; `setup` go into setup's volume.

    A file takes the place of one with the same GUID, in whichever volume that is; others go last, and start last among
    equals.
    """
    twins = [str(guid) for guid, count in Counter(file.guid for file in [*add, *setup]).items() if count > 1]
    if twins:
        raise ImageError(f"more than one file is named {', '.join(twins)}")
    outer, packed, inner = _unpack(image)
    drivers = Volume.parse(inner[-1][1])
    setup_files = _setup_files(outer)
    absent = set(remove) - {file.name for file in [*drivers.files, *setup_files]}
    if absent:
        raise ImageError(f"the image has no {', '.join(sorted(absent))}")

    in_setup = {file.guid for file in setup_files}
    setup_files = _edit(setup_files, [*setup, *(file for file in add if file.guid in in_setup)], remove)
    drivers.files = _edit(drivers.files, [file for file in add if file.guid not in in_setup], remove)
    inner[-1] = (sections.SectionType.VOLUME, drivers.to_bytes("the driver volume"))

    body = sections.compress([sections.section(*each) for each in inner])
    outer.files[outer.files.index(packed)] = File.make(packed.guid, FileType.VOLUME, body)
    outer.files = [file for file in outer.files if file.guid not in (CARRIER_FILE, SETUP_FILES)]
    outer.files += [_carrier(file) for file in drivers.files if file.guid == FLASH_DRIVER_FILE]
    if setup_files:
        outer.files.append(_deflated(setup_files))
    return outer.to_bytes("the flash") + image[outer.size :]
