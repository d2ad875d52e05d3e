"""What the advanced mode costs in the emulator, in blends, measured inside it by the driver setup_meter."""

import statistics

from tests.vm.harness import Machine
from tests.vm.harness.boot_options import set_numbers
from tests.vm.harness.meter import Meter
from tools.paths import BUILD

NO_TIMEOUT = 0xFFFF
RUNS = 5


def main():
    machine = Machine(BUILD / "bench-machines" / "advanced_mode")
    set_numbers(machine, "Timeout", NO_TIMEOUT)
    meter = Meter(machine)
    try:
        machine.start()
        machine.wait_log("Waiting for a hot key")
        entry = meter.after(lambda: machine.press("delete"))
        focus = [meter.after(lambda key=key: machine.press(key)) for key in ["down", "up"] * RUNS]
        tabs = [meter.after(lambda key=key: machine.press(key)) for key in ["right", "left"] * RUNS]
    finally:
        machine.stop()
    print(f"advanced_blend_us {entry.blend_us}")
    print(f"advanced_entry_first_frame_blends {entry.first_frame:.1f}")
    print(f"advanced_entry_settled_blends {entry.settled:.1f}")
    print(f"advanced_focus_key_blends {statistics.median(each.first_frame for each in focus):.1f}")
    print(f"advanced_tab_change_first_frame_blends {statistics.median(each.first_frame for each in tabs):.1f}")
    print(f"advanced_tab_change_animation_frame_blends {statistics.median(each.longest_frame for each in tabs):.1f}")
    print(f"advanced_tab_change_animation_frames {max(each.frames for each in tabs)}")
    print(f"advanced_pool_peak_mib {max(each.pool_peak_mib for each in [entry, *focus, *tabs]):.1f}")


if __name__ == "__main__":
    main()
