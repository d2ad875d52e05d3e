"""Settings profiles on real firmware: saved to the stick as a ".CMO" file and a list of settings; a damaged one is refused."""

from uuid import UUID

from tests.vm.harness.boot_options import set_numbers
from tests.vm.harness.setup import save_and_reset

LIGHTING = ("SetupLedData", UUID("EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"))
NO_TIMEOUT = 0xFFFF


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
