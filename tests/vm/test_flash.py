"""The flash utility on real firmware: BIOS files from a USB stick, checked by the board's driver and written to flash."""

import subprocess
from uuid import UUID

import pytest

from tests.vm.harness import GLOBAL
from tools.image import bios_file, flash, sections
from tools.image.volume import File, Volume
from tools.paths import DEVELOPMENT_KEY, STICK_FILES

UPDATE = STICK_FILES / "ORLAN-K7-BOARD-1700.CAP"
MODEL = "ORLAN K7-BOARD"
NEW_VERSION, NEW_DATE = "1700", "09/02/2019"
ACCENT, PROGRESS = 0x1CECFE, 0xF08040
PROGRESS_BAR = (100, 640, 770, 20)
NO_TIMEOUT = b"\xff\xff"
SETUP = UUID("EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9")

NOT_PROPER = "Selected file is not a proper BIOS!"
NOT_UEFI = "Selected file is not a UEFI BIOS!"
# A file that is cut or has one byte changed may fail either test: what matters is that it fails.
EITHER = f"({NOT_PROPER}|{NOT_UEFI})"


def image_of(update):
    return update[bios_file.IMAGE_OFFSET :]


FLASH_PROTOCOL = UUID("87D4C966-0B3D-486B-8D53-E5D1C9D82E40")


def driver_behind_the_flash_protocol(image):
    """The image with the flash driver that the utility looks for inside a GUID-defined section, which names the
    protocol of the board's own flash driver as if that were the extractor to open it with."""
    outer = Volume.parse(image)
    carrier = next(file for file in outer.files if file.guid == flash.CARRIER_FILE)
    ((_, nested),) = sections.split(carrier.body)
    drivers = [File.make(file.guid, file.kind, sections.guid_defined(FLASH_PROTOCOL, file.body))
               for file in Volume.parse(nested).files]
    volume = sections.section(sections.SectionType.VOLUME, Volume.make(drivers).to_bytes())
    outer.files[outer.files.index(carrier)] = File.make(carrier.guid, carrier.kind, volume)
    return outer.to_bytes() + image[outer.size :]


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


def halted_part_way(machine):
    """The screen of the machine, halted once the progress bar is a fifth full. Only the blocks that differ are
    written, a few dozen in some milliseconds, so the machine runs in the shortest slices that it can be given."""
    fifth = PROGRESS_BAR[2] * PROGRESS_BAR[3] // 5
    machine.monitor.execute("stop")

    def look():
        log = machine.log
        if "Flash driver: writing" in log:
            screen = machine.screenshot()
            if screen.count(PROGRESS, PROGRESS_BAR) > fifth or "flash: the update ended" in log:
                return screen
        machine.monitor.execute("cont")
        machine.monitor.execute("stop")
        return None

    return machine.wait(look, "a fifth of the bar", interval=0)


def restarted(machine):
    """The flash now holds the product as it ships: the new release comes up with the settings of the old one, and so
    waits at the POST screen for as long as the timeout says."""
    machine.wait_log(f"Flash driver: started in release {NEW_VERSION}")
    machine.wait_log("Waiting for a hot key")
    machine.screenshot("after")


def other_key(folder):
    key = folder / "other.pem"
    subprocess.run(["openssl", "genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out", key],
                   check=True, capture_output=True)
    return key


# Setup's Main tab: the running firmware's version and build date.
MAIN_VERSION, MAIN_DATE = (532, 186, 200, 22), (532, 219, 200, 22)
# The flash page: the running firmware's model, version and date, and those of the chosen file below them.
RUNNING_MODEL, RUNNING_VERSION, RUNNING_DATE = (105, 135, 290, 22), (400, 135, 400, 22), (818, 135, 190, 22)
NEW_MODEL, NEW_VERSION_LINE, NEW_DATE_LINE = (105, 527, 290, 24), (400, 527, 320, 24), (770, 527, 200, 24)
# Where the message box that says the update succeeded stands over the page.
SUCCESS_BOX = (0, 300, 1024, 200)


