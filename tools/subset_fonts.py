"""Cuts the firmware's fonts out of the packaged font.

    subset_fonts.py characters OUTPUT CATALOGUE...      lists the characters that the catalogues' texts use
    subset_fonts.py fonts PACKAGED_FONT CHARACTERS DIRECTORY

These are two steps because cutting is slow and most edits to a text bring no new character: the list is only rewritten
when it changes. There is no fallback from one font to another, so a character that the packaged font lacks is an error.

Beside the TrueType fonts of the graphical screens, DIRECTORY receives console_font.hii: an HII simple font package
with the cells of the text screens for every character beyond Latin-1, which the platform's console font stops at.
"""

import copy
import io
import logging
import pathlib
import struct
import sys
import unicodedata

import polib
from fontTools import subset, ttLib
from hii.build import SourceError, run, write_if_changed
from hii.packages import PackageType, package
from PIL import Image, ImageDraw, ImageFont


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

# The proportional face draws these marks as wide as an ideograph, as Chinese and Japanese set them. Latin text wants
# them narrow: those of the monospaced face, spaced like the apostrophe or the full stop. The wide forms stay at
# WIDE_FORMS + the mark (U+E019 for U+2019), where the text layout asks for them beside an ideograph.
WIDE_MARKS = {"‘": "'", "’": "'", "“": "'", "”": "'", "…": "."}
WIDE_FORMS = 0xE000 - 0x2000


def list_characters(output, catalogues):
    used = set()
    for catalogue in catalogues:
        for entry in polib.pofile(catalogue):
            used.update(entry.msgid + entry.msgstr)
    listed = "".join(sorted(c for c in used if unicodedata.category(c) != "Cc" and ord(c) not in BASIC_LATIN))
    write_if_changed(output, listed)


def map_characters(font, mapping):
    for table in font["cmap"].tables:
        if table.isUnicode():
            table.cmap.update(mapping)


def add_narrow_marks(font, packaged):
    """Maps the wide marks to narrow glyphs, and their wide forms to the glyphs that they had."""
    narrow_face = ttLib.TTFont(packaged, fontNumber=MONOSPACED, lazy=True)
    narrow_glyphs, narrow_cmap = narrow_face["glyf"], narrow_face.getBestCmap()
    glyf, hmtx, cmap = font["glyf"], font["hmtx"], font.getBestCmap()
    mapping = {}
    for mark, spacing in WIDE_MARKS.items():
        wide = cmap[ord(mark)]
        glyph = copy.deepcopy(narrow_glyphs[narrow_cmap[ord(mark)]])
        glyph.expand(narrow_glyphs)
        glyph.recalcBounds(narrow_glyphs)
        side = hmtx[cmap[ord(spacing)]][1]
        glyph.coordinates.translate((side - glyph.xMin, 0))
        glyph.recalcBounds(glyf)
        name = wide + ".narrow"
        glyf[name] = glyph  # Which names it in the glyph order of the font too.
        hmtx[name] = (glyph.xMax + side, side)
        mapping |= {ord(mark): name, WIDE_FORMS + ord(mark): wide}
    map_characters(font, mapping)


def cut(packaged, face, wanted, required=frozenset()):
    font = ttLib.TTFont(packaged, fontNumber=face, recalcTimestamp=False, recalcBBoxes=False)
    if face == PROPORTIONAL:
        add_narrow_marks(font, packaged)
    else:
        # Its marks are narrow already.
        cmap = font.getBestCmap()
        map_characters(font, {WIDE_FORMS + ord(mark): cmap[ord(mark)] for mark in WIDE_MARKS})
    wide_forms = {WIDE_FORMS + ord(mark) for mark in WIDE_MARKS if ord(mark) in wanted | required}
    missing = required - font.getBestCmap().keys()
    if missing:
        names = ", ".join(f"U+{code:04X} '{chr(code)}'" for code in sorted(missing))
        raise SourceError(f"texts use characters that {packaged} lacks: {names}")

    # Text is set glyph by glyph, left to right: shaping tables and vertical metrics would be dead weight.
    options = subset.Options(notdef_outline=True, name_IDs=["*"], name_languages=[0x409])
    options.drop_tables += ["FFTM", "GDEF", "GPOS", "GSUB", "vhea", "vmtx"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=wanted | required | wide_forms)
    subsetter.subset(font)
    file = io.BytesIO()
    font.save(file)
    return file.getvalue()


# The text screens' cells: a narrow glyph is 8 pixels wide and a wide one, an ideograph or a syllable, 16.
CELL_WIDTH, CELL_HEIGHT, BASELINE, GLYPH_SIZE = 8, 19, 15, 16
WIDE_GLYPH_ATTRIBUTE = 0x02
DARKEST_BLANK = 0x60  # Anti-aliased edges lighter than this stay off.


def cell_rows(face, character, width):
    """One byte for each row of each 8-pixel column, its left pixel in the top bit."""
    left, _, right, _ = face.getbbox(character, anchor="ls")
    drawn = max(width, right - left)
    cell = Image.new("L", (drawn, CELL_HEIGHT))
    ImageDraw.Draw(cell).text(((drawn - (right - left)) // 2 - left, BASELINE), character, 255, face, anchor="ls")
    # A broad letter, as Ж or Ш, is narrowed to its cell; it keeps its height.
    cell = cell.resize((width, CELL_HEIGHT), Image.Resampling.LANCZOS)
    columns = []
    for column in range(0, width, CELL_WIDTH):
        lit = ([cell.getpixel((column + x, y)) >= DARKEST_BLANK for x in range(CELL_WIDTH)] for y in range(CELL_HEIGHT))
        columns.append(bytes(sum(bit << (7 - x) for x, bit in enumerate(row)) for row in lit))
    return columns


def console_font(packaged, characters):
    face = ImageFont.truetype(str(packaged), GLYPH_SIZE, index=PROPORTIONAL)
    narrow, wide = b"", b""
    for code in sorted(characters):
        character = chr(code)
        if unicodedata.east_asian_width(character) in "WF":
            left, right = cell_rows(face, character, 2 * CELL_WIDTH)
            wide += struct.pack("<HB", code, WIDE_GLYPH_ATTRIBUTE) + left + right + bytes(3)
        else:
            narrow += struct.pack("<HB", code, 0) + cell_rows(face, character, CELL_WIDTH)[0]
    count = struct.pack("<HH", len(narrow) // (3 + CELL_HEIGHT), len(wide) // (3 + 2 * CELL_HEIGHT + 3))
    return package(PackageType.SIMPLE_FONTS, count + narrow + wide)


def write_fonts(packaged, characters, directory):
    used = set(map(ord, characters.read_text(encoding="utf-8")))
    write_if_changed(directory / "text.ttf", cut(packaged, PROPORTIONAL, COMMON, used))
    beyond_latin = {code for code in COMMON | used if code > max(BASIC_LATIN)}
    write_if_changed(directory / "console_font.hii", console_font(packaged, beyond_latin))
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
