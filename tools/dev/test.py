"""`./dev test`: the host tests, the Python tests and journeys, and a short run of every fuzzer."""

import os
import re
import sys
from collections import Counter
from concurrent.futures import ThreadPoolExecutor
from subprocess import TimeoutExpired
from xml.etree import ElementTree

from tools.dev import fuzz
from tools.dev.build import build
from tools.dev.shell import Failure, capture, last_line, say, succeeds
from tools.paths import BUILD

FUZZ_SECONDS = 3
# Only a program that hangs runs this long: the slowest takes a few minutes on a busy host.
ONE_PROCESS_SECONDS = 1800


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


def _cases(program, name):
    """The cases of a host program whose ctest names, area.Suite.Case, contain `name`, as a gtest filter."""
    if not name:
        return "*"
    area = program.name.removeprefix("host_")
    listing = capture(program, "--gtest_list_tests").stdout.splitlines()
    cases, suite = [], ""
    for line in listing:
        if not line.startswith(" ") and line.endswith("."):
            suite = line
        elif line.startswith("  ") and suite:
            case = suite + line.split()[0]
            if name.lower() in f"{area}.{case}".lower():
                cases.append(case)
    return ":".join(cases)


def _run_in_one_process(program, cases):
    """Setup is entered, left and entered again in one boot, so a case must not find what an earlier one left."""
    try:
        finished = capture(program, f"--gtest_filter={cases}", timeout=ONE_PROCESS_SECONDS)
    except TimeoutExpired:
        say(f"{program.name}, all cases in one process: still running after {ONE_PROCESS_SECONDS} s")
        return False
    if finished.returncode != 0:
        failed = [line for line in finished.stdout.splitlines() if line.startswith("[  FAILED  ]")]
        say(f"{program.name}, all cases in one process: {last_line(finished.stderr + finished.stdout)}")
        for line in failed[:5] or finished.stderr.strip().splitlines()[-20:]:
            print(line)
    return finished.returncode == 0


def _host_tests_in_one_process(name):
    """Each host program once more, with all its cases in one process; ctest runs each case alone."""
    found = sorted((BUILD / "host" / "tests").glob("host_*"))
    programs = [path for path in found if not path.suffix and path.is_file() and os.access(path, os.X_OK)]
    runs = [(program, cases) for program in programs if (cases := _cases(program, name))]
    with ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        passed = list(pool.map(lambda run: _run_in_one_process(*run), runs))
    return Counter("passed" if clean else "failed" for clean in passed)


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
    tally = _host_tests(name)
    # Alongside the journeys, which mostly wait for the emulator, so that the slowest program adds little time.
    with ThreadPoolExecutor(max_workers=1) as background:
        one_process = background.submit(_host_tests_in_one_process, name)
        tally += _python_tests(name)
        tally += one_process.result()
    tally += _fuzz_tests(name)
    print(f"{tally['passed']} passed, {tally['failed']} failed")
    if not tally:
        raise Failure(f"no test has '{name}' in its name")
    return tally["failed"] == 0
