"""Settings profiles on real firmware: saved to the stick as a ".CMO" file and a list of settings; a damaged one is refused."""

import re
from uuid import UUID

from tests.vm.harness.boot_options import set_numbers
from tests.vm.harness.setup import save_and_reset

LIGHTING = ("SetupLedData", UUID("EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"))
NO_TIMEOUT = 0xFFFF
PULL_TRIES = 20


def test_profiles_are_saved_and_a_damaged_one_is_refused(machine):
    set_numbers(machine, "Timeout", NO_TIMEOUT)
    stick = machine.add_stick(files={"BAD.CMO": b"$CMO damaged"})
    machine.start()
    open_profiles(machine)
    machine.screenshot("page")

    machine.press("enter")  # The damaged file.
    machine.wait_still()
    machine.press("enter")
    machine.wait_log("File has been damaged")
    machine.wait_still()
    machine.screenshot("damaged")
    machine.press("enter")
    machine.wait_still()

    machine.press("f2")
    machine.wait_still()
    machine.type("MINE")
    machine.press("enter")
    machine.wait_log(r"BIOS settings saved: fs\d+:\\MINE\.CMO")
    machine.press("enter")
    machine.wait_still()
    machine.press("ctrl+f2")
    machine.wait_still()
    machine.type("LIST")
    machine.press("enter")
    machine.wait_log(r"BIOS settings saved: fs\d+:\\LIST_setting\.txt")
    machine.press("enter")
    machine.wait_still()
    machine.stop()
    assert stick.read("MINE.CMO")[:4] == b"$CMO"
    assert stick.read("LIST_setting.txt")[:2] == b"\xff\xfe"


def open_profiles(machine):
    machine.wait_log("Waiting for a hot key")
    machine.press("delete")
    machine.wait_log("setup: page advanced")
    machine.wait_still()
    # The Tool tab, and its "VORN User Profile".
    machine.press("right", "right", "right", "right", "right", "down", "enter")
    machine.wait_log("setup: page user profile")
    machine.wait_still()


def test_a_loaded_profile_brings_the_saved_value_back(machine):
    set_numbers(machine, "Timeout", NO_TIMEOUT)
    stick = machine.add_stick()
    machine.start()
    open_profiles(machine)
    machine.press("f2")
    machine.wait_still()
    machine.type("KEEP")
    machine.press("enter")
    machine.wait_log(r"BIOS settings saved: fs\d+:\\KEEP\.CMO")
    machine.press("enter")
    machine.wait_still()
    machine.stop()
    assert stick.read("KEEP.CMO")[:4] == b"$CMO"

    # The lights change behind setup's back; the profile sets them as they were.
    saved = machine.variables.get(*LIGHTING)
    machine.variables.set(*LIGHTING, bytes([1 - saved[0]]) + saved[1:3] + bytes([1 - saved[3]]) + saved[4:])
    machine.start()
    open_profiles(machine)
    machine.press("enter")
    machine.wait_still()
    machine.press("enter")
    machine.wait_log("profile: BIOS settings loaded")
    machine.press("enter")
    machine.wait_still()
    # Leaving the page asks first; then it is saved from the Tool tab.
    machine.press("escape")
    machine.wait_log("setup: page message box")
    machine.wait_still()
    machine.press("enter")
    machine.wait(lambda: machine.log.count("setup: page advanced") >= 2, "the Tool tab")
    machine.wait_still()
    save_and_reset(machine)
    assert machine.variables.get(*LIGHTING) == saved


def test_a_profile_saved_over_an_old_one_keeps_it_until_the_new_one_is_whole(machine):
    set_numbers(machine, "Timeout", NO_TIMEOUT)
    stick = machine.add_stick(megabytes=8, files={"BACKUP.CMO": b"OLD"})
    stick.fill("FILLER.BIN")
    machine.start()
    open_profiles(machine)
    save_profile(machine, "BACKUP")
    machine.wait_log("VORN User Profile failed to save the profile.")
    machine.wait_still()
    machine.screenshot("full")
    machine.stop()
    # The platform's FAT driver said the stick was full, and the old file is as it was.
    assert stick.read("BACKUP.CMO") == b"OLD"
    assert stick.names() == ["BACKUP.CMO", "FILLER.BIN"]

    stick.delete("FILLER.BIN")
    machine.start()
    open_profiles(machine)
    save_profile(machine, "BACKUP")
    machine.wait_log(r"BIOS settings saved: fs\d+:\\BACKUP\.CMO")
    machine.stop()
    assert stick.read("BACKUP.CMO")[:4] == b"$CMO"
    assert stick.names() == ["BACKUP.CMO"]


def save_profile(machine, name):
    machine.press("f2")
    machine.wait_still()
    machine.type(name)
    machine.press("enter")


def test_a_capture_leaves_the_profile_page_on_the_stick_it_shows(machine):
    """Two sticks and a disk: the second stick is chosen, the first pulled, F12 lists the drives afresh and is left."""
    set_numbers(machine, "Timeout", NO_TIMEOUT)
    machine.add_stick()
    chosen = machine.add_stick()
    disk = machine.add_disk(files={"BACKUP.CMO": b"DISK"})
    machine.start()
    open_profiles(machine)
    machine.click(118, 268)  # The second line of the drive list.
    shown = machine.wait_log(r"profile: showing (fs\d+:\\)").group(1)
    machine.wait_still()
    machine.monitor.execute("device_del", id="stick0")
    # The firmware notices the stick has gone at a moment of its own: until then, the capture still offers it.
    for _ in range(PULL_TRIES):
        machine.press("f12")
        offered = int(machine.wait_log(r"capture: (\d+) USB drives to choose from").group(1))
        machine.wait_still()
        machine.press("escape")
        machine.wait_still()
        if offered == 1:
            break
    else:
        raise AssertionError("the pulled stick is still offered")
    save_profile(machine, "BACKUP")
    machine.wait_log(re.escape(f"BIOS settings saved: {shown}BACKUP.CMO"))
    machine.wait_still()
    machine.screenshot("saved")
    machine.stop()
    assert chosen.read("BACKUP.CMO")[:4] == b"$CMO"
    assert disk.read("BACKUP.CMO") == b"DISK"
