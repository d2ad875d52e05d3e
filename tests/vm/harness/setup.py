"""Reaching setup as a person does: the machine held at its POST screen, then DEL."""

from tests.vm.harness.boot_options import set_numbers

NO_TIMEOUT = 0xFFFF


def enter_setup(machine):
    """Starts the machine with no boot timeout, presses DEL and returns the advanced mode's screen once it is still."""
    set_numbers(machine, "Timeout", NO_TIMEOUT)
    machine.start()
    machine.wait_log("Waiting for a hot key")
    machine.press("delete")
    machine.wait_log("setup: page advanced")
    return machine.wait_still()


def save_and_reset(machine):
    """F10, then "Ok" on the list of changes; returns once the machine has reset."""
    machine.press("f10")
    machine.wait_still()
    machine.press("enter")
    machine.wait_reset()


def open_start_page(machine):
    """From setup, leaves without saving: the start page comes up."""
    machine.press("escape")
    machine.wait_still()
    machine.press("enter")
    machine.wait_log("setup: page start")
    machine.wait_still()
