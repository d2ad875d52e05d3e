"""The internet update in the real firmware, against real DHCP, DNS and HTTP servers.

The first journey goes through setup's pages, over a card that brings its driver in its option ROM. In the others a boot loader on the stick stands in for the update page,
so that each case of the clients is quick to reach: it connects, reads the index, downloads the newest archive and
leaves its file on the stick, logging each step.
"""

import time

import pytest

from tests.vm.harness import GLOBAL
from tests.vm.harness.cable_network import GATEWAY, NETMASK, RESOLVER, SPARE_ADDRESS, CableNetwork
from tests.vm.test_flash import NEW_VERSION, NO_TIMEOUT, UPDATE, enter_setup, image_of, restarted

PROBE = "3C0B5E7A-94D1-4F26-8A3B-61E07C52D9F4"
NETWORK_STACK = "D1405D16-7AFC-4695-BB12-41459D3695A2"
FLASH_REQUEST = "96569704-FCF8-4D11-9972-95C0E1FF65B7"
RUNTIME_REQUEST = 0x7  # Non-volatile, with boot-service and run-time access.
IMAGE = bytes(range(256)) * 4096 + b"the end"
# Seconds from power-on to a failure: the start, DHCP and at most one idle limit of the download.
BOUND = 90


@pytest.fixture
def cable(machine):
    network = CableNetwork(machine)
    yield network
    network.stop()


def probe(machine, setting):
    machine.variables.set("NetworkStackVar", NETWORK_STACK, bytes([1, 0, 0, 0, 0, 0, 0, 0]))
    machine.variables.set("NetworkProbe", PROBE, setting.encode())
    return machine.add_stick(boots="network_probe")


def outcome(machine):
    return machine.wait_log(r"Probe: done, (.*)")[1]


def publish_three(site, **options):
    for version in (1500, 1700, 1650):
        site.publish(version, IMAGE if version == 1700 else b"older", **options)


# The update method's second choice, which acts on its second press.
VIA_INTERNET = (631, 398)
INDEX_PATH = "/pub/VORN/mb/idx/DO4/private/ORLAN-K7-BOARD.idx"


def test_setup_switches_the_network_on_and_flashes_the_newest_file(machine, cable):
    """Over QEMU's e1000, which the platform has no driver for: the driver in the card's own option ROM drives it."""
    update = UPDATE.read_bytes()
    for version in (1500, 1700, 1650):
        cable.site.publish(version, update if version == 1700 else b"older")
    cable.start(model="e1000", option_rom=True)
    stick = machine.add_stick()
    machine.variables.set("Timeout", GLOBAL, NO_TIMEOUT)
    # As the operating system leaves its request for the flash utility: with run-time access.
    machine.variables.set("EnterJoloUpdate", FLASH_REQUEST, b"\0", attributes=RUNTIME_REQUEST)
    machine.start()
    machine.wait_log("Waiting for a hot key")
    enter_setup(machine)
    machine.press("right", "right", "right", "right", "right")
    machine.wait_still()
    machine.press("enter")
    machine.wait_log("setup: page update method")

    # The stack is off: Yes switches it on and restarts, and the utility opens again by itself.
    machine.click(*VIA_INTERNET)
    machine.click(*VIA_INTERNET)
    machine.wait_log("setup: page message box")
    machine.wait_still()
    machine.screenshot("network_question")
    machine.press("enter")
    machine.wait_reset()
    machine.wait_log("setup: page flash")
    machine.wait_log("setup: page update method")
    assert machine.variables.get("NetworkStackVar", NETWORK_STACK)[0] == 1
    machine.wait(lambda: machine.variables.get("EnterJoloUpdate", FLASH_REQUEST) == b"\0", "the request to be done")
    *_, request = (each for each in machine.variables.all() if each.name == "EnterJoloUpdate")
    assert request.attributes == RUNTIME_REQUEST
    machine.wait_still()

    machine.click(*VIA_INTERNET)
    machine.click(*VIA_INTERNET)
    machine.wait_log("setup: page internet update")
    machine.wait_still()
    machine.screenshot("connection_type")
    machine.press("enter", "enter")
    machine.wait_log("Internet update: latest BIOS file BOARD-1700.zip")
    machine.wait_still()
    machine.screenshot("newest_file")
    machine.press("enter")
    machine.wait_log("setup: page message box")
    machine.wait_still()
    machine.screenshot("question")
    machine.press("enter")
    machine.wait_log("flash: 1 of [0-9]+ written")
    machine.screenshot("progress")
    machine.wait_reset()
    restarted(machine)

    answered = [path for _, path, status in cable.requests if status == 200]
    assert answered == [INDEX_PATH, "/pub/files/BOARD-1700.zip"]
    assert machine.flash.read_bytes() == image_of(update)
    assert machine.log.count(f"Flash driver: started in release {NEW_VERSION}") == 1
    machine.stop()
    assert stick.read("BOARD-1700.CAP") == update


