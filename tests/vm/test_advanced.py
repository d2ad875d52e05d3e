"""Setup's advanced mode on real firmware: DEL at POST, settings changed by keys or by pointer, saved or discarded."""

import re
import struct
from uuid import UUID

from tests.vm.harness.setup import enter_setup
from tools.hii import contract
from tools.machine import qemu

BOARD = contract.read()
SETUP = BOARD.setup_guid

# Bytes of "Setup" that the serial port's page changes.
SERIAL_ENABLED, SERIAL_ADDRESS = BOARD.setup_bytes.SerialPort, BOARD.setup_bytes.SerialAddress
BAUD_RATE, CONSOLE_NAME = BOARD.setup_bytes.BaudRate, BOARD.setup_bytes.ConsoleName

# Rows of the serial port's page, on a 1024 x 768 screen: the address's label, and where the fourth row stands until
# the baud rate above it is hidden.
ADDRESS_LABEL = (20, 190, 110, 16)
FOURTH_ROW = (0, 258, 830, 28)
WHITE, DISABLED = 0xFFFFFF, 0x727271
LAST_MODIFIED = (62, 722)
LIST_AREA = (258, 318, 508, 244)


def setup_bytes(machine):
    return machine.variables.get("Setup", SETUP)


def brightest(screen, area):
    return max(max(colour) for _, colour in screen.crop(area).getcolors(area[2] * area[3]))


def test_settings_change_by_keys_and_are_saved(machine):
    enter_setup(machine)
    before = setup_bytes(machine)
    # Advanced, Onboard Devices, Serial Port Configuration.
    machine.press("right", "right", "down", "down", "enter")
    machine.press("down", "down", "down", "down", "enter")
    machine.wait_still()
    machine.press("down", "down", *"2f8", "enter")
    machine.press("down", "enter", "up", "enter")
    machine.press("down", *"Lab 7", "enter")
    shown = machine.wait_still()
    machine.screenshot("changed")
    assert brightest(shown, ADDRESS_LABEL) > 0xF0 and not shown.is_blank(FOURTH_ROW)

    # Switching the port off greys its address and hides its baud rate at once.
    machine.press("up", "up", "up", "enter")
    off = machine.wait_still()
    machine.screenshot("port_off")
    assert 0x60 < brightest(off, ADDRESS_LABEL) < 0x90
    assert off.is_blank(FOURTH_ROW)

    machine.press("f10")
    machine.screenshot("pending_changes")
    machine.wait_still()
    machine.press("enter")
    machine.wait_reset()
    after = setup_bytes(machine)
    assert after[SERIAL_ENABLED] == 0 and before[SERIAL_ENABLED] == 1
    assert struct.unpack_from("<H", after, SERIAL_ADDRESS)[0] == 0x2F8
    assert struct.unpack_from("<I", after, BAUD_RATE)[0] == 57600
    assert after[CONSOLE_NAME : CONSOLE_NAME + 12] == "Lab 7".encode("utf-16-le") + bytes(2)

    # After the reset, "Last Modified" lists what was saved.
    machine.wait_log("Waiting for a hot key")
    machine.press("delete")
    machine.wait(lambda: machine.log.count("setup: page advanced") >= 2, "setup again")
    before = machine.wait_still()
    machine.click(*LAST_MODIFIED)
    machine.wait_change(before, LIST_AREA)
    machine.wait_still(LIST_AREA)
    assert machine.screenshot("last_modified").differs(before, LIST_AREA)


def test_discarding_leaves_the_store_as_it_was(machine):
    enter_setup(machine)
    before = setup_bytes(machine)
    machine.press("right", "right", "down", "down", "enter")
    machine.press("down", "down", "down", "down", "enter")
    machine.press("down", "enter")
    machine.wait_still()
    machine.press("escape", "escape", "escape")
    machine.wait_still()
    machine.screenshot("quit_question")
    machine.press("enter")
    # The start page's second button leaves setup; with nothing to boot, the boot flow opens it again.
    machine.wait_log("setup: page start")
    machine.wait_still()
    machine.press("right", "enter")
    machine.wait(lambda: machine.log.count("setup: page advanced") >= 2, "setup to be left")
    assert setup_bytes(machine) == before


# The row that has the focus when setup opens, "System Language" on the Main tab.
FIRST_ROW = (10, 434, 816, 30)


def test_tab_goes_round_the_areas_and_back_to_the_page(machine):
    first = enter_setup(machine)
    # The bottom bar, the top bar's buttons, the clock, and the page again.
    machine.press("tab", "tab", "tab")
    assert machine.wait_still(FIRST_ROW).differs(first, FIRST_ROW)
    machine.press("tab")
    assert not machine.wait_still(FIRST_ROW).differs(first, FIRST_ROW)


