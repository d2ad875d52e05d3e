"""The setup engine among the platform's own drivers and their forms."""

import re
from uuid import UUID

import pytest

from tools.machine import qemu
from tools.paths import MODULES

SETUP_DRIVER_FILE = "3f8b12c7-e5d0-4a69-8b74-91a6c20d5e3b"
SETUP_DATA_SECTION = UUID("FE612B72-203C-47B1-8560-A66D946EB371")
NETWORK_STACK = "D1405D16-7AFC-4695-BB12-41459D3695A2"
ADVANCED_TAB = "10010"

PLATFORM_FORM_SETS = ["iSCSI", "IPv4", "IPv6", "VLAN", "HTTP Boot", "Secure Boot", "RAM Disk", "Tls"]


@pytest.fixture
def probed(machine):
    machine.add_modules("engine_probe")
    return machine


def test_ours_is_the_only_browser_and_lists_every_form_set_once(probed):
    probed.variables.set("NetworkStackVar", NETWORK_STACK, bytes([1, 1, 1, 0, 0, 0, 0, 0]))
    probed.qemu_arguments += qemu.user_network()
    probed.start()
    assert "success" in probed.wait_log("Probe: done, (.*)")[1].lower()

    assert re.findall("a form browser of file (.*)", probed.log) == [SETUP_DRIVER_FILE]
    assert "has changed since the build" not in probed.log

    listed = re.findall(r"listed '(.*)' with (\d+) controls under form (\d+)", probed.log)
    for name in PLATFORM_FORM_SETS:
        assert sum(name in title for title, _, _ in listed) == 1, name
    assert all(int(controls) > 0 and form == ADVANCED_TAB for _, controls, form in listed)
    assert f"page count {len(listed)}\n" in probed.log

    assert "routed 1\n" in probed.log
    assert probed.variables.get("SecureBootSetup") == b"\1\0"


def test_without_its_setup_data_the_driver_leaves_nothing_installed(probed):
    driver = (MODULES / "setup_driver.ffs").read_bytes()
    section = SETUP_DATA_SECTION.bytes_le + b"Setup data"
    (MODULES / "setup_driver_without_data.ffs").write_bytes(driver.replace(section, bytes(len(section))))
    probed.add_modules("setup_driver_without_data")
    probed.start()

    probed.wait_log("Cannot read the setup data")
    probed.wait_log("no driver offers a boot flow")
    assert "Probe: done" in probed.log
    assert not re.search("a form browser|a POST screen service", probed.log)
