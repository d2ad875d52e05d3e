"""The graphical boot menu that F8 at POST opens."""

from tests.vm.harness.boot_options import add_option, file_path, set_numbers
from tools.paths import MODULES

NO_TIMEOUT = 0xFFFF


def open_boot_menu(machine):
    """Two options, in the reverse of the order in which they were made."""
    stick = machine.add_stick({"loader.efi": (MODULES / "report_start.efi").read_bytes()})
    loader = file_path(stick, "loader.efi")
    add_option(machine, 1, "First", loader, "first")
    add_option(machine, 2, "Second", loader, "second")
    set_numbers(machine, "BootOrder", 2, 1)
    set_numbers(machine, "Timeout", NO_TIMEOUT)
    machine.start()
    machine.wait_log("Waiting for a hot key")
    machine.press("f8")
    machine.wait_log("Entering the boot menu")
    machine.wait_log("setup: page blank")
    return machine.wait_still()


def test_f8_boots_the_line_that_is_chosen(machine):
    open_boot_menu(machine)
    machine.screenshot("boot_menu")
    machine.press("down", "enter")
    assert machine.wait_log("Loader: (.*)")[1] == "BootCurrent 1, options 'first'"


def test_enter_setup_in_the_boot_menu_opens_setup(machine):
    open_boot_menu(machine)
    machine.press("down", "down", "enter")
    machine.wait_log("setup: page advanced")
    assert "Loader:" not in machine.log
