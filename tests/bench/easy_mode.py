"""What the easy mode costs in the emulator, in blends, measured inside it by the driver setup_meter."""

import statistics

from tests.vm.harness.bench_machine import BOOTS, at_the_logo, print_over_boots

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
    firsts, again, drag = [], [], []
    for boot in range(BOOTS):
        with at_the_logo("easy_mode") as (machine, meter):
            meter.after(lambda: machine.press("delete"))
            # F7 goes to the easy mode from the advanced one, and back.
            runs = [[meter.after(lambda: machine.press("f7")) for _ in range(2)] for _ in range(RUNS)]
            easy = [each for each, _ in runs]
            # The first time builds what the page shows; the others find it drawn.
            firsts.append(easy[0])
            again += easy[1:]
            if boot == 0:
                drag = drag_steps(machine, meter)
                pool = max(each.pool_peak_mib for run in runs for each in run)
    print_over_boots("easy_f7_first_time_blends", [each.first_frame for each in firsts])
    print(f"easy_f7_again_blends {statistics.median(each.first_frame for each in again):.1f}")
    # The fans turn for as long as the page is shown.
    print(f"easy_longest_frame_blends {statistics.median(each.longest_frame for each in [*firsts, *again]):.1f}")
    print(f"fan_drag_step_blends {statistics.median(each.first_frame for each in drag):.1f}")
    print(f"easy_pool_peak_mib {pool:.1f}")


if __name__ == "__main__":
    main()
