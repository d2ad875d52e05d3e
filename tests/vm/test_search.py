"""Search on real firmware: F9 finds settings by a word, and a change made among the results is saved."""


from tests.vm.harness.setup import enter_setup, save_and_reset
from tools.hii import contract

BOARD = contract.read()
SETUP = BOARD.setup_guid
FAST_BOOT = BOARD.setup_bytes.FastBoot
FIRST_RESULT_CHOICE = (740, 237)  # The drop-down of the first result's row.


def test_a_setting_found_by_a_word_is_changed_in_place(machine):
    enter_setup(machine)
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
    save_and_reset(machine)
    assert machine.variables.get("Setup", SETUP)[FAST_BOOT] == 1
