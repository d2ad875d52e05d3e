"""Settings profiles on real firmware: saved to the stick as a ".CMO" file and a list of settings; a damaged one is refused."""

from tests.vm.harness.boot_options import set_numbers

NO_TIMEOUT = 0xFFFF


def test_profiles_are_saved_and_a_damaged_one_is_refused(machine):
    set_numbers(machine, "Timeout", NO_TIMEOUT)
    stick = machine.add_stick(files={"BAD.CMO": b"$CMO damaged"})
    machine.start()
    machine.wait_log("Waiting for a hot key")
    machine.press("delete")
    machine.wait_log("setup: page advanced")
    machine.wait_still()
    # The Tool tab, and its "VORN User Profile".
    machine.press("right", "right", "right", "right", "right", "down", "enter")
    machine.wait_log("setup: page user profile")
    machine.wait_still()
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
