"""What the easy mode costs in the emulator, in blends, measured inside it by the driver setup_meter."""

import statistics

from tests.vm.harness import Machine
from tests.vm.harness.boot_options import set_numbers
from tests.vm.harness.meter import Meter
from tools.paths import BUILD

NO_TIMEOUT = 0xFFFF
RUNS = 3
# On the fan page, as the journey test_fans has them.
MANUAL = 661, 582
CPU_FAN_MIDDLE_POINT = 558, 352
DRAG_STEP = 6


def drag_steps(machine, meter):
    """From the advanced mode: a fan point of the fan page is held and moved down, a few pixels a step."""
    machine.press("f6")
    machine.wait_log("setup: page fans")
    meter.after(lambda: machine.move(*MANUAL), "pointer")
    machine.click(*MANUAL)
    x, y = CPU_FAN_MIDDLE_POINT
    meter.after(lambda: machine.move(x, y), "pointer")
    machine.button(True)
    steps = [meter.after(lambda step=step: machine.move(x, y + step * DRAG_STEP), "pointer") for step in range(1, 6)]
    machine.button(False)
    machine.screenshot("dragged")
    return steps


def main():
    machine = Machine(BUILD / "bench-machines" / "easy_mode")
    set_numbers(machine, "Timeout", NO_TIMEOUT)
    meter = Meter(machine)
    try:
        machine.start()
        machine.wait_log("Waiting for a hot key")
        meter.after(lambda: machine.press("delete"))
        # F7 goes to the easy mode from the advanced one, and back.
        runs = [[meter.after(lambda: machine.press("f7")) for _ in range(2)] for _ in range(RUNS)]
        drag = drag_steps(machine, meter)
    finally:
        machine.stop()
    entries = [easy for easy, _ in runs]
    # The first time builds what the page shows; the others find it drawn.
    print(f"easy_f7_first_time_blends {entries[0].first_frame:.1f}")
    print(f"easy_f7_again_blends {statistics.median(each.first_frame for each in entries[1:]):.1f}")
    # The fans turn for as long as the page is shown.
    print(f"easy_longest_frame_blends {statistics.median(each.longest_frame for each in entries):.1f}")
    print(f"fan_drag_step_blends {statistics.median(each.first_frame for each in drag):.1f}")
    print(f"easy_pool_peak_mib {max(each.pool_peak_mib for run in runs for each in run):.1f}")


if __name__ == "__main__":
    main()
