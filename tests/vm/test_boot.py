"""From power-on to an operating system: the POST screen, its keys, and the boot options."""

import io
import struct
import unicodedata

import pytest
from PIL import Image, ImageChops

from tests.vm.harness import GLOBAL, linux
from tests.vm.harness.boot_options import add_key, add_option, boot_order, file_path, set_numbers
from tools.hii.translations import read_translations
from tools.paths import BUILD, MODULES, ROOT

LOGO = BUILD / "firmware" / "board" / "logos" / "boot_logo.bmp"
LOGO_AREA = (307, 168, 409, 250)
PROMPT_AREA = (316, 689, 392, 19)
SIGN_ON_AREA = (112, 165, 640, 57)
PROMPT_GREY, ACCENT = 0x989898, 0x1CECFE
NO_TIMEOUT = 0xFFFF
SCAN_F3, SCAN_F4 = 0x0D, 0x0E
CELL_WIDTH, CELL_HEIGHT = 8, 19


def is_logo(image):
    logo = Image.open(LOGO)
    return image.size == logo.size and ImageChops.difference(image.convert("RGB"), logo).getbbox() is None


def read_memory(machine, address, size):
    dump = machine.folder / "memory.bin"
    machine.monitor.execute("pmemsave", val=address, size=size, filename=str(dump))
    return dump.read_bytes()


@pytest.fixture
def loader(machine):
    """The path of a loader that reports how it was started. It is not the stick's default one, so it gets no option."""
    stick = machine.add_stick({"loader.efi": (MODULES / "report_start.efi").read_bytes()})
    set_numbers(machine, "Timeout", 0)
    return file_path(stick, "loader.efi")


def test_the_logo_gives_way_to_the_text_screen_on_tab(machine):
    machine.add_stick(boots="report_start")
    set_numbers(machine, "Timeout", NO_TIMEOUT)
    machine.start()
    machine.wait_log("Waiting for a hot key")
    screen = machine.screenshot("logo")
    assert is_logo(screen.crop(LOGO_AREA))
    assert screen.count(PROMPT_GREY, PROMPT_AREA) > 500

    machine.press("tab")
    machine.wait_log("POST screen: text")
    screen = machine.screenshot("text")
    assert screen.is_blank(PROMPT_AREA) and screen.count(ACCENT) > 500
    assert screen.count(0xFFFFFF, SIGN_ON_AREA) > 500, "the board's sign-on lines are missing"


def test_a_large_monitor_keeps_its_own_mode(machine):
    machine.screen_size = (1920, 1080)
    set_numbers(machine, "Timeout", NO_TIMEOUT)
    machine.start()
    machine.wait_log("Waiting for a hot key")
    screen = machine.screenshot("logo")
    assert screen.size == machine.screen_size and not screen.is_blank((607, 196, 706, 432))


def test_a_new_machine_boots_its_stick_when_left_alone(machine):
    machine.add_stick(boots="report_start")
    machine.start()
    machine.wait_log(r"Booting Boot0000: UEFI: .* \(64MB\)")
    machine.wait_log("Loader: BootCurrent 0, options ''")
    assert machine.variables.get("Timeout", GLOBAL) == b"\3\0"


def test_linux_starts_and_finds_the_logo(machine):
    stick = machine.add_stick({"vmlinuz.efi": linux.kernel().read_bytes()})
    add_option(machine, 1, "Debian", file_path(stick, "vmlinuz.efi"), "console=ttyS0")
    machine.start()
    address = machine.wait_serial(r"ACPI: BGRT 0x(\w+) 000038 \(v01 TORVIK O R V +01072009 ORV +00010013\)")[1]
    machine.wait_serial("EFI v2.70 by VORN")
    machine.wait_serial("Unable to mount root fs")
    assert "Ignoring BGRT" not in machine.serial

    table = read_memory(machine, int(address, 16), 56)
    image, x, y = struct.unpack_from("<QII", table, 40)
    assert sum(table) % 256 == 0 and (x, y) == LOGO_AREA[:2]
    assert is_logo(Image.open(io.BytesIO(read_memory(machine, image, LOGO.stat().st_size))))


