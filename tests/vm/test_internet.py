"""The internet update's clients in the real firmware, against real DHCP, DNS and HTTP servers.

A boot loader on the stick stands in for the update page: it connects, reads the index, downloads the newest archive
and leaves its file on the stick, logging each step.
"""

import time

import pytest

from tests.vm.harness.cable_network import GATEWAY, NETMASK, RESOLVER, SPARE_ADDRESS, CableNetwork

PROBE = "3C0B5E7A-94D1-4F26-8A3B-61E07C52D9F4"
NETWORK_STACK = "D1405D16-7AFC-4695-BB12-41459D3695A2"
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
    assert [path for _, path in answered] == ["/pub/VORN/mb/idx/DO4/private/ORLAN-K7-BOARD.idx", "/pub/files/BOARD-1700.zip"]
    # nginx drops a connection that is idle for longer than its keep-alive, and the client connects again.
    assert (answered[0][0] != answered[1][0]) == setting.endswith("pause")
    assert "Probe: newest 1700 at \\pub\\files/BOARD-1700.zip" in machine.log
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
