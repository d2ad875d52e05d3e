"""`./dev test`: the host tests, the Python tests and journeys, and a short run of every fuzzer."""

import os
import re
import sys
from collections import Counter
from xml.etree import ElementTree

from tools.dev import fuzz
from tools.dev.build import build
from tools.dev.shell import Failure, succeeds
from tools.paths import BUILD

FUZZ_SECONDS = 3


def _tally(report, runner_succeeded):
    """Counts the cases of a JUnit report. A runner that failed with no case to blame is a failure itself."""
    tally = Counter()
    for case in ElementTree.parse(report).iter("testcase") if report.exists() else []:
        passed = all(case.find(outcome) is None for outcome in ("failure", "error", "skipped"))
        tally["passed" if passed else "failed"] += 1
    if not runner_succeeded and (tally["passed"] or not report.exists()):
        tally["failed"] = max(tally["failed"], 1)
    return tally


def _run_suite(report, *command):
    report.unlink(missing_ok=True)
    return _tally(report, succeeds(*command))


def _host_tests(name):
    build("host")
    report = BUILD / "host-tests.xml"
    any_case = "".join(f"[{c.lower()}{c.upper()}]" if c.isalpha() else re.escape(c) for c in name)
    options = ["--parallel", os.cpu_count(), "--output-on-failure", "--progress", "--output-junit", report]
    return _run_suite(report, "ctest", "--test-dir", BUILD / "host", "--tests-regex", any_case or ".", *options)


def _python_tests(name):
    build("firmware")
    report = BUILD / "python-tests.xml"
    # An emulated machine keeps more than one core busy.
    workers = max(1, os.cpu_count() * 2 // 3)
    return _run_suite(report, sys.executable, "-m", "pytest", "-k", name, "-n", workers, f"--junit-xml={report}")


def _fuzz_tests(name):
    entries = [entry for entry in fuzz.entries() if name.lower() in f"fuzz_{entry}"]
    return Counter("passed" if clean else "failed" for clean in fuzz.run_entries(entries, FUZZ_SECONDS))


def run_tests(name):
    tally = _host_tests(name) + _python_tests(name) + _fuzz_tests(name)
    print(f"{tally['passed']} passed, {tally['failed']} failed")
    if not tally:
        raise Failure(f"no test has '{name}' in its name")
    return tally["failed"] == 0
