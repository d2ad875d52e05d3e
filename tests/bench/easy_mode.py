"""What the easy mode costs in the emulator, in blends, measured inside it by the driver setup_meter."""

import statistics

from tests.vm.harness import Machine
from tests.vm.harness.boot_options import set_numbers
from tests.vm.harness.meter import Meter
from tools.paths import BUILD

NO_TIMEOUT = 0xFFFF
RUNS = 3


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
    finally:
        machine.stop()
    entries = [easy for easy, _ in runs]
    # The first time builds what the page shows; the others find it drawn.
    print(f"easy_f7_first_time_blends {entries[0].first_frame:.1f}")
    print(f"easy_f7_again_blends {statistics.median(each.first_frame for each in entries[1:]):.1f}")
    # The fans turn for as long as the page is shown.
    print(f"easy_longest_frame_blends {statistics.median(each.longest_frame for each in entries):.1f}")
    print(f"easy_pool_peak_mib {max(each.pool_peak_mib for run in runs for each in run):.1f}")


if __name__ == "__main__":
    main()
