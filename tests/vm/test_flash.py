"""The flash utility on real firmware: BIOS files from a USB stick, checked by the board's driver and written to flash."""

import subprocess

import pytest

from tests.vm.harness import GLOBAL
from tools.image import bios_file
from tools.paths import DEVELOPMENT_KEY, STICK_FILES

UPDATE = STICK_FILES / "ORLAN-K7-BOARD-1700.CAP"
MODEL = "ORLAN K7-BOARD"
NEW_VERSION, NEW_DATE = "1700", "09/02/2019"
ACCENT, PROGRESS = 0x1CECFE, 0xF08040
PROGRESS_BAR = (100, 640, 770, 20)
NO_TIMEOUT = b"\xff\xff"

NOT_PROPER = "Selected file is not a proper BIOS!"
NOT_UEFI = "Selected file is not a UEFI BIOS!"
# A file that is cut or has one byte changed may fail either test: what matters is that it fails.
EITHER = f"({NOT_PROPER}|{NOT_UEFI})"


def image_of(update):
    return update[bios_file.IMAGE_OFFSET :]


@pytest.fixture
def utility(machine):
    """The flash utility opens at once, where setup would open it."""
    machine.add_modules("flash_probe")
    machine.remove_drivers("setup_driver")
    machine.variables.set("Timeout", GLOBAL, NO_TIMEOUT)
    return machine


FIRST_FILE_ROW, ROW_HEIGHT = (600, 245), 24


def open_file(machine, line):
    """Clicks the file on `line` of the file list, and says yes to reading it."""
    x, y = FIRST_FILE_ROW
    machine.click(x, y + line * ROW_HEIGHT)
    machine.wait_log("setup: page message box")
    machine.press("enter")


def restarted(machine):
    """The flash now holds the product as it ships, without the probe: the new release comes up with the settings of
    the old one, and so waits at the POST screen for as long as the timeout says."""
    machine.wait_log(f"Flash driver: started in release {NEW_VERSION}")
    machine.wait_log("Waiting for a hot key")
    machine.screenshot("after")


def other_key(folder):
    key = folder / "other.pem"
    subprocess.run(["openssl", "genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out", key],
                   check=True, capture_output=True)
    return key


def test_an_update_from_the_stick_is_flashed_and_the_settings_stay(utility):
    update = UPDATE.read_bytes()
    utility.add_stick({UPDATE.name: update})
    utility.start()
    utility.wait_log("Probe: release 1607")
    utility.wait_log("setup: page flash")
    utility.screenshot("utility")
    started = utility.log.count("Flash driver: started")

    open_file(utility, 0)
    utility.wait_log("setup: page message box")
    screen = utility.screenshot("question")
    assert screen.count(ACCENT) > 100
    assert utility.log.count("Flash driver: started") == started + 1, "the file's own driver runs once it is checked"
    utility.press("enter")
    utility.wait_log("Flash driver: writing [0-9]+ of 892 blocks")
    # Halted after the first block, the machine shows the bar as it was then.
    total = int(utility.wait_log("flash: 1 of ([0-9]+) written")[1])
    utility.monitor.execute("stop")
    bar = utility.screenshot("progress").count(PROGRESS, PROGRESS_BAR)
    utility.monitor.execute("cont")
    assert 0 < bar < PROGRESS_BAR[2] * PROGRESS_BAR[3] // 2, "the bar has begun"
    utility.wait_log(f"flash: {total} of {total} written")
    utility.wait_log("setup: page message box")
    utility.screenshot("done")
    # Nobody answers the box: the machine resets by itself.
    utility.wait_reset()
    restarted(utility)

    assert utility.flash.read_bytes() == image_of(update)
    assert utility.variables.get("Timeout", GLOBAL) == NO_TIMEOUT


def test_a_file_that_is_not_this_boards_or_not_whole_is_refused_and_never_runs(utility, tmp_path):
    update = UPDATE.read_bytes()
    image = image_of(update)
    texts = {"model": MODEL, "version": NEW_VERSION, "date": NEW_DATE}
    changed = bytearray(update)
    changed[len(changed) // 2] ^= 0x01
    files = {
        "A-KEY.CAP": (bios_file.make(image, other_key(tmp_path), **texts), NOT_PROPER),
        "B-MODEL.CAP": (bios_file.make(image, DEVELOPMENT_KEY, **{**texts, "model": "OTHER BOARD"}), NOT_PROPER),
        "C-RANDOM.CAP": (bytes(range(256)) * 256, NOT_UEFI),
        "D-CUT.CAP": (update[: -0x1000], EITHER),
        "E-CHANGED.CAP": (bytes(changed), EITHER),
    }
    utility.add_stick({name: data for name, (data, _) in files.items()} | {"F-GOOD.CAP": update})
    utility.start()
    utility.wait_log("setup: page flash")
    flash = utility.flash.read_bytes()
    started = utility.log.count("Flash driver: started")

    for line, (name, (_, message)) in enumerate(files.items()):
        open_file(utility, line)
        utility.wait_log(f"flash: {message}")
        utility.wait_log("setup: page message box")
        utility.screenshot(name.lower())
        utility.press("enter")
        utility.wait_log("setup: page flash")
        assert utility.flash.read_bytes() == flash, f"{name} left the flash alone"
        assert utility.log.count("Flash driver: started") == started, f"the driver of {name} never ran"

    open_file(utility, len(files))
    utility.wait_log("setup: page message box")
    utility.press("enter")
    utility.wait_reset()
    restarted(utility)
    assert utility.flash.read_bytes() == image_of(update)
