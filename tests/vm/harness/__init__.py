"""Drives the real flash image in QEMU. A journey takes the `machine` fixture; see `Machine` for what it can do."""

from tests.vm.harness.machine import Machine
from tests.vm.harness.screen import Screen
from tools.machine.variables import GLOBAL

__all__ = ["GLOBAL", "Machine", "Screen"]
