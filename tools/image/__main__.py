"""The image tool's command line, as cmake/firmware.cmake uses it."""

import argparse
import sys
from pathlib import Path
from uuid import UUID

from tools.image import ImageError, bios_file, executable, flash, sections
from tools.image.sections import SectionType
from tools.image.volume import File, FileType
from tools.paths import PLATFORM_CODE, PLATFORM_VARIABLES


def _make_executable(options):
    package_list = options.hii.read_bytes() if options.hii else None
    return executable.convert(options.elf.read_bytes(), executable.Subsystem[options.type], package_list)


def _read_sections(words):
    """Yields the sections that `words` describe: RAW path, PE32 path, FREEFORM guid path, GUID_DEFINED guid path."""
    words = iter(words)
    for kind in words:
        if kind in ("RAW", "PE32"):
            yield sections.section(SectionType[kind], Path(next(words)).read_bytes())
        elif kind == "FREEFORM":
            yield sections.freeform(UUID(next(words)), Path(next(words)).read_bytes())
        elif kind == "GUID_DEFINED":
            yield sections.guid_defined(UUID(next(words)), Path(next(words)).read_bytes())
        else:
            raise ImageError(f"{kind} is no kind of section")


def _make_file(options):
    parts = [sections.dependencies(options.needs)] if options.needs else []
    parts += [*_read_sections(options.sections), sections.user_interface(options.name)]
    return File.make(options.guid, FileType[options.type], sections.join(parts)).data


def _make_flash(options):
    files, setup = ([File(path.read_bytes()) for path in paths] for paths in (options.files, options.setup))
    return flash.splice(PLATFORM_CODE.read_bytes(), add=files, remove=flash.PLATFORM_FRONT_END, setup=setup)


def _make_bios_file(options):
    image = options.image.read_bytes()
    if options.relabel:
        image = bios_file.with_release(image, options.version, options.date)
    return bios_file.make(image, options.key, model=options.model, version=options.version, date=options.date)


def main():
    parser = argparse.ArgumentParser(prog="python3 -m tools.image")
    parser.add_argument("output", type=Path)
    commands = parser.add_subparsers(required=True)

    command = commands.add_parser("executable", help="a PE32+ image from an ELF file")
    command.add_argument("type", choices=executable.Subsystem.__members__)
    command.add_argument("elf", type=Path)
    command.add_argument("--hii", type=Path, help="the image's HII package list")
    command.set_defaults(make=_make_executable)

    command = commands.add_parser("file", help="a firmware file from sections")
    command.add_argument("type", choices=FileType.__members__)
    command.add_argument("guid", type=UUID)
    command.add_argument("name")
    command.add_argument("sections", nargs="+")
    command.add_argument("--needs", type=UUID, nargs="*", help="the protocols that a driver waits for")
    command.set_defaults(make=_make_file)

    command = commands.add_parser("flash", help="the flash image from firmware files")
    command.add_argument("files", type=Path, nargs="+")
    command.add_argument("--setup", type=Path, nargs="*", default=[], help="the files of setup's volume")
    command.set_defaults(make=_make_flash)

    command = commands.add_parser("bios-file", help="a signed BIOS file from a flash image")
    command.add_argument("image", type=Path)
    command.add_argument("key", type=Path)
    for text in bios_file.TEXT_SIZES:
        command.add_argument(text)
    command.add_argument("--relabel", action="store_true", help="put the version and the date into the image too")
    command.set_defaults(make=_make_bios_file)

    command = commands.add_parser("variables", help="an empty variable store")
    command.set_defaults(make=lambda _: PLATFORM_VARIABLES.read_bytes())

    options = parser.parse_args()
    try:
        result = options.make(options)
    except (ImageError, OSError) as error:
        sys.exit(f"error: cannot make {options.output.name}: {error}")
    options.output.parent.mkdir(parents=True, exist_ok=True)
    options.output.write_bytes(result)


main()
