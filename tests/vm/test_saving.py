"""Leaving setup with the settings kept, and the dialogs that other drivers show through setup."""

import struct
from uuid import UUID

from tests.vm.harness import GLOBAL
from tests.vm.harness.boot_options import set_numbers
from tools.hii import contract

BOARD = contract.read()
SETUP = BOARD.setup_guid
LOG = UUID("4034591C-48EA-4CDC-864F-E7CB61CFD0F2")
SAMPLE = UUID("C4A1F06B-82D7-4E39-A5B3-5D97E20C6F18")
NO_TIMEOUT = 0xFFFF
SERIAL_ADDRESS = BOARD.setup_bytes.SerialAddress  # Shown in hexadecimal.
CHANGE = "I/O Address [2f8]->[3f8]"
OK_BUTTON, CANCEL_BUTTON = (563, 611), (703, 611)  # Of the list of changes.
MESSAGE_OK_BUTTON = (585, 551)
EXIT_TAB, LOAD_DEFAULTS_ITEM, SAVE_AND_RESET_ITEM = (741, 95), (100, 132), (100, 165)
LAST_MODIFIED_BUTTON = (62, 722)


def serial_address(machine):
    return struct.unpack_from("<H", machine.variables.get("Setup", SETUP), SERIAL_ADDRESS)[0]


def log_lines(machine):
    log = machine.variables.get("BiosEventLog", LOG)
    return log.decode("utf-16-le").split("\0")[:-1] if log else []


def with_serial_port_moved(machine):
    """A machine on which an earlier run of setup saved the port at 2F8, away from its default."""
    set_numbers(machine, "Timeout", NO_TIMEOUT)
    machine.start()
    machine.wait_log("Waiting for a hot key")
    machine.stop()
    setup = bytearray(machine.variables.get("Setup", SETUP))
    struct.pack_into("<H", setup, SERIAL_ADDRESS, 0x2F8)
    machine.variables.set("Setup", SETUP, bytes(setup))
    return machine


def enter_setup(machine):
    machine.start()
    machine.wait_log("Waiting for a hot key")
    machine.press("delete")
    machine.wait_log("setup: page advanced")
    machine.wait_still()


def load_defaults(machine):
    machine.press("f5")
    machine.wait_log("setup: page message box")
    machine.press("enter")
    machine.wait_log("setup: page advanced")


def test_the_changes_are_listed_saved_and_shown_as_last_modified(machine):
    enter_setup(with_serial_port_moved(machine))
    load_defaults(machine)
    machine.press("f10")
    machine.wait_log("setup: page pending changes")
    machine.wait_still()
    machine.screenshot("pending_changes")
    machine.press("enter")
    machine.wait_reset()
    assert serial_address(machine) == 0x3F8
    assert CHANGE in log_lines(machine)[1:]

    machine.wait_log("Waiting for a hot key")
    machine.press("delete")
    machine.wait_log("setup: page advanced")
    machine.click(*LAST_MODIFIED_BUTTON)
    machine.wait_log("setup: page last modified")
    machine.wait_still()
    machine.screenshot("last_modified")


def test_the_pointer_alone_loads_defaults_saves_and_cancels(machine):
    enter_setup(with_serial_port_moved(machine))
    machine.click(*EXIT_TAB)
    machine.wait_still()
    machine.click(*LOAD_DEFAULTS_ITEM)
    machine.wait_log("setup: page message box")
    machine.wait_still()
    machine.click(*MESSAGE_OK_BUTTON)
    machine.wait_log("setup: page advanced")

    machine.click(*SAVE_AND_RESET_ITEM)
    machine.wait_log("setup: page pending changes")
    machine.wait_still()
    machine.click(*CANCEL_BUTTON)
    machine.wait_log("setup: page advanced")
    assert serial_address(machine) == 0x2F8 and not log_lines(machine)

    machine.click(*SAVE_AND_RESET_ITEM)
    machine.wait_log("setup: page pending changes")
    machine.wait_still()
    machine.click(*OK_BUTTON)
    machine.wait_reset()
    assert serial_address(machine) == 0x3F8
    assert CHANGE in log_lines(machine)[1:]


def test_another_drivers_page_asks_through_setups_dialogs(machine):
    set_numbers(machine, "Timeout", NO_TIMEOUT)
    enter_setup(machine)
    # The sample driver's page is the fifth of the other drivers' at the end of the Advanced tab.
    machine.press("right", "right", "end", "up", "up", "up", "up", "enter")
    machine.wait_still()
    machine.screenshot("service_tools")

    # Below the way back.
    machine.press("down", "enter")
    machine.wait_log("setup: page popup list")
    machine.wait_still()
    machine.screenshot("memory_check")
    machine.press("enter")
    machine.wait_log("setup: page progress")
    machine.wait_log("setup: page message box")
    machine.wait_still()
    machine.screenshot("memory_checked")
    machine.press("enter")

    machine.press("down", "enter")
    machine.wait_log("setup: page text box")
    machine.type("Desk 12")
    machine.press("enter")
    machine.wait(lambda: machine.variables.get("AssetTag", SAMPLE) == "Desk 12".encode("utf-16-le"), "the tag")

    machine.press("down", "enter")
    machine.wait_log("setup: page message box")
    machine.press("enter")
    machine.press("f10")
    machine.wait_log("setup: page pending changes")
    machine.wait_still()
    machine.screenshot("boot_delay_removed")
    machine.press("enter")
    machine.wait_reset()
    assert "POST Delay Time (s) [65535]->[0]" in log_lines(machine)
    assert machine.variables.get("Timeout", GLOBAL) == b"\0\0"
