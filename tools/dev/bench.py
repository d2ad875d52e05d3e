"""`./dev bench`: prints `name value` lines and judges nothing.

tests/bench/NAME.cpp is a host program, built optimised and without sanitizers; tests/bench/NAME.py is a script that
drives the emulator. They run one at a time, so that none slows another.
"""

import sys

from tools.dev.build import build
from tools.dev.shell import Failure, succeeds
from tools.paths import BUILD, ROOT


def _matching(pattern, name):
    return sorted(path.stem for path in (ROOT / "tests" / "bench").glob(pattern) if name in path.stem)


def run_benchmarks(name):
    programs = [f"bench_{stem}" for stem in _matching("*.cpp", name)]
    scripts = [f"tests.bench.{stem}" for stem in _matching("*.py", name)]
    if not programs and not scripts:
        raise Failure(f"no benchmark has '{name}' in its name")
    if programs:
        build("bench", *programs)
    if scripts:
        build("firmware")
    commands = [[BUILD / "bench" / "bin" / program] for program in programs]
    commands += [[sys.executable, "-m", script] for script in scripts]
    return all([succeeds(*command) for command in commands])
