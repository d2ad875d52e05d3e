"""The `machine` fixture. What a journey leaves (logs, screenshots, media) stays in build/journeys/NAME."""

import re

import pytest

from tests.vm.harness import Machine
from tools.paths import BUILD

LOG_LINES_SHOWN = 40


@pytest.fixture
def machine(request):
    """A machine that is still switched off, with a fresh variable store."""
    name = f"{request.path.stem}.{request.node.name}".replace("test_", "")
    machine = Machine(BUILD / "journeys" / re.sub(r"[^\w.]+", "-", name).strip("-"))
    yield machine
    machine.stop()


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item):
    report = (yield).get_result()
    machine = item.funcargs.get("machine")
    if report.failed and machine:
        if machine.is_on and machine.monitor:
            machine.screenshot("failure")
        tail = machine.log.splitlines()[-LOG_LINES_SHOWN:] + machine.serial.splitlines()[-LOG_LINES_SHOWN:]
        report.sections.append((f"end of the log; more in {machine.folder}", "\n".join(tail)))
