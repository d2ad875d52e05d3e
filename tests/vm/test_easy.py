"""The easy mode on real firmware: the machine's own processor, memory and disk, live readings, and the boot order
that is put right by dragging."""

from tests.vm.harness.boot_options import add_option, boot_order, file_path, set_numbers
from tools.paths import MODULES

ACTIVE, HIDDEN = 0x1, 0x8
TEMPERATURE_GRAPH = (322, 120, 200, 80)
BOOT_LIST = (735, 368, 271, 240)
DIALOG = (300, 150, 420, 400)  # Away from the fans, which turn beneath it.


def boot_row(row):
    return 870, 395 + 58 * row


def test_the_dashboard_shows_the_machine_and_keeps_the_dragged_order(machine):
    disk = machine.add_disk({"loader.efi": (MODULES / "report_start.efi").read_bytes()})
    path = file_path(disk, "loader.efi")
    # Setup does not show it, and it does not start.
    add_option(machine, 0, "Hidden loader", file_path(disk, "missing.efi"), attributes=ACTIVE | HIDDEN)
    for number in 1, 2, 3:
        add_option(machine, number, f"Loader {number}", path)
    set_numbers(machine, "BootOrder", 0, 1, 2, 3)
    set_numbers(machine, "Timeout", 3)
    machine.start()
    machine.wait_log("Waiting for a hot key")
    machine.press("delete")
    machine.wait_log(r"Hardware monitor: port \d: QEMU HARDDISK \(0\.\dGB\)")
    machine.wait_log(r"Hardware monitor: QEMU .*, 512 MB")
    machine.wait_log("setup: page advanced")
    machine.wait_still()

    machine.press("f7")
    machine.wait_log("setup: page easy")
    shown = machine.wait_still(BOOT_LIST)
    machine.screenshot("dashboard")
    machine.wait_change(shown, TEMPERATURE_GRAPH)

    machine.drag(boot_row(2), (870, 372))
    machine.wait_still(BOOT_LIST)
    machine.screenshot("dragged")
    machine.press("f10")
    machine.wait_log("setup: page pending changes")
    machine.wait_still(DIALOG)
    machine.press("enter")
    machine.wait_reset()
    assert boot_order(machine) == [0, 3, 1, 2]
    machine.wait_log("Loader: BootCurrent 3,")
