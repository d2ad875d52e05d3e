"""What the advanced mode costs in the emulator, in blends, measured inside it by the driver setup_meter."""

import statistics

from tests.vm.harness.bench_machine import BOOTS, at_the_logo, print_over_boots

RUNS = 5


def main():
    entries = []
    for boot in range(BOOTS):
        with at_the_logo("advanced_mode") as (machine, meter):
            entries.append(meter.after(lambda: machine.press("delete")))
            if boot == 0:
                focus = [meter.after(lambda key=key: machine.press(key)) for key in ["down", "up"] * RUNS]
                tabs = [meter.after(lambda key=key: machine.press(key)) for key in ["right", "left"] * RUNS]
    print(f"advanced_blend_us {statistics.median(each.blend_us for each in entries)}")
    print_over_boots("advanced_entry_first_frame_blends", [each.first_frame for each in entries])
    print(f"advanced_entry_settled_blends {statistics.median(each.settled for each in entries):.1f}")
    print(f"advanced_focus_key_blends {statistics.median(each.first_frame for each in focus):.1f}")
    print(f"advanced_tab_change_first_frame_blends {statistics.median(each.first_frame for each in tabs):.1f}")
    print(f"advanced_tab_change_animation_frame_blends {statistics.median(each.longest_frame for each in tabs):.1f}")
    print(f"advanced_tab_change_animation_frames {max(each.frames for each in tabs)}")
    print(f"advanced_pool_peak_mib {max(each.pool_peak_mib for each in [*entries, *focus, *tabs]):.1f}")


if __name__ == "__main__":
    main()
