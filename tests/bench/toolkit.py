"""What the toolkit's passes cost in the emulator. The driver toolkit_bench does the measuring."""

import re

from tests.vm.harness import Machine
from tools.paths import BUILD


def main():
    machine = Machine(BUILD / "journeys" / "bench.toolkit")
    machine.add_modules("toolkit_bench")
    machine.remove_drivers("setup_driver")
    try:
        machine.start()
        machine.wait_log("Bench: done")
        for name, value in re.findall(r"Bench: (\w+) ([\d.]+)$", machine.log, re.MULTILINE):
            print(f"toolkit_{name} {value}")
    finally:
        machine.stop()


if __name__ == "__main__":
    main()
