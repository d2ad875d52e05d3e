"""The string packer and the form compiler turn their authors' mistakes into build errors."""

import re
import subprocess
import sys
import textwrap

import pytest

from tools.paths import ROOT


def run_tool(name, *arguments):
    command = [sys.executable, "-B", ROOT / "tools" / name, *arguments]
    return subprocess.run(command, capture_output=True, text=True, check=False)


def entry(number, name, text, translation=""):
    return f'#. id: {number}\nmsgctxt "{name}"\nmsgid "{text}"\nmsgstr "{translation}"\n\n'


def pack_strings(folder, files):
    for name, content in files.items():
        (folder / name).parent.mkdir(exist_ok=True)
        (folder / name).write_text(content)
    return run_tool("pack_strings.py", folder, folder / "out")


def test_a_language_takes_its_current_translations_and_english_for_the_rest(tmp_path):
    english = entry(2, "Empty", "") + entry(7, "Found", "%d found") + entry(8, "Reworded", "New") + entry(9, "No", "No")
    french = entry(7, "Found", "%d found", "%d trouvés") + entry(8, "Reworded", "Old", "Vieux")
    assert pack_strings(tmp_path, {"english/a.po": english, "fr-FR.po": french}).returncode == 0

    def text(string):
        return b"\x14" + string.encode("utf-16-le") + b"\0\0"

    skip_four = b"\x21\x04\x00"
    package = b"fr-FR\0" + text("Français") + text("") + skip_four + text("%d trouvés") + text("New") + text("No")
    assert package + b"\0" in (tmp_path / "out/strings.hii").read_bytes()


def test_an_edit_rewrites_only_the_header_of_its_area(tmp_path):
    pack_strings(tmp_path, {"english/a.po": entry(2, "A", "a"), "english/b.po": entry(3, "B", "b")})
    untouched = (tmp_path / "out/strings/a.h").stat().st_mtime_ns
    pack_strings(tmp_path, {"english/b.po": entry(4, "B", "b")})
    assert "kB = 4;" in (tmp_path / "out/strings/b.h").read_text()
    assert (tmp_path / "out/strings/a.h").stat().st_mtime_ns == untouched


@pytest.mark.parametrize(
    "file, content, complaint",
    [
        ("english/b.po", entry(2, "Other", "x"), "2 is already taken by Size"),
        ("english/b.po", entry(3, "Size", "x"), "Size is already taken"),
        ("english/b.po", entry("none", "Other", "x"), "needs a line"),
        ("english/b.po", entry(3, "Other", "\U0001f600"), "UCS-2"),
        ("de-DE.po", entry(2, "Size", "%s has %d", "%d hat %s"), "placeholders"),
        ("de.po", entry(2, "Size", "%s has %d", "%s hat %d"), "de is none of the languages"),
    ],
    ids=["same id", "same name", "no id", "wide character", "placeholders swapped", "unknown language"],
)
def test_bad_strings_are_refused(tmp_path, file, content, complaint):
    result = pack_strings(tmp_path, {"english/a.po": entry(2, "Size", "%s has %d"), file: content})
    assert result.returncode != 0 and complaint in result.stderr


@pytest.mark.parametrize(
    "statements, complaint",
    [
        ('Numeric("A", "", store[0], width=2, maximum=9), CheckBox("B", "", store[1])', "'B' overlaps"),
        ('String("A", "", store[2], longest=2)', "outside Store"),
        ('OneOf("A", "", store[0], options=["x"], default=1)', "the default 1"),
        ('Numeric("A", "", store[0], maximum=256)', "does not fit"),
        ('SuppressIf(CheckBox("A", "", store[0]).is_(True), Text("B"))', "on no page"),
        ('Text(Pinned(5, "A")), Text(Pinned(5, "B"))', "string id 5"),
        ('Page(2, "A"), Page(2, "B")', "form id 2"),
    ],
)
def test_bad_forms_are_refused(tmp_path, statements, complaint):
    source = tmp_path / "sample.py"
    source.write_text(
        textwrap.dedent(
            f"""
            from hii.forms import *
            store = Variable("Store", UUID(int=1), 4)
            FORM_SET = FormSet(guid=UUID(int=2), title="", help="", variables=[store], root=Page(1, "", {statements}))
            """
        )
    )
    result = run_tool("compile_forms.py", "sample", source, tmp_path)
    assert result.returncode != 0 and complaint in result.stderr


@pytest.fixture(scope="module")
def board_forms():
    sys.path.insert(0, str(ROOT / "tools"))
    from hii import contract, compiler  # As the form compiler itself imports them.

    return contract, compiler.compile_source(ROOT / "board" / "setup" / "forms")


@pytest.mark.parametrize(
    "line, changed, complaint",
    [
        ("kMonitor = 10013;", "kMonitor = 10014;", "no page 10014"),
        ("kCasLatency = 2027;", "kCasLatency = 2028;", "pinned to string id 2027"),
        ("kRowCycleTime = 2225;", "kRowPrechargeAgain = 2225;", "'Row Cycle Time (tRC)' in the forms"),
        ("kFirstSpareVoltage = 1979;", "kFirstSpareVoltage = 1985;", None),
        ("kSerialAddress = 98;", "kSerialAddress = 97;", "no question of the forms stands at byte 97"),
        ("kBaudRate = 100;", "kBaudRate = 96;", "byte 96 of Setup is 'Serial Port'"),
        ("kSetupSize = 452;", "kSetupSize = 450;", "not 450 bytes"),
    ],
    ids=["form", "prompt id", "prompt name", "prompt a board may lack", "byte", "byte's name", "variable size"],
)
def test_the_board_forms_must_agree_with_what_setup_expects(tmp_path, board_forms, line, changed, complaint):
    contract, compiled = board_forms
    header = tmp_path / "board_setup.h"
    text = contract.HEADER.read_text()
    assert line in text
    header.write_text(text.replace(line, changed))
    if complaint is None:
        contract.check(compiled, contract.read(header), header)
        return
    with pytest.raises(contract.SourceError, match=re.escape(complaint)):
        contract.check(compiled, contract.read(header), header)
