"""Reads what the driver setup_meter logs about each key or pointer move that setup takes, in blends."""

from dataclasses import dataclass

NAMES = "first_frame_us", "frames", "longest_frame_us", "settled_us", "pool_peak_kib", "blend_us"
FIGURES = " ".join(f"{name} (\\d+)" for name in NAMES) + "$"


@dataclass
class Input:
    first_frame: float  # Blends from the input to the end of the first pass that drew.
    frames: int  # Of the animation that followed.
    longest_frame: float
    settled: float  # Blends from the input to the end of its last frame.
    pool_peak_mib: float  # The most pool memory held since the first input, above what was held before it.
    blend_us: int


class Meter:
    """Made before the machine starts. Each figure is in the blends of the moment when it was logged."""

    def __init__(self, machine):
        self.machine = machine
        machine.add_modules("setup_meter")

    def after(self, act, kind="key"):
        """Runs `act`, which makes one input of `kind`, and returns what it cost once it has settled."""
        act()
        found = self.machine.wait_log(f"^Meter: {kind} {FIGURES}")
        first, frames, longest, settled, pool, blend = map(int, found.groups())
        return Input(first / blend, frames, longest / blend, settled / blend, pool / 1024, blend)
