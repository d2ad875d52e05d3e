"""Cuts the firmware's fonts out of the packaged font.

    subset_fonts.py characters OUTPUT CATALOGUE...      lists the characters that the catalogues' texts use
    subset_fonts.py fonts PACKAGED_FONT CHARACTERS DIRECTORY

These are two steps because cutting is slow and most edits to a text bring no new character: the list is only rewritten
when it changes. There is no fallback from one font to another, so a character that the packaged font lacks is an error.
"""

import io
import logging
import pathlib
import sys
import unicodedata

import polib
from fontTools import subset, ttLib
from hii.build import SourceError, run, write_if_changed


def span(first, last):
    return set(range(first, last + 1))


BASIC_LATIN = span(0x20, 0x7E) | span(0xA0, 0xFF)
# Device names, file names and other drivers' forms can say anything, so these come along whether or not a text of
# ours uses them.
EXTENDED_LATIN_AND_CYRILLIC = span(0x100, 0x17F) | span(0x400, 0x45F) | span(0x490, 0x491)
SYMBOLS = set(map(ord, "–—‘’‚“”„•…‹›€№™℃Ωμ−←↑→↓▲▼●✓"))
COMMON = BASIC_LATIN | EXTENDED_LATIN_AND_CYRILLIC | SYMBOLS

# The faces of the packaged collection.
PROPORTIONAL, MONOSPACED = 0, 1


def list_characters(output, catalogues):
    used = set()
    for catalogue in catalogues:
        for entry in polib.pofile(catalogue):
            used.update(entry.msgid + entry.msgstr)
    listed = "".join(sorted(c for c in used if unicodedata.category(c) != "Cc" and ord(c) not in BASIC_LATIN))
    write_if_changed(output, listed)


def cut(packaged, face, wanted, required=frozenset()):
    font = ttLib.TTFont(packaged, fontNumber=face, recalcTimestamp=False, recalcBBoxes=False)
    missing = required - font.getBestCmap().keys()
    if missing:
        names = ", ".join(f"U+{code:04X} '{chr(code)}'" for code in sorted(missing))
        raise SourceError(f"texts use characters that {packaged} lacks: {names}")

    # Text is set glyph by glyph, left to right: shaping tables and vertical metrics would be dead weight.
    options = subset.Options(notdef_outline=True, name_IDs=["*"], name_languages=[0x409])
    options.drop_tables += ["FFTM", "GDEF", "GPOS", "GSUB", "vhea", "vmtx"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=wanted | required)
    subsetter.subset(font)
    file = io.BytesIO()
    font.save(file)
    return file.getvalue()


def write_fonts(packaged, characters, directory):
    used = set(map(ord, characters.read_text(encoding="utf-8")))
    write_if_changed(directory / "text.ttf", cut(packaged, PROPORTIONAL, COMMON, used))
    # A label may be given either face, and there is no fallback from one to the other.
    write_if_changed(directory / "monospaced.ttf", cut(packaged, MONOSPACED, COMMON, used))
    built_in = cut(packaged, PROPORTIONAL, BASIC_LATIN)
    write_if_changed(directory / "built_in_font.inc", ",".join(map(str, built_in)) + "\n")


def main(arguments):
    # The packaged font has harmless oddities in tables that are dropped anyway.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    match arguments:
        case ["characters", output, *catalogues]:
            list_characters(pathlib.Path(output), catalogues)
        case ["fonts", packaged, characters, directory]:
            write_fonts(packaged, pathlib.Path(characters), pathlib.Path(directory))
        case _:
            sys.exit(__doc__)


if __name__ == "__main__":
    run(lambda: main(sys.argv[1:]))
