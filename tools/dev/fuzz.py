"""`./dev fuzz`: libFuzzer over every entry in tests/fuzz.

tests/fuzz/seeds/NAME, where it exists, starts the corpus of NAME.cpp. The corpus grows from run to run in the build
folder, where an input that crashes is left too.
"""

import os
import sys
from concurrent.futures import ThreadPoolExecutor

from tools.dev.build import build
from tools.dev.shell import capture
from tools.paths import BUILD, ROOT

SOURCES = ROOT / "tests" / "fuzz"
OUTPUT = BUILD / "fuzz"
SECONDS_UNTIL_HUNG = 30
REPORT_LINES = 60


def entries():
    return sorted(path.stem for path in SOURCES.glob("*.cpp"))


def _run_entry(entry, seconds):
    corpus = OUTPUT / "corpus" / entry
    corpus.mkdir(parents=True, exist_ok=True)
    seeds = SOURCES / "seeds" / entry
    options = [f"-max_total_time={seconds}", f"-timeout={SECONDS_UNTIL_HUNG}", f"-artifact_prefix={OUTPUT}/{entry}-"]
    result = capture(OUTPUT / "bin" / f"fuzz_{entry}", *options, corpus, *([seeds] if seeds.exists() else []))
    clean = result.returncode == 0
    report = [] if clean else result.stderr.splitlines()[-REPORT_LINES:]
    # One write, so that the entries that end together do not interleave their lines.
    sys.stdout.write("\n".join([*report, f"fuzz_{entry}: {'clean' if clean else 'FAILED'}"]) + "\n")
    sys.stdout.flush()
    return clean


def run_entries(names, seconds):
    """Gives each entry `seconds`, and tells for each whether it ended clean."""
    if names:
        build("fuzz", *(f"fuzz_{name}" for name in names))
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        return list(pool.map(lambda name: _run_entry(name, seconds), names))
