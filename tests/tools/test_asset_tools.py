"""The font cutter and the art packer."""

import io
import struct

import pytest
from fontTools.ttLib import TTFont
from PIL import Image

from tests.tools.test_hii_tools import entry, run_tool

PACKAGED_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
WIDE_FORMS = 0xE000 - 0x2000  # Where the cutter keeps the wide forms of quotation marks.


def cut_fonts(folder, translation):
    (folder / "texts.po").write_text(entry(1, "Text", "Line\\n", translation))
    run_tool("subset_fonts.py", "characters", folder / "characters.txt", folder / "texts.po")
    return run_tool("subset_fonts.py", "fonts", PACKAGED_FONT, folder / "characters.txt", folder)


def test_the_fonts_have_what_the_texts_use_and_no_other_ideographs(tmp_path):
    assert cut_fonts(tmp_path, "設定").returncode == 0
    for font in "text.ttf", "monospaced.ttf":
        characters = TTFont(tmp_path / font).getBestCmap()
        assert [c for c in "設定語Жé" if ord(c) in characters] == list("設定Жé"), font


def test_the_text_screens_get_cells_for_what_the_console_font_lacks(tmp_path):
    assert cut_fonts(tmp_path, "設定 Жé").returncode == 0
    font = (tmp_path / "console_font.hii").read_bytes()
    narrow, wide = struct.unpack_from("<HH", font, 4)
    narrow_cells = [struct.unpack_from("<HB", font, 8 + 22 * index) for index in range(narrow)]
    wide_cells = [struct.unpack_from("<HB", font, 8 + 22 * narrow + 44 * index) for index in range(wide)]
    assert font[3] == 0x07 and len(font) == 8 + 22 * narrow + 44 * wide
    assert (ord("Ж"), 0) in narrow_cells and ord("é") not in dict(narrow_cells)
    assert [code for code, attributes in wide_cells if attributes == 2] == [ord("定"), ord("設")]
    cell = font.index(struct.pack("<HB", ord("Ж"), 0)) + 3
    assert any(font[cell : cell + 19]), "the cell is blank"


def test_latin_text_gets_narrow_quotation_marks_and_ideographs_keep_the_wide_ones(tmp_path):
    assert cut_fonts(tmp_path, "没有与“%s”相符的结果…").returncode == 0
    em = TTFont(PACKAGED_FONT, fontNumber=0)["head"].unitsPerEm
    for name in "text.ttf", "monospaced.ttf":
        font = TTFont(tmp_path / name)
        advances = {code: font["hmtx"][glyph][0] for code, glyph in font.getBestCmap().items()}
        for mark in map(ord, "‘’“”…"):
            assert advances[mark] < em and advances[WIDE_FORMS + mark] <= em, (name, chr(mark))
            if name == "text.ttf":
                assert advances[WIDE_FORMS + mark] == em, chr(mark)


def test_a_character_without_a_glyph_fails_the_build(tmp_path):
    result = cut_fonts(tmp_path, "א")
    assert result.returncode != 0 and "U+05D0" in result.stderr


def pack_art(folder, declarations):
    (folder / "a.svg").write_text(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="2" height="1" color="#F00">{declarations}'
        '<rect id="dot" width="1" height="1" fill="currentColor"/></svg>'
    )
    return run_tool("pack_art.py", folder / "set.bin", folder / "images.h", folder / "a.svg")


def test_one_drawing_gives_several_pictures(tmp_path):
    pack_art(tmp_path, "<!-- image 9 Moved svg{color:#00F} #dot{transform:translate(1px,0)} --><!-- image 7 Plain -->")
    packed = (tmp_path / "set.bin").read_bytes()
    pictures = {
        id: list(Image.open(io.BytesIO(packed[offset : offset + size])).getdata())
        for id, offset, size in struct.iter_unpack("<III", packed[4:28])
    }
    assert pictures == {7: [(255, 0, 0, 255), (0, 0, 0, 0)], 9: [(0, 0, 0, 0), (0, 0, 255, 255)]}
    assert "kMoved = 9;" in (tmp_path / "images.h").read_text()


@pytest.mark.parametrize(
    "declarations, complaint",
    [
        ("", "no <!-- image"),
        ("<!-- image 0 A -->", "not within"),
        ("<!-- image 1 A --><!-- image 1 B -->", "already declared"),
        ("<!-- image 1 A --><!-- image 2 A -->", "already declared"),
    ],
)
def test_mistaken_declarations_fail_the_build(tmp_path, declarations, complaint):
    result = pack_art(tmp_path, declarations)
    assert result.returncode != 0 and complaint in result.stderr
