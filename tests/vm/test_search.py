"""Search on real firmware: F9 finds settings by a word, and a change made among the results is saved."""

from uuid import UUID

from tests.vm.harness.boot_options import set_numbers

SETUP = UUID("EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9")
FAST_BOOT = 4  # A byte of "Setup".
NO_TIMEOUT = 0xFFFF
FIRST_RESULT_CHOICE = (740, 237)  # The drop-down of the first result's row.


def test_a_setting_found_by_a_word_is_changed_in_place(machine):
    set_numbers(machine, "Timeout", NO_TIMEOUT)
    machine.start()
    machine.wait_log("Waiting for a hot key")
    machine.press("delete")
    machine.wait_log("setup: page advanced")
    machine.wait_still()
    machine.press("f9")
    machine.wait_log("setup: page search")
    machine.type("boot")
    machine.press("enter")
    machine.wait_still()
    machine.screenshot("found")

    # "Fast Boot" comes first; it is switched on there, and saved from the advanced mode.
    machine.click(*FIRST_RESULT_CHOICE)
    machine.wait_still()
    machine.press("down", "enter")
    machine.wait_still()
    machine.screenshot("changed")
    machine.press("escape")
    machine.wait_still()
    machine.press("f10")
    machine.wait_still()
    machine.press("enter")
    machine.wait_reset()
    assert machine.variables.get("Setup", SETUP)[FAST_BOOT] == 1