def test_a_download_that_the_board_refuses_leaves_the_sticks_file_of_that_name(machine, cable):
    cable.site.publish(1700, bytes(5000))
    cable.start()
    own = b"the user's own file"
    stick = machine.add_stick({"BOARD-1700.CAP": own})
    machine.variables.set("NetworkStackVar", NETWORK_STACK, bytes([1, 0, 0, 0, 0, 0, 0, 0]))
    machine.variables.set("Timeout", GLOBAL, NO_TIMEOUT)
    machine.start()
    machine.wait_log("Waiting for a hot key")
    enter_setup(machine)
    flash = machine.flash.read_bytes()
    machine.press("right", "right", "right", "right", "right")
    machine.wait_still()
    machine.press("enter")
    machine.wait_log("setup: page update method")
    machine.click(*VIA_INTERNET)
    machine.click(*VIA_INTERNET)
    machine.wait_log("setup: page internet update")
    machine.wait_still()
    machine.press("enter", "enter")
    machine.wait_log("Internet update: latest BIOS file BOARD-1700.zip")
    machine.wait_still()
    machine.press("enter")

    machine.wait_log("flash: Selected file is not a UEFI BIOS!")
    machine.wait_log("setup: page message box")
    machine.wait_still()
    machine.screenshot("refused")
    assert [path for _, path, status in cable.requests if status == 200][-1] == "/pub/files/BOARD-1700.zip"
    assert machine.flash.read_bytes() == flash
    machine.stop()
    assert stick.read("BOARD-1700.CAP") == own


@pytest.mark.parametrize(
    "setting, nginx_settings",
    [
        ("dhcp", ""),
        (f"fixed {SPARE_ADDRESS} {NETMASK} {GATEWAY} {RESOLVER}", ""),
        ("dhcp pause", "keepalive_timeout 1s;"),
    ],
    ids=["dhcp", "fixed", "short keep-alive"],
)
def test_the_newest_file_is_fetched_and_copied_to_the_stick(machine, cable, setting, nginx_settings):
    stick = probe(machine, setting)
    publish_three(cable.site)
    cable.start(nginx_settings=nginx_settings)
    machine.start()
    assert outcome(machine) == "EFI_SUCCESS", machine.log

    answered = [(connection, path) for connection, path, status in cable.requests if status == 200]
    assert [path for _, path in answered] == [INDEX_PATH, "/pub/files/BOARD-1700.zip"]
    # nginx drops a connection that is idle for longer than its keep-alive, and the client connects again.
    assert (answered[0][0] != answered[1][0]) == setting.endswith("pause")
    assert "Probe: newest 1700 at \\pub\\files/BOARD-1700.zip" in machine.log
    machine.stop()
    assert stick.read("BOARD-1700.CAP") == IMAGE


def test_an_archive_that_info_zip_wrote_into_a_pipe_is_unpacked(machine, cable):
    stick = probe(machine, "dhcp")
    publish_three(cable.site, streamed=True)
    cable.start()
    machine.start()
    assert outcome(machine) == "EFI_SUCCESS", machine.log
    machine.stop()
    assert stick.read("BOARD-1700.CAP") == IMAGE


def test_a_cname_and_a_silent_resolver_are_no_obstacle(machine, cable):
    """dnsmasq answers for the update host with an alias first."""
    probe(machine, "dhcp")
    publish_three(cable.site)
    cable.start()
    machine.start()
    assert outcome(machine) == "EFI_SUCCESS"
    assert "RemoteIP = 198.51.100.7" in machine.log


@pytest.mark.parametrize("damage", ["no index", "bad crc", "stalled"])
def test_a_bad_server_ends_in_bounded_time(machine, cable, damage):
    stick = probe(machine, "dhcp")
    if damage == "bad crc":
        cable.site.publish(1700, IMAGE)
        archive = cable.site.archive(1700)
        data = bytearray(archive.read_bytes())
        data[14] ^= 0xFF
        archive.write_bytes(bytes(data))
    elif damage == "stalled":
        cable.site.publish(1700, folder="stalled")
    cable.start(stalling=True)
    started = time.monotonic()
    machine.start()
    result = outcome(machine)
    assert result != "EFI_SUCCESS" and time.monotonic() - started < BOUND
    assert ("Probe: index, " if damage == "no index" else "Probe: download, ") + result in machine.log
    machine.stop()
    assert "BOARD-1700.CAP" not in stick.names()


def test_without_dhcp_the_connection_fails(machine, cable):
    probe(machine, "dhcp")
    cable.start(dhcp=False)
    machine.start()
    assert outcome(machine) != "EFI_SUCCESS"
    assert "Cable_Init timeout fail" in machine.log
    assert cable.requests == []


def test_an_entry_named_like_a_boot_loader_leaves_the_stick_alone(machine, cable):
    stick = probe(machine, "dhcp")
    cable.site.publish(1700, IMAGE, name="EFI/BOOT/BOOTX64.EFI")
    loader = stick.read("EFI/BOOT/BOOTX64.EFI")
    cable.start()
    machine.start()
    assert outcome(machine) == "EFI_SUCCESS"
    machine.stop()
    assert stick.read("EFI/BOOT/BOOTX64.EFI") == loader