def enter_setup(machine):
    """At the POST screen, which waits for a key."""
    machine.press("delete")
    machine.wait_log("setup: page advanced")
    return machine.wait_still()


def test_an_update_chosen_in_setup_is_flashed_and_the_settings_stay(machine):
    update = UPDATE.read_bytes()
    machine.add_stick({UPDATE.name: update})
    machine.variables.set("Timeout", GLOBAL, NO_TIMEOUT)
    machine.start()
    machine.wait_log("Waiting for a hot key")
    main = enter_setup(machine)
    # Every character of the new version and date is on the screen already, in the old ones.
    main_letters = main.letters({MAIN_VERSION: "1607", MAIN_DATE: "06/17/2019"})
    settings = machine.variables.get("Setup", SETUP)

    # The Tool tab opens on the flash utility's item; the update method acts on its second press.
    machine.press("right", "right", "right", "right", "right")
    machine.wait_still()
    machine.press("enter")
    machine.wait_log("setup: page update method")
    machine.press("enter", "enter")
    machine.wait_log("setup: page flash")
    page = machine.wait_still()
    machine.screenshot("utility")
    letters = page.letters({RUNNING_VERSION: "Version:  1607", RUNNING_DATE: "Date: 06/17/2019"})
    started = machine.log.count("Flash driver: started")

    open_file(machine, 0)
    machine.wait_log("setup: page message box")
    assert machine.screenshot("question").count(ACCENT) > 100
    assert machine.log.count("Flash driver: started") == started + 1, "the file's own driver runs once it is checked"
    machine.press("enter")
    progress = halted_part_way(machine)
    machine.screenshot("progress")
    machine.monitor.execute("cont")
    total = int(machine.wait_log("Flash driver: writing ([0-9]+) of 892 blocks")[1])
    bar = progress.count(PROGRESS, PROGRESS_BAR)
    assert PROGRESS_BAR[2] * PROGRESS_BAR[3] // 5 < bar < (PROGRESS_BAR[2] - 2) * (PROGRESS_BAR[3] - 2), \
        "the bar has begun and not ended"
    assert progress.reads_like(NEW_MODEL, page, RUNNING_MODEL), "the same model"
    assert progress.read(NEW_VERSION_LINE, letters) == f"Version:{NEW_VERSION}"
    assert progress.read(NEW_DATE_LINE, letters) == f"Date:{NEW_DATE}"
    machine.wait_log(f"flash: {total} of {total} written")
    machine.wait_log("setup: page message box")
    machine.wait_screen(lambda screen: screen.differs(progress, SUCCESS_BOX), "the success box")
    machine.screenshot("done")
    # Nobody answers the box: the machine resets by itself.
    machine.wait_reset()
    restarted(machine)
    assert machine.flash.read_bytes() == image_of(update)

    # The new release waited at the POST screen, as the old settings say, and its setup has kept them.
    main = enter_setup(machine)
    machine.screenshot("setup_after")
    assert main.read(MAIN_VERSION, main_letters) == NEW_VERSION
    assert main.read(MAIN_DATE, main_letters) == NEW_DATE
    assert machine.variables.get("Timeout", GLOBAL) == NO_TIMEOUT
    assert machine.variables.get("Setup", SETUP) == settings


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
        # Signed as the board wants it: that the driver is never found is what refuses it.
        "F-HIDDEN.CAP": (bios_file.make(driver_behind_the_flash_protocol(image), DEVELOPMENT_KEY, **texts), NOT_UEFI),
    }
    utility.add_stick({name: data for name, (data, _) in files.items()} | {"G-GOOD.CAP": update})
    utility.start()
    utility.wait_log("setup: page flash")
    flash = utility.flash.read_bytes()
    started = utility.log.count("Flash driver: started")

    for line, (name, (_, message)) in enumerate(files.items()):
        open_file(utility, line)
        utility.wait_log(f"flash: {message}")
        utility.wait_log("setup: page message box")
        # The box is logged before it is drawn over the question before it.
        utility.wait_still()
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
