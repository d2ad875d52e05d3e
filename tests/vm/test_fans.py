"""The fan control page on real firmware: a curve is dragged, applied and saved, and the fans are calibrated."""

import re
from uuid import UUID

from tests.vm.harness.boot_options import set_numbers

NO_TIMEOUT = 0xFFFF
SETUP = UUID("EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9")
CALIBRATION = UUID("948343AC-A700-4FAB-91C1-AC27C16A0CC3")

# On a 1024 x 768 screen.
MANUAL = 661, 582
APPLY = 688, 676
OPTIMIZE_ALL = 197, 256
CPU_FAN_MIDDLE_POINT = 558, 352
EDITOR = (325, 244, 515, 266)
SETTLED = re.compile(r"Fans: latched; at 50 degrees they settle at (\d+), (\d+) and (\d+) RPM")


def enter_fan_page(machine):
    machine.wait_log("Waiting for a hot key")
    machine.press("delete")
    machine.wait_log("setup: page advanced")
    machine.wait_still()
    machine.press("f6")
    machine.wait_log("setup: page fans")
    machine.move(10, 750)
    return machine.wait_still(EDITOR)


def settled_cpu_fan(machine):
    return int(SETTLED.findall(machine.log)[-1][0])


def test_a_dragged_curve_is_applied_and_kept(machine):
    set_numbers(machine, "Timeout", NO_TIMEOUT)
    machine.start()
    enter_fan_page(machine)
    machine.click(*MANUAL)
    machine.wait_still(EDITOR)
    machine.wait_log(SETTLED.pattern)
    before = settled_cpu_fan(machine)

    # Lower in the middle: the controller takes a curve that gets steeper, and straightens one that flattens.
    x, y = CPU_FAN_MIDDLE_POINT
    machine.drag((x, y), (x, y + 50))
    machine.wait_still(EDITOR)
    machine.screenshot("dragged")
    latched = machine.log.count("Fans: latched")
    machine.click(*APPLY)
    machine.wait(lambda: machine.log.count("Fans: latched") > latched, "the curve to be latched")
    assert settled_cpu_fan(machine) < before, "a curve that rises later runs the fan slower"

    machine.press("escape")
    machine.wait_still()
    machine.press("f6")
    machine.move(10, 750)
    applied = machine.wait_still(EDITOR)
    machine.press("escape")
    machine.wait_still()
    machine.press("f10")
    machine.wait_log("setup: page pending changes")
    machine.wait_still()
    machine.press("enter")
    machine.wait_reset()

    again = enter_fan_page(machine)
    machine.screenshot("after_reboot")
    assert not again.differs(applied, EDITOR)


def test_optimize_all_calibrates_the_fans(machine):
    set_numbers(machine, "Timeout", NO_TIMEOUT)
    machine.start()
    enter_fan_page(machine)
    assert machine.variables.get("FanCalibrateData", CALIBRATION) is None
    machine.click(*OPTIMIZE_ALL)
    machine.wait_log("Fans: calibrated: EFI_SUCCESS")
    machine.wait_still(EDITOR)
    machine.screenshot("calibrated")
    least = machine.variables.get("FanCalibrateData", CALIBRATION)
    assert least is not None and all(0 < percent < 60 for percent in least)
