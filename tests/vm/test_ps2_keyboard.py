"""The PS/2 keyboard that every q35 has, on a machine without a USB keyboard: QEMU's keys then reach it alone."""

import struct
from uuid import UUID

from tests.vm.harness import GLOBAL
from tests.vm.harness.setup import enter_setup, save_and_reset

SETUP = UUID("EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9")
SERIAL_ADDRESS = 98  # In "Setup".
# The keyboard controller behind the LPC bridge: Acpi(PNP0303,0), with its node's header.
PS2_KEYBOARD_NODE = bytes([2, 1, 12, 0]) + struct.pack("<II", 0x030341D0, 0)


def test_setup_is_entered_and_a_setting_typed_and_saved_on_the_ps2_keyboard(machine):
    machine.keyboard = None
    enter_setup(machine)
    # Advanced, Onboard Devices, Serial Port Configuration, and the port's address typed into its text box.
    machine.press("right", "right", "down", "down", "enter")
    machine.press("down", "down", "down", "down", "enter")
    machine.wait_still()
    machine.press("down", "down", *"2f8", "enter")
    machine.wait_still()
    machine.screenshot("typed")
    save_and_reset(machine)

    assert struct.unpack_from("<H", machine.variables.get("Setup", SETUP), SERIAL_ADDRESS)[0] == 0x2F8
    assert PS2_KEYBOARD_NODE in machine.variables.get("ConIn", GLOBAL)
