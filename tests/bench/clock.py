"""How well setup's clock keeps time while the host is busy, seen from outside.

The main page's "System Time" shows the real-time clock, which the emulator takes from the host, and setup reads it
again at every second of its own clock. Each change of the row is therefore one second of setup's clock, as long as that
runs no faster than the host's; the two clocks are compared over about 20 s of the host's time. Ten boots, with every
core of the host kept busy meanwhile; the worst ratio of the ten is printed, beside the median.
"""

import multiprocessing
import statistics
import sys
import time

from tests.vm.harness import Machine
from tests.vm.harness.boot_options import set_numbers
from tests.vm.harness.setup import NO_TIMEOUT
from tools.paths import BUILD

BOOTS = 10
WINDOW_SECONDS = 20
VALUE = (530, 508, 120, 22)  # The System Time row's value, on the main page.
SILENCE_SECONDS = 120  # A row that has not changed for this long has stopped.
LOAD_LIMIT_SECONDS = 30 * 60  # The load stops by itself, should the bench be killed.


def _spin(deadline):
    while time.monotonic() < deadline:
        pass


def _setup_seconds_per_second(machine):
    """Each change is dated half way between the look that found it and the one before. The rate is the slope of a line
    through all of them, so that neither a late look nor a late pass of setup's loop at either end weighs much."""
    set_numbers(machine, "Timeout", NO_TIMEOUT)
    machine.start()
    machine.wait_log("Waiting for a hot key")
    machine.press("delete")
    machine.wait_log("setup: page advanced")
    before, looked = machine.screenshot(), time.monotonic()
    changes = []
    while not changes or changes[-1] - changes[0] < WINDOW_SECONDS:
        screen = machine.screenshot()
        now = time.monotonic()
        if screen.differs(before, VALUE):
            changes.append((looked + now) / 2)
            before = screen
        assert not changes or now - changes[-1] < SILENCE_SECONDS, "the System Time row stopped changing"
        looked = now
    seconds_per_change = statistics.linear_regression(range(len(changes)), changes).slope
    return 1 / seconds_per_change


def main():
    deadline = time.monotonic() + LOAD_LIMIT_SECONDS
    load = [multiprocessing.Process(target=_spin, args=(deadline,), daemon=True) for _ in range(multiprocessing.cpu_count())]
    for worker in load:
        worker.start()
    ratios = []
    try:
        for boot in range(BOOTS):
            machine = Machine(BUILD / "bench-machines" / f"clock{boot}")
            try:
                ratios.append(_setup_seconds_per_second(machine))
            finally:
                machine.stop()
            print(f"boot {boot}: {ratios[-1]:.3f} of the host's seconds", file=sys.stderr)
    finally:
        for worker in load:
            worker.terminate()
            worker.join()
    worst = max(ratios, key=lambda ratio: abs(ratio - 1))
    print(f"clock_ratio_worst {worst:.3f}")
    print(f"clock_ratio_median {statistics.median(ratios):.3f}")


if __name__ == "__main__":
    main()
