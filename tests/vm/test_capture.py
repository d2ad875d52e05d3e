"""The screen capture on real firmware: F12 leaves a picture of the screen on the USB stick, and no other drive."""

import re

from tests.vm.harness.boot_options import set_numbers

NO_TIMEOUT = 0xFFFF
PICTURE_SIZE = 54 + 4 * 1024 * 768


def test_f12_saves_the_screen_on_the_stick(machine):
    set_numbers(machine, "Timeout", NO_TIMEOUT)
    machine.add_disk()
    stick = machine.add_stick()
    machine.start()
    machine.wait_log("Waiting for a hot key")
    machine.press("delete")
    machine.wait_log("setup: page advanced")
    machine.wait_still()
    machine.press("f12")
    machine.wait_still()
    # The list holds the stick alone.
    machine.screenshot("drives")
    machine.press("enter")
    machine.wait_log(r"capture: saved fs\d+:\\(\d{12})\.BMP")
    machine.wait_still()
    machine.screenshot("saved")
    machine.stop()
    name = re.search(r"capture: saved fs\d+:\\(\d{12})\.BMP", machine.log).group(1)
    picture = stick.read(f"{name}.BMP")
    assert len(picture) == PICTURE_SIZE and picture[:2] == b"BM"
