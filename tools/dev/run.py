"""`./dev run`: the machine, for a person to use."""

import filecmp
import os
import shutil
import socket

from tools.dev import packages
from tools.dev.shell import Failure, run, say
from tools.machine import qemu
from tools.machine.fat import FatImage
from tools.paths import BUILD, CODE_IMAGE, EMPTY_VARIABLES, ROOT, STICK_FILES

STATE = BUILD / "machine"
VNC_PORTS = range(5900, 6000)


def _is_free(port):
    with socket.socket() as probe:
        return probe.connect_ex(("127.0.0.1", port)) != 0


def _display_arguments():
    if os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY"):
        packages.install(packages.WINDOW)
        return ["-display", "gtk"]
    port = next(filter(_is_free, VNC_PORTS))
    say(f"no display here: point a VNC viewer at 127.0.0.1:{port}; Ctrl+C switches the machine off")
    return ["-vnc", f"127.0.0.1:{port - VNC_PORTS.start}"]


def _prepare_flash():
    """Keeps what the machine wrote to its flash, an update included, until the build makes a different image."""
    built = STATE / "built.fd"
    if not built.exists() or not filecmp.cmp(CODE_IMAGE, built, shallow=False):
        shutil.copyfile(CODE_IMAGE, STATE / "code.fd")
        shutil.copyfile(CODE_IMAGE, built)
    if not (STATE / "vars.fd").exists():
        shutil.copyfile(EMPTY_VARIABLES, STATE / "vars.fd")


def _prepare_stick(usb_folder):
    path = STATE / "stick.img"
    stick = FatImage(path) if path.exists() else FatImage.create(path, megabytes=256)
    for folder in (STICK_FILES, usb_folder):
        if folder and folder.exists():
            stick.copy_in(folder)
    return stick


def run_machine(fresh, usb_folder, disk, extra_arguments, open_network=False):
    if usb_folder and not usb_folder.is_dir():
        raise Failure(f"{usb_folder} is not a folder")
    if disk and not disk.exists():
        raise Failure(f"{disk} does not exist")
    if fresh:
        shutil.rmtree(STATE, ignore_errors=True)
    STATE.mkdir(parents=True, exist_ok=True)
    _prepare_flash()
    stick = _prepare_stick(usb_folder)

    command = qemu.command(STATE, sticks=[stick.path], disks=[disk.resolve()] if disk else [])
    say(f"the firmware's log goes to {(STATE / qemu.DEBUG_LOG).relative_to(ROOT)}")
    try:
        network = qemu.user_network(restricted=not open_network)
        run(*command, *network, *_display_arguments(), *extra_arguments, cwd=None)
    except KeyboardInterrupt:
        pass
    shutil.rmtree(STATE / "stick", ignore_errors=True)
    stick.copy_out(STATE / "stick")
    say(f"the files of the USB stick are in {(STATE / 'stick').relative_to(ROOT)}")
