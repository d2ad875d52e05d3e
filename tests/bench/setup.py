"""What the advanced mode costs in the emulator, in blends (one full-screen blend is 10 ms there).

The times are seen from outside, as the first change of the screen after a key. What a screen dump takes is measured
and taken off, so what remains is close to the firmware's own time.
"""

import statistics
import time

from tests.vm.harness import Machine
from tests.vm.harness.boot_options import set_numbers
from tools.paths import BUILD

BLEND_SECONDS = 0.010
NO_TIMEOUT = 0xFFFF
RUNS = 5
PAGE_AREA = (0, 111, 837, 466)
TIMEOUT_SECONDS = 10


def blends(seconds):
    return seconds / BLEND_SECONDS


def screen_dump_seconds(machine):
    runs = []
    for _ in range(RUNS):
        started = time.monotonic()
        machine.screenshot()
        runs.append(time.monotonic() - started)
    return statistics.median(runs)


def until_change(machine, key, area=None):
    before = machine.screenshot()
    started = time.monotonic()
    machine.press(key, paced=False)
    # Screen after screen, without the harness's pause between looks.
    while not machine.screenshot().differs(before, area):
        if time.monotonic() - started > TIMEOUT_SECONDS:
            raise TimeoutError(f"the screen did not change after {key}")
    elapsed = time.monotonic() - started
    machine.wait_still()
    return elapsed


def main():
    machine = Machine(BUILD / "journeys" / "bench.setup")
    set_numbers(machine, "Timeout", NO_TIMEOUT)
    try:
        machine.start()
        machine.wait_log("Waiting for a hot key")
        logo = machine.screenshot()
        started = time.monotonic()
        machine.press("delete", paced=False)
        machine.wait_screen(lambda screen: screen.differs(logo, (0, 0, 1024, 75)), "the first frame of setup")
        print(f"setup_entry_blends {blends(time.monotonic() - started):.0f}")
        machine.wait_still()

        dump = screen_dump_seconds(machine)
        print(f"setup_screen_dump_blends {blends(dump):.1f}")
        focus = [until_change(machine, key, PAGE_AREA) for key in ["down", "up"] * RUNS]
        print(f"setup_focus_key_blends {blends(max(statistics.median(focus) - dump, 0)):.1f}")
        tabs = [until_change(machine, key, PAGE_AREA) for key in ["right", "left"] * RUNS]
        print(f"setup_tab_change_blends {blends(max(statistics.median(tabs) - dump, 0)):.1f}")
    finally:
        machine.stop()


if __name__ == "__main__":
    main()
