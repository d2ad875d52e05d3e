"""The internet update over PPPoE, against real pppd and pppoe-server in a second guest.

As in test_internet, a boot loader on the stick stands in for the update page.
"""

import struct
import time

import pytest

from tests.vm.harness.pppoe_network import PASSWORD, RESOLVER, USER, PppoeNetwork
from tests.vm.test_internet import BOUND, IMAGE, outcome, probe

DISCOVERY, SESSION, IPV4, ARP = b"\x88\x63", b"\x88\x64", b"\x08\x00", b"\x08\x06"
PPP_IP = b"\x00\x21"


@pytest.fixture
def concentrator(machine):
    network = PppoeNetwork(machine)
    yield network
    network.stop()


def publish(site):
    for version in (1500, 1700):
        site.publish(version, IMAGE if version == 1700 else b"older")


def dial(machine, concentrator, *options, password=PASSWORD, serving=True):
    stick = probe(machine, f"pppoe {USER} {password}")
    publish(concentrator.site)
    concentrator.start("debug", *options, serving=serving)
    concentrator.wait_log()
    machine.start()
    return stick


def carried_ports(frames):
    """The UDP and TCP ports of the IPv4 packets inside session frames."""
    ports = set()
    for frame in frames:
        if frame[12:14] != SESSION or frame[20:22] != PPP_IP:
            continue
        packet = frame[22:]
        header = (packet[0] & 0x0F) * 4
        source, destination = struct.unpack_from(">HH", packet, header)
        ports |= {(packet[9], source), (packet[9], destination)}
    return ports


@pytest.mark.parametrize("authentication", ["require-pap", "require-chap"], ids=["pap", "chap"])
def test_the_whole_download_runs_inside_the_session(machine, concentrator, authentication):
    stick = dial(machine, concentrator, authentication, f"ms-dns {RESOLVER}")
    assert outcome(machine) == "EFI_SUCCESS"
    assert PASSWORD not in machine.log
    assert "RemoteIP = 198.51.100.7" in machine.log

    frames = concentrator.frames
    assert not [frame for frame in frames if frame[12:14] in (IPV4, ARP)], "IP outside the session"
    udp, tcp = 17, 6
    assert {(udp, 53), (tcp, 80)} <= carried_ports(frames)
    machine.stop()
    assert stick.read("BOARD-1700.CAP") == IMAGE


@pytest.mark.parametrize("options", [["noauth", f"ms-dns {RESOLVER}"], ["require-pap"]], ids=["no auth", "no dns"])
def test_a_server_that_asks_less_still_connects(machine, concentrator, options):
    dial(machine, concentrator, *options)
    assert outcome(machine) == "EFI_SUCCESS"


@pytest.mark.parametrize("failure", ["wrong password", "no server", "killed during lcp"])
def test_every_failure_ends_in_bounded_time(machine, concentrator, failure):
    started = time.monotonic()
    if failure == "killed during lcp":
        dial(machine, concentrator, "require-pap", f"ms-dns {RESOLVER}")
        machine.wait_log("!!PPP LCP Configure Request!!")
        concentrator.stop()
    else:
        dial(machine, concentrator, "require-pap", password="wrong", serving=failure != "no server")
    result = outcome(machine)
    assert result != "EFI_SUCCESS" and time.monotonic() - started < BOUND + 60
    assert "Probe: connected, " + result in machine.log
    assert "RemoteIP" not in machine.log
