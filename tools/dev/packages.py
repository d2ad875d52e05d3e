"""The Debian packages that the project needs, installed on first use."""

import os
import shutil

from tools.dev.shell import Failure, capture, last_line, say

BUILD = """
    build-essential ccache cmake dpkg-dev git ninja-build openssl ovmf
    fonts-wqy-microhei librsvg2-bin python3-fonttools python3-pil python3-polib uthash-dev
""".split()

MACHINE = "mtools qemu-system-x86".split()

WINDOW = ["qemu-system-gui"]

TEST = """
    libfreetype-dev libgmock-dev libgtest-dev liblzma-dev libmbedtls-dev libpng-dev mold zlib1g-dev
    busybox-static dnsmasq-base iproute2 nginx-light ppp pppoe python3-pytest python3-pytest-xdist zip
""".split()

CLANG = "clang-16 clang-format-16 clang-tidy-16 libclang-rt-16-dev".split()


def _missing(packages):
    listing = capture("dpkg-query", "--show", "--showformat=${Package} ${db:Status-Status}\n", *packages).stdout
    return [package for package in packages if f"{package} installed" not in listing.splitlines()]


def install(packages):
    if not shutil.which("apt-get"):
        raise Failure("this project builds on Debian 12, and there is no apt-get here")
    missing = _missing(packages)
    if not missing:
        return
    as_root = [] if os.geteuid() == 0 else ["sudo"]
    if as_root and not shutil.which("sudo"):
        raise Failure(f"there is no sudo here; as root, run: apt-get install {' '.join(missing)}")
    say(f"installing {' '.join(missing)}")
    apt = [*as_root, "env", "DEBIAN_FRONTEND=noninteractive", "apt-get", "-o", "DPkg::Lock::Timeout=300"]
    capture(*apt, "update")  # An unrelated broken source fails this step; only the installation counts.
    result = capture(*apt, "install", "--yes", "--no-install-recommends", *missing)
    if result.returncode != 0:
        raise Failure(f"cannot install {' '.join(missing)}: {last_line(result.stderr)}")
