"""The image tool: what it takes out, what it puts in, and how it fails."""

import random
from uuid import UUID

import pytest

from tools.image import ImageError, flash, sections
from tools.image.volume import File, FileType
from tools.paths import CODE_IMAGE, PLATFORM_CODE

GUID = UUID("11111111-2222-3333-4444-555555555555")


def data_file(body):
    return File.make(GUID, FileType.FREEFORM, sections.section(sections.SectionType.RAW, body))


def test_the_image_is_the_platforms_without_its_front_end_and_is_reproducible():
    image, platform = CODE_IMAGE.read_bytes(), PLATFORM_CODE.read_bytes()
    files, original = flash.driver_files(image), flash.driver_files(platform)
    assert {file.name for file in original if file not in files} == {*flash.PLATFORM_FRONT_END, "Shell"}
    assert [file.guid for file in files if file.name == "Shell"] == [flash.SHELL_FILE]

    ours = [file for file in files if file not in original]
    assert flash.splice(platform, ours, flash.PLATFORM_FRONT_END, flash.setup_files(image)) == image


def test_setup_files_keep_their_own_volume_and_an_added_twin_takes_its_place_there():
    image = CODE_IMAGE.read_bytes()
    setup = flash.setup_files(image)
    assert "setup_driver" in {file.name for file in setup}
    assert not {file.guid for file in setup} & {file.guid for file in flash.driver_files(image)}

    twin = File.make(setup[0].guid, FileType.FREEFORM, sections.section(sections.SectionType.RAW, b"other glyphs"))
    changed = flash.splice(image, [twin])
    assert flash.setup_files(changed) == [twin, *setup[1:]]
    assert flash.driver_files(changed) == flash.driver_files(image)

    without = flash.setup_files(flash.splice(image, remove=["setup_driver"]))
    assert without == [file for file in setup if file.name != "setup_driver"]


@pytest.mark.parametrize(
    "change, message",
    [
        ({"add": [data_file(random.Random(1).randbytes(2_500_000))]}, r"the flash is full: \d+ bytes too many"),
        ({"add": [data_file(bytes(9_000_000))]}, "the driver volume is full"),
        ({"add": [data_file(b"a"), data_file(b"b")]}, f"more than one file is named {GUID}"),
        ({"remove": ["Nothing"]}, "the image has no Nothing"),
    ],
    ids=["flash", "volume", "twins", "absent"],
)
def test_an_impossible_change_is_refused_with_its_reason(change, message):
    with pytest.raises(ImageError, match=message):
        flash.splice(PLATFORM_CODE.read_bytes(), **change)
