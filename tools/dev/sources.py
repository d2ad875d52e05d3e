"""Fetches the Debian source packages that the firmware build compiles.

Debian's binary libraries assume a red zone and thread storage, which firmware has not. apt runs with a private source
list and private state, so this needs no root and changes nothing on the machine.

    python3 -m tools.dev.sources FOLDER PACKAGE...
"""

import fcntl
import re
import sys
import tempfile
from pathlib import Path

from tools.dev.shell import Failure, capture, last_line, say

APT_CONFIGURATION = Path("/etc/apt")


def _write_source_lists(folder):
    """Copies the machine's own source lists, asking for sources in place of binaries."""
    folder.mkdir()
    for path in [APT_CONFIGURATION / "sources.list", *APT_CONFIGURATION.glob("sources.list.d/*")]:
        if path.suffix in (".list", ".sources") and path.exists():
            text = re.sub(r"(?m)^Types:.*$", "Types: deb-src", path.read_text())
            (folder / path.name).write_text(re.sub(r"(?m)^deb ", "deb-src ", text))


def _private_apt(work):
    """Returns the options of an apt that lives in `work` and knows the source packages."""
    _write_source_lists(work / "sources")
    (work / "lists" / "partial").mkdir(parents=True)
    options = [
        "-oDir::Etc::sourcelist=/dev/null",
        f"-oDir::Etc::sourceparts={work / 'sources'}",
        f"-oDir::State::lists={work / 'lists'}",
        f"-oDir::Cache={work}",
        "-oAPT::Sandbox::User=root",
        "-oAcquire::Retries=3",
    ]
    capture("apt-get", *options, "update")  # A list that is missing shows as a package that cannot be found.
    return options


def _fetch(apt, package, work, destination):
    listing = capture("apt-cache", *apt, "showsrc", "--only-source", package).stdout
    versions = re.findall(r"(?m)^Version: (\S+)$", listing)
    reason = "no source list has it"
    # A mirror may list a version whose files it lacks, so try the newest first and then the others.
    for request in [package] + [f"{package}={version}" for version in versions] if versions else []:
        folder = Path(tempfile.mkdtemp(dir=work))
        result = capture("apt-get", *apt, "source", "--only-source", request, cwd=folder)
        if result.returncode == 0:
            next(path for path in folder.iterdir() if path.is_dir()).rename(destination)
            return
        reason = last_line(result.stderr)
    raise Failure(f"cannot download the source of {package}: {reason}")


def fetch(folder, packages):
    """Leaves each package, unpacked and patched, in `folder`/NAME."""
    folder.mkdir(parents=True, exist_ok=True)
    with open(folder / "lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)  # Several builds may share the folder.
        missing = [package for package in packages if not (folder / package).exists()]
        if not missing:
            return
        say(f"downloading the sources of {' '.join(missing)}")
        with tempfile.TemporaryDirectory(dir=folder) as work:
            apt = _private_apt(Path(work))
            for package in missing:
                _fetch(apt, package, work, folder / package)


if __name__ == "__main__":
    try:
        fetch(Path(sys.argv[1]).resolve(), sys.argv[2:])
    except Failure as failure:
        sys.exit(str(failure))
