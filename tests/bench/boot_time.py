"""Power-on to a boot loader on a USB stick with no timeout, against the platform's unchanged image."""

import shutil
import time

from tests.vm.harness import Machine
from tests.vm.harness.boot_options import set_numbers
from tools.paths import BUILD, CODE_IMAGE, PLATFORM_CODE

RUNS = 5


def prepare(name, image):
    machine = Machine(BUILD / "bench-machines" / name)
    shutil.copyfile(image, machine.flash)
    machine.add_stick(boots="report_start")
    set_numbers(machine, "Timeout", 0)
    return machine


def seconds_to_loader(machine):
    started = time.monotonic()
    machine.start()
    try:
        machine.wait(lambda: "The loader is running" in machine.serial or "Loader:" in machine.log, "the loader")
        return time.monotonic() - started
    finally:
        machine.stop()


def main():
    machines = prepare("ours", CODE_IMAGE), prepare("platform", PLATFORM_CODE)
    # In turns, so that both meet the same load; the fastest run is the least disturbed, and never the very first boot.
    runs = [[seconds_to_loader(machine) for machine in machines] for _ in range(RUNS)]
    ours, platform = map(min, zip(*runs))
    print(f"boot_seconds {ours:.2f}")
    print(f"boot_seconds_unchanged_platform {platform:.2f}")
    print(f"boot_ratio {ours / platform:.2f}")


if __name__ == "__main__":
    main()
