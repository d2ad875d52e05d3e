"""Debian's Linux kernel, to be booted in the emulator. It is unpacked into the build folder, never installed."""

import fcntl
import os
import re
import tempfile
from pathlib import Path

from tools.dev.shell import Failure, capture, last_line
from tools.paths import BUILD

FOLDER = Path(os.environ.get("FIRMWARE_SOURCES", BUILD)) / "linux"


def _download(work):
    # The general package names one build for each version. A mirror may list a build that it lacks.
    listing = capture("apt-cache", "show", "linux-image-amd64").stdout
    reason = "apt does not know linux-image-amd64; run apt-get update"
    for package in re.findall(r"(?m)^Depends: (linux-image-\S+)", listing):
        result = capture("apt-get", "-oAPT::Sandbox::User=root", "download", package, cwd=work)
        if result.returncode == 0:
            return next(work.glob("*.deb"))
        reason = last_line(result.stderr)
    raise Failure(f"cannot download a kernel: {reason}")


def kernel_package():
    """The folder that holds the package's files: boot/vmlinuz-* and lib/modules."""
    FOLDER.parent.mkdir(parents=True, exist_ok=True)
    with open(FOLDER.with_suffix(".lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)  # Journeys run side by side.
        if not FOLDER.exists():
            with tempfile.TemporaryDirectory(dir=FOLDER.parent) as name:
                work = Path(name)
                capture("dpkg-deb", "--extract", _download(work), work / "files").check_returncode()
                (work / "files").rename(FOLDER)
    return FOLDER


def kernel():
    """The kernel's image, which is also a UEFI application."""
    return next(kernel_package().glob("boot/vmlinuz-*"))