def test_options_are_tried_in_order_and_boot_next_only_once(machine, loader):
    add_option(machine, 1, "First", loader, "root=one")
    add_option(machine, 2, "Gone", file_path(machine.sticks[0], "gone.efi"))
    add_option(machine, 3, "Once", loader, "return")
    set_numbers(machine, "BootOrder", 2, 1)
    set_numbers(machine, "BootNext", 3)
    machine.start()
    machine.wait_log("Loader: BootCurrent 3, options 'return'")
    machine.wait_log("Boot0002 ended: EFI_NOT_FOUND")
    machine.wait_log("Loader: BootCurrent 1, options 'root=one'")
    assert boot_order(machine) == [2, 1, 3]

    machine.restart()
    assert machine.wait_log(r"Loader: BootCurrent (\d)")[1] == "1"


def test_a_hot_key_boots_its_option_unless_that_has_changed(machine, loader):
    add_key(machine, 0, SCAN_F3, 1, add_option(machine, 1, "Changed", loader) + b"!")
    add_key(machine, 1, SCAN_F4, 2, add_option(machine, 2, "Rescue", loader, "rescue"))
    set_numbers(machine, "Timeout", NO_TIMEOUT)
    machine.start()
    machine.wait_log("Waiting for a hot key")
    machine.press("f3", "f4")
    assert machine.wait_log("Loader: (.*)")[1] == "BootCurrent 2, options 'rescue'"


def test_the_operating_system_can_ask_for_setup(machine, loader):
    add_option(machine, 1, "First", loader)
    machine.variables.set("OsIndications", GLOBAL, struct.pack("<Q", 0x41))
    machine.start()
    assert machine.wait_log("Entering setup|Booting")[0] == "Entering setup"
    assert machine.variables.get("OsIndications", GLOBAL) == struct.pack("<Q", 0x40)


def test_malformed_options_are_passed_over(machine, loader):
    add_option(machine, 1, "First", loader)
    add_option(machine, 4, "Endless", b"\x04\x04\0\0" + loader)
    machine.variables.set("Boot0005", GLOBAL, b"\1\0\0")
    set_numbers(machine, "BootOrder", 1, 1, 9)
    machine.start()
    machine.wait_log("Loader: BootCurrent 1")
    assert boot_order(machine) == [1]


@pytest.mark.parametrize("language", ["ru-RU", "ja-JP"])
def test_the_console_draws_every_character_of_a_translated_message(machine, language):
    translations = read_translations(ROOT / "assets" / "strings" / f"{language}.po")
    message = next(text for english, text in translations.items() if english.context == "NoBootOption")
    # Without a pointer there is no graphical setup, and the boot manager tells on the console that nothing boots.
    machine.remove_drivers("board_pointer")
    set_numbers(machine, "Timeout", 0)
    machine.variables.set("PlatformLang", GLOBAL, language.encode() + b"\0")
    machine.start()
    machine.wait_log("Nothing to boot")
    machine.wait_screen(lambda screen: not screen.is_blank(), "the console's message")
    # A busy host may catch the console while it is still being cleared and written.
    screen = machine.wait_still()
    machine.screenshot(language)
    left, top, _, _ = screen.image.getbbox()
    x = left // CELL_WIDTH * CELL_WIDTH
    for character in message.split("\r")[0]:
        cells = 2 if unicodedata.east_asian_width(character) in "WF" else 1
        if character != " ":
            assert not screen.is_blank((x, top, cells * CELL_WIDTH, CELL_HEIGHT - 3)), f"{character!r} is blank"
        x += cells * CELL_WIDTH


def test_with_nothing_to_boot_it_ends_in_setup(machine):
    set_numbers(machine, "Timeout", 0)
    machine.start()
    machine.wait_log("Entering setup")
    machine.wait_log("setup: page advanced")
    screen = machine.wait_still()
    machine.screenshot("setup")
    assert screen.count(ACCENT) > 500, "the advanced mode is on the screen"
    assert "Nothing to boot" not in machine.log
