"""The start page on real firmware: reached by leaving setup, its buttons keep the order that the user gives them."""

from uuid import UUID

from tests.vm.harness.boot_options import set_numbers

START_ORDER = UUID("4DB88A62-6721-47A0-9082-280B00323594")
NO_TIMEOUT = 0xFFFF


def test_reordered_buttons_are_kept(machine):
    set_numbers(machine, "Timeout", NO_TIMEOUT)
    machine.start()
    machine.wait_log("Waiting for a hot key")
    machine.press("delete")
    machine.wait_log("setup: page advanced")
    machine.wait_still()
    # Leaving without saving shows the start page.
    machine.press("escape")
    machine.wait_still()
    machine.press("enter")
    machine.wait_log("setup: page start")
    machine.wait_still()
    machine.screenshot("start")

    # The setup button moves one place on, and still opens setup, from where the order is saved.
    machine.press("right", "-")
    machine.wait_still()
    machine.screenshot("moved")
    machine.press("enter")
    machine.wait(lambda: machine.log.count("setup: page advanced") >= 2, "setup again")
    machine.wait_still()
    machine.press("f10")
    machine.wait_still()
    machine.press("enter")
    machine.wait_reset()
    assert machine.variables.get("FPLayoutOrder", START_ORDER) == bytes([6, 0, 5, 0, 7, 0, 8, 0, 9, 0])
