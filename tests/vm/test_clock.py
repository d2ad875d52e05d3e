"""The date and time dialog on real firmware: a leap day is set just before midnight, and the clock goes on to March."""

from tests.vm.harness.boot_options import set_numbers

NO_TIMEOUT = 0xFFFF
CLOCK = (940, 36)  # The top bar's clock, which opens the dialog.
DATE = (828, 22, 70, 34)  # The date and the weekday beside it.


def test_a_leap_day_is_saved_and_rolls_over(machine):
    set_numbers(machine, "Timeout", NO_TIMEOUT)
    machine.start()
    machine.wait_log("Waiting for a hot key")
    machine.press("delete")
    machine.wait_log("setup: page advanced")
    machine.wait_still()
    machine.click(*CLOCK)
    machine.wait_log("setup: page date and time")
    machine.wait_still()
    # The year before the day: the day may go only as far as the month has days in the year on show.
    machine.type("2")
    machine.press("tab", "tab")
    machine.type("2024")
    machine.press("shift+tab")
    machine.type("29")
    machine.press("tab", "tab")
    for field in "23", "59", "50":
        machine.type(field)
        machine.press("tab")
    machine.screenshot("typed")
    machine.press("enter")
    machine.wait_log(r"clock: set to 2024-02-29 23:59:50: EFI_SUCCESS")
    leap_day = machine.wait_still(DATE)
    machine.screenshot("leap_day")
    machine.wait_change(leap_day, DATE)
    machine.wait_still(DATE)
    machine.screenshot("first_of_march")
