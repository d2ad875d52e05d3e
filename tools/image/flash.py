"""Splices our files into the platform's flash image.

The image begins with a volume whose one real file is compressed. Inside are two volumes; the last holds the drivers.
"""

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


def _edit(files, add, remove):
    absent = set(remove) - {file.name for file in files}
    if absent:
        raise ImageError(f"the image has no {', '.join(sorted(absent))}")
    twins = [str(guid) for guid, count in Counter(file.guid for file in add).items() if count > 1]
    if twins:
        raise ImageError(f"more than one file is named {', '.join(twins)}")
    new = {file.guid: file for file in add}
    files = [File.make(SHELL_FILE, file.kind, file.body) if file.name == "Shell" else file for file in files]
    kept = [new.pop(file.guid, file) for file in files if file.name not in remove]
    return kept + list(new.values())


def splice(image, add=(), remove=()):
    """Returns `image` with the files `add` and without the drivers named in `remove`.

    A file takes the place of one with the same GUID; others go last, and start last among equals.
    """
    outer, packed, inner = _unpack(image)
    drivers = Volume.parse(inner[-1][1])
    drivers.files = _edit(drivers.files, add, remove)
    inner[-1] = (sections.SectionType.VOLUME, drivers.to_bytes("the driver volume"))

    body = sections.compress([sections.section(*each) for each in inner])
    outer.files[outer.files.index(packed)] = File.make(packed.guid, FileType.VOLUME, body)
    return outer.to_bytes("the flash") + image[outer.size :]