# The on-screen keyboard, and the centres of the keys that the journey by pointer types, within it.
KEYBOARD = (247, 592, 530, 168)
KEYS = {"2": (94, 20), "8": (310, 20), "f": (193, 84), "enter": (495, 84)}


def test_settings_change_by_pointer_and_are_saved(machine):
    enter_setup(machine)
    # The Advanced tab, Onboard Devices, Serial Port Configuration.
    for place in (369, 93), (100, 197), (125, 272):
        before = machine.screenshot()
        machine.click(*place)
        machine.wait_change(before, (0, 111, 837, 466))
        # A new tab's page slides in.
        machine.wait_still()
    machine.click(656, 235)
    machine.wait_still()
    machine.click(565, 328)  # 57600.

    machine.click(656, 199)
    machine.wait_screen(lambda screen: not screen.is_blank(KEYBOARD[:2] + (40, 40)), "the keyboard")
    machine.wait_still()
    machine.screenshot("keyboard")
    for key in "2", "f", "8", "enter":
        x, y = KEYS[key]
        machine.click(KEYBOARD[0] + x, KEYBOARD[1] + y)
    machine.click(672, 164)  # Off.
    off = machine.wait_still()
    machine.screenshot("port_off")
    assert 0x60 < brightest(off, ADDRESS_LABEL) < 0x90

    # The Exit tab's "Save Changes & Reset", and "Ok" under the list of changes.
    machine.click(741, 93)
    machine.wait_still()
    machine.click(150, 164)
    machine.wait_still()
    machine.screenshot("pending_changes")
    machine.click(563, 610)
    machine.wait_reset()
    after = setup_bytes(machine)
    assert after[SERIAL_ENABLED] == 0
    assert struct.unpack_from("<H", after, SERIAL_ADDRESS)[0] == 0x2F8
    assert struct.unpack_from("<I", after, BAUD_RATE)[0] == 57600


NETWORK_STACK = UUID("D1405D16-7AFC-4695-BB12-41459D3695A2")


INITIATOR = "iqn.2024-01.org.example:setup"
ADDRESS = bytes([10, 0, 2, 99])


def stored(machine, wanted):
    return [each.name for each in machine.variables.all() if wanted in each.data]


def leave_by_the_forms_own_save(machine, entries):
    """The driver's own "Save Changes and Exit" asks to save all and leave; with nothing to boot, the boot flow opens
    setup again, for the time after `entries`."""
    machine.press("end", "enter")
    machine.wait_still()
    machine.screenshot("save_and_exit")
    machine.press("enter")
    machine.wait(lambda: machine.log.count("setup: page advanced") > entries, "setup to be left")


def set_static_address(machine, screenshot):
    """On a card's IPv4 form: a static address, saved by the driver's own "Save Changes and Exit", then out of setup."""
    machine.press("down", "enter")
    machine.wait_still()
    machine.press("down", "down", *"10.0.2.99", "enter")
    machine.press("down", *"255.255.255.0", "enter")
    machine.press("down", *"10.0.2.2", "enter")
    machine.wait_still()
    machine.screenshot(screenshot)
    leave_by_the_forms_own_save(machine, entries=1)


def test_forms_of_other_drivers_are_set_through_our_pages(machine):
    machine.variables.set("NetworkStackVar", NETWORK_STACK, bytes([1, 1, 1, 0, 0, 0, 0, 0]))
    machine.qemu_arguments += qemu.user_network()
    enter_setup(machine)
    # The Advanced tab lists them after its own pages, in the order that their drivers published them: iSCSI is the
    # eighth from the end, IPv4 the third.
    machine.press("right", "right", "end", *["up"] * 7, "enter")
    machine.press("down", *INITIATOR, "enter")
    machine.wait_still()
    machine.screenshot("iscsi_name")
    machine.press("escape")
    machine.press("end", "up", "up", "enter")
    set_static_address(machine, "ipv4_static")

    machine.restart()
    machine.wait_log("Waiting for a hot key")
    assert stored(machine, INITIATOR.encode()) or stored(machine, INITIATOR.encode("utf-16-le"))
    assert stored(machine, ADDRESS)


FIRST_CARD, SECOND_CARD = "525400123456", "525400123457"  # QEMU gives cards MAC addresses in order.


