"""`./dev format` and `./dev lint`."""

import json
import os
from concurrent.futures import ThreadPoolExecutor

from tools.dev import layers
from tools.dev.build import build
from tools.dev.shell import capture, run, say, succeeds
from tools.paths import BUILD, ROOT


def _sources():
    listing = capture("git", "ls-files", "--cached", "--others", "--exclude-standard", "*.h", "*.cpp").stdout
    return [name for name in listing.splitlines() if (ROOT / name).exists()]


def format_sources():
    run("clang-format-16", "-i", *_sources())


def _tidy(source):
    # The compile commands are g++'s, some of whose warning options clang does not know.
    options = ["--quiet", "--extra-arg=-Wno-unknown-warning-option", "--extra-arg=-Wno-error"]
    result = capture("clang-tidy-16", "-p", BUILD / "host", *options, source)
    if result.returncode != 0:
        print(result.stdout or result.stderr, flush=True)
    return result.returncode == 0


def _layered(prefix):
    """Holds every include of the product to the layer diagram; it needs no build, so it goes first."""
    faults = layers.faults(ROOT, prefix)
    for fault in faults:
        print(fault, flush=True)
    return not faults


def lint(prefix):
    """Checks the includes and the layout of every source, and runs clang-tidy over the product's."""
    layered = _layered(prefix)
    sources = [name for name in _sources() if name.startswith(prefix)]
    formatted = not sources or succeeds("clang-format-16", "--dry-run", "--Werror", *sources)
    build("host")  # For the generated headers.
    compiled = {entry["file"] for entry in json.loads((BUILD / "host" / "compile_commands.json").read_text())}
    product = [name for name in sources if str(ROOT / name) in compiled and not name.startswith("tests/")]
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        clean = all(list(pool.map(_tidy, product))) and formatted and layered
    say("lint is clean" if clean else "lint found faults")
    return clean
