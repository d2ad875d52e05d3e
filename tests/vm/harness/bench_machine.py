"""The setup benchmarks' machine: it waits at the logo for a hot key, with the driver setup_meter beside setup.

A first entry into setup, or a first showing of a page, happens once a boot; the host's load changes from second to
second, so those figures are the median of several boots, and their lowest and highest are printed beside them.
"""

import contextlib
import statistics

from tests.vm.harness import Machine
from tests.vm.harness.boot_options import set_numbers
from tests.vm.harness.meter import Meter
from tools.paths import BUILD

NO_TIMEOUT = 0xFFFF
BOOTS = 5


@contextlib.contextmanager
def at_the_logo(name):
    """Yields the machine, switched on and waiting at the logo, and its meter; switches it off afterwards."""
    machine = Machine(BUILD / "bench-machines" / name)
    set_numbers(machine, "Timeout", NO_TIMEOUT)
    meter = Meter(machine)
    try:
        machine.start()
        machine.wait_log("Waiting for a hot key")
        yield machine, meter
    finally:
        machine.stop()


def print_over_boots(name, values):
    """`name` with the median of one figure of each boot, and its lowest and highest."""
    print(f"{name} {statistics.median(values):.1f}")
    print(f"{name}_lowest {min(values):.1f}")
    print(f"{name}_highest {max(values):.1f}")