def test_the_second_of_two_cards_keeps_its_own_settings(machine):
    machine.variables.set("NetworkStackVar", NETWORK_STACK, bytes([1, 1, 1, 0, 0, 0, 0, 0]))
    machine.qemu_arguments += qemu.user_network(cards=2)
    enter_setup(machine)
    # Each card lists its VLAN, IPv4, IPv6 and HTTP boot forms; the second card's IPv4 is the third from the end.
    machine.press("right", "right", "end", "up", "up")
    machine.wait_still()
    machine.screenshot("second_card_listed")
    machine.press("enter")
    set_static_address(machine, "second_card_static")
    machine.stop()

    holders = stored(machine, ADDRESS)
    assert holders and all(SECOND_CARD in name for name in holders), holders
    assert not any(FIRST_CARD in name for name in holders)


IP6_CONFIG = UUID("937FE521-95AE-4D1A-8929-48BCD90AD31A")
BIOS_EVENT_LOG = ("BiosEventLog", UUID("4034591C-48EA-4CDC-864F-E7CB61CFD0F2"))
# How the platform's IPv6 driver keeps an interface's settings: a variable named by the card's MAC address, whose records
# (offset, size and kind, after an eight-byte header that ends with their count) point at the values behind them.
IP6_RECORD = struct.Struct("<H2xII")
DAD_TRANSMITS, POLICY = 3, 2
DAD_CHANGE = "DAD Transmit Count [1]->[3]"


def ip6_settings(machine):
    stored = machine.variables.get("525400123456", IP6_CONFIG)
    (count,) = struct.unpack_from("<H", stored, 6)
    records = (IP6_RECORD.unpack_from(stored, 8 + i * IP6_RECORD.size) for i in range(count))
    return {kind: int.from_bytes(stored[offset : offset + size], "little") for offset, size, kind in records}


def open_ip6_form_and_set_dad(machine, count):
    """Advanced, IPv6 Network Configuration (the second from the end), the interface's form, DAD Transmit Count."""
    machine.press("right", "right", "end", "up", "enter")
    # The driver fills its pages in once they are open, and a key pressed before that may land on another row.
    machine.wait_still(looks=12)
    machine.press("down", "enter")
    machine.wait_still(looks=12)
    machine.press("down", "down")
    machine.wait_still()
    machine.press("backspace", str(count), "enter")
    machine.wait_still()


def test_another_drivers_form_is_saved_by_f10_and_by_its_own_save(machine):
    machine.variables.set("NetworkStackVar", NETWORK_STACK, bytes([1, 1, 1, 0, 0, 0, 0, 0]))
    machine.qemu_arguments += qemu.user_network()
    enter_setup(machine)
    before = ip6_settings(machine)
    assert before[DAD_TRANSMITS] == 1

    # F10 lists the change and has Config Routing hand the driver its storage. The driver keeps nothing that reaches it
    # so (the platform's own form browser fares no better); it takes its settings from its own "Save Changes and Exit".
    open_ip6_form_and_set_dad(machine, 3)
    machine.press("f10")
    machine.wait_still()
    machine.screenshot("pending_changes")
    machine.press("enter")
    machine.wait_reset()
    log = machine.variables.get(*BIOS_EVENT_LOG).decode("utf-16-le").split("\0")
    assert DAD_CHANGE in log
    assert not re.search(r"Saving .* failed", machine.log)
    assert ip6_settings(machine) == before

    # The form's own save reads the form's storage as the user left it, and stores what was typed and nothing else.
    machine.wait_log("Waiting for a hot key")
    machine.press("delete")
    machine.wait_log("setup: page advanced")
    machine.wait_still()
    open_ip6_form_and_set_dad(machine, 3)
    leave_by_the_forms_own_save(machine, entries=2)
    machine.restart()
    machine.wait_log("Waiting for a hot key")
    assert ip6_settings(machine) == {**before, DAD_TRANSMITS: 3}


# On the RAM disk form, the row below "Created RAM disk list:", where the first RAM disk is listed.
FIRST_RAM_DISK_ROW = (10, 348, 816, 30)


def test_a_ram_disk_is_made_from_a_file_picked_on_the_stick(machine):
    machine.add_stick(files={"disk.img": bytes(range(256)) * 1024})
    enter_setup(machine)
    # The RAM disk form is the last but one of the Advanced tab.
    machine.press("right", "right", "end", "up", "enter")
    before = machine.wait_still()
    assert before.is_blank(FIRST_RAM_DISK_ROW)
    # "Create from file" opens the platform's file picker as a page of setup: the stick, then its file.
    machine.press("down", "down", "down", "enter")
    machine.wait_still()
    machine.screenshot("picker_volumes")
    machine.press("down", "enter")
    machine.wait_still()
    machine.screenshot("picker_files")
    machine.press("down", "down", "down", "enter")
    after = machine.wait_still()
    machine.screenshot("ram_disk_made")
    assert not after.is_blank(FIRST_RAM_DISK_ROW)
