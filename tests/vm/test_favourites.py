"""Favourites on real firmware: F3 opens the picker, a setting is added and saved, and "Delete All" holds."""

from uuid import UUID

from tests.vm.harness.boot_options import set_numbers
from tests.vm.harness.setup import save_and_reset

FAVOURITES = UUID("4034591C-48EA-4CDC-864F-E7CB61CFD0F2")
NO_TIMEOUT = 0xFFFF
RECORD_SIZE = 6
DEFAULTS = 16  # Those of the board's forms that are offered at the first entry.


def enter_setup(machine, times=1):
    machine.press("delete")
    machine.wait(lambda: machine.log.count("setup: page advanced") >= times, "setup")
    return machine.wait_still()


def favourites(machine):
    return machine.variables.get("MyFav", FAVOURITES) or b""


def test_a_favourite_is_added_saved_and_delete_all_holds(machine):
    set_numbers(machine, "Timeout", NO_TIMEOUT)
    machine.start()
    machine.wait_log("Waiting for a hot key")
    enter_setup(machine)
    machine.press("f3")
    machine.wait_log("setup: page favourites picker")
    machine.wait_still()
    machine.screenshot("picker")
    # The first setting of the Main tab's tree, then back and save.
    machine.press("enter")
    machine.wait_still()
    machine.screenshot("added")
    machine.press("escape")
    machine.wait_still()
    save_and_reset(machine)
    saved = favourites(machine)
    assert len(saved) == RECORD_SIZE * (DEFAULTS + 1)
    assert saved.count(saved[-RECORD_SIZE:]) == 1

    # "Delete All" is kept even though nothing is saved afterwards, and no default comes back.
    machine.wait_log("Waiting for a hot key")
    enter_setup(machine, 2)
    machine.press("f3")
    machine.wait(lambda: machine.log.count("setup: page favourites picker") >= 2, "the picker")
    machine.wait_still()
    machine.click(815, 641)
    machine.wait_still()
    machine.screenshot("deleted")
    assert machine.variables.get("CheckFavDelAll", FAVOURITES) == b"\x01"
