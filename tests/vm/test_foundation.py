"""The image, the runtime and the board, seen by a probe that takes the setup driver's place."""

import struct

import pytest

from tests.vm.harness import GLOBAL

LOADER = {"EFI/BOOT/BOOTX64.EFI": b"never started"}


@pytest.fixture
def probed(machine):
    machine.add_modules("foundation_probe")
    machine.remove_drivers("setup_driver")
    return machine


def test_a_driver_starts_from_the_image_and_gets_keys_and_clicks(probed):
    probed.start()
    probed.wait_log("file 8e27b4d3-60a9-4f1c-b583-7d0c2e96a14f: .*(SUCCESS|Success): A section of my own")
    probed.wait_log("package list (?!00000000)")
    probed.wait_log("runtime one 692 1")
    probed.wait_log("digests 352441c2 baad")
    probed.wait_log("libraries 0 0 Not a PNG file")
    probed.wait_log("languages en-US(;[a-zA-Z-]+){8}$")
    probed.wait_log("host bridge 29c08086, TPM ff, MTRR 1818181818181818")
    probed.wait_log("listening, console control 1")

    for key, record in {"del": "8 0 80000000", "A": "0 41 80000000", "shift+tab": "0 9 80000002"}.items():
        probed.press(key)
        probed.wait_log(f"key {record}$")
    probed.click(1023, 7)
    probed.wait_log("button 6 at 1023,7$")
    probed.wait_log("button 0 at 1023,7$")
    probed.scroll(1)
    probed.wait_log("button 10 at")
    assert probed.screenshot().size == (1024, 768)


def right_button_reaches(machine):
    """Presses the right button, and lets it go again if the firmware has not seen it soon."""
    machine.monitor.execute("input-send-event", events=[{"type": "btn", "data": {"down": True, "button": "right"}}])
    try:
        machine.wait_log("button 1 at 512,384$", timeout=1)
        return True
    except AssertionError:
        machine.monitor.execute("input-send-event", events=[{"type": "btn", "data": {"down": False, "button": "right"}}])
        return False


def test_a_mouse_works_when_plugged_in_later_and_may_be_pulled_out(probed):
    probed.pointer = None
    probed.start()
    probed.wait_log("listening")
    probed.monitor.execute("device_add", driver="usb-mouse", id="mouse")
    probed.wait_log("Pointer: mouse connected")
    # The emulator hands a mouse the input once the firmware has first asked the device for a report, which may come a
    # moment after the mouse is connected; until then a button is lost.
    probed.wait(lambda: right_button_reaches(probed), "the mouse to be read")
    probed.button(False, "right")
    probed.wait_log("button 0 at 512,384$")
    probed.nudge(-12, 30)
    probed.button(True, "right")
    probed.wait_log("button 1 at 500,414$")

    probed.monitor.execute("device_del", id="mouse")
    probed.wait_log("button 0 at 500,414$")


def test_a_reset_and_a_crash_are_seen_from_outside(probed):
    probed.start()
    probed.wait_log("listening")
    probed.press("r")
    probed.wait_reset()
    probed.wait_log("listening")
    with pytest.raises(AssertionError, match="Invalid Opcode.* in foundation_probe: .*EchoInput"):
        probed.press("!")
        probed.wait_log("anything more")


def boot_options(machine):
    order = [number for (number,) in struct.iter_unpack("<H", machine.variables.get("BootOrder", GLOBAL))]
    options = [machine.variables.get(f"Boot{number:04X}", GLOBAL) for number in order]
    return [option[6:].decode("utf-16-le", "replace").partition("\0")[0] for option in options]


def test_the_board_keeps_an_option_for_each_bootable_device(probed):
    end_node = bytes([0x7F, 0xFF, 4, 0])
    probed.variables.set("Boot0000", GLOBAL, struct.pack("<IH", 1, 4) + "An OS\0".encode("utf-16-le") + end_node)
    probed.variables.set("BootOrder", GLOBAL, struct.pack("<H", 0))
    probed.add_stick(LOADER)
    probed.add_stick({"notes.txt": b"not bootable"})
    probed.add_disk(LOADER)
    probed.start()
    probed.wait_log("listening")
    stick, disk = "UEFI: QEMU USB HARDDRIVE, Partition 1", "UEFI: QEMU HARDDISK, Partition 1"
    assert boot_options(probed) == ["An OS", stick, disk]

    probed.sticks.clear()
    probed.restart()
    probed.wait_log("listening")
    assert boot_options(probed) == ["An OS", disk]
    assert probed.variables.get("Boot0001", GLOBAL) is None
