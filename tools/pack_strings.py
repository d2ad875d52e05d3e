"""Packs the driver's own texts into an HII package list, and names their ids for C++.

The English texts are in <strings>/english/<area>.po, one entry a string:

    #. id: 551
    msgctxt "FileNotFound"
    msgid "File not found!"
    msgstr ""

That entry becomes `str::kFileNotFound` in strings/<area>.h. Translations are in <strings>/<language>.po.
"""

import argparse
import re
from dataclasses import dataclass
from pathlib import Path
from uuid import UUID

from hii import translations
from hii.build import SourceError, run, write_if_changed
from hii.packages import package_list

PACKAGE_LIST_GUID = UUID("6D1B0C5E-52A7-4F0B-9C34-E8A1F47B2D90")
LAST_STRING_ID = 0xFFFE


@dataclass(frozen=True)
class String:
    id: int
    name: str
    text: str


def read_area(path: Path) -> list[String]:
    strings = []
    for entry in translations.read_entries(path):
        if not re.fullmatch(r"[A-Z][A-Za-z0-9]*", entry.msgctxt or ""):
            raise SourceError(f"{path}: {entry.msgid!r} needs a CamelCase name as its msgctxt")
        number = re.search(r"^id: (\d+)$", entry.comment, re.MULTILINE)
        if not number or not 0 < int(number[1]) <= LAST_STRING_ID:
            raise SourceError(f"{path}: {entry.msgctxt} needs a line '#. id: N', N from 1 to {LAST_STRING_ID}")
        strings.append(String(int(number[1]), entry.msgctxt, entry.msgid))
    return strings


def check_unique(areas: dict[str, list[String]]) -> None:
    owners: dict[int | str, str] = {}
    for area, strings in areas.items():
        for string in strings:
            for key in (string.id, string.name):
                if key in owners:
                    raise SourceError(f"{area}.po: {key} is already taken by {owners[key]}")
                owners[key] = f"{string.name} (id {string.id}) in {area}.po"


def header(area: str, strings: list[String]) -> str:
    constants = "".join(f"inline constexpr uint16_t k{string.name} = {string.id};\n" for string in strings)
    return (
        f"// Generated from assets/strings/english/{area}.po.\n"
        f"#pragma once\n\n#include <cstdint>\n\nnamespace str {{\n\n{constants}\n}}  // namespace str\n"
    )


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("strings", type=Path, help="the folder of catalogues")
    parser.add_argument("output", type=Path, help="receives strings.hii, strings.pot and strings/<area>.h")
    parser.add_argument("--font", type=Path, help="a simple font package that the texts need, to go in the list")
    arguments = parser.parse_args()

    areas = {path.stem: read_area(path) for path in sorted(arguments.strings.glob("english/*.po"))}
    check_unique(areas)
    messages = {s.id: translations.Message(s.text, s.name) for strings in areas.values() for s in strings}
    packages = translations.string_packages(messages, arguments.strings)
    if arguments.font:
        packages.append(arguments.font.read_bytes())

    write_if_changed(arguments.output / "strings.hii", package_list(PACKAGE_LIST_GUID, packages))
    write_if_changed(arguments.output / "strings.pot", translations.template(messages.values()))
    for area, strings in areas.items():
        write_if_changed(arguments.output / "strings" / f"{area}.h", header(area, strings))


if __name__ == "__main__":
    run(main)
