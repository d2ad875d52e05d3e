"""Reads what the driver setup_meter logs about each key or pointer move that setup takes, in blends."""

import re
from dataclasses import dataclass

BLEND = re.compile(r"^Meter: blend_us (\d+)$", re.MULTILINE)
FIGURES = "first_frame_us (\\d+) frames (\\d+) longest_frame_us (\\d+) settled_us (\\d+) pool_peak_kib (\\d+)$"


@dataclass
class Input:
    first_frame: float  # Blends from the input to the end of the first pass that drew.
    frames: int  # Of the animation that followed.
    longest_frame: float
    settled: float  # Blends from the input to the end of its last frame.
    pool_peak_mib: float  # The most pool memory held since the first input, above what was held before it.


class Meter:
    """machine.start() comes after Meter(machine), and the first input after start()."""

    def __init__(self, machine):
        self.machine = machine
        self.blend_us = None
        machine.add_modules("setup_meter")

    def start(self):
        self.machine.start()
        self.blend_us = int(self.machine.wait_log(BLEND.pattern)[1])

    def after(self, act, kind="key"):
        """Runs `act`, which makes one input of `kind`, and returns what it cost once it has settled."""
        act()
        found = self.machine.wait_log(f"^Meter: {kind} {FIGURES}")
        first, frames, longest, settled, pool = map(int, found.groups())
        return Input(self._blends(first), frames, self._blends(longest), self._blends(settled), pool / 1024)

    def _blends(self, microseconds):
        return microseconds / self.blend_us
