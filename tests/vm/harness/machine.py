"""One emulated machine, with its own flash, variables and media."""

import re
import shutil
import socket
import subprocess
import time
from pathlib import Path

from PIL import Image

from tests.vm.harness import images, keyboard
from tests.vm.harness.crash import describe_crash
from tests.vm.harness.monitor import Monitor
from tests.vm.harness.screen import Screen
from tools.machine import qemu
from tools.machine.fat import FatImage
from tools.machine.variables import VariableStore
from tools.paths import EMPTY_VARIABLES, MODULES

# Seconds. Only a failing journey waits this long, so it allows for a very busy host.
TIMEOUT = 180
DRAIN_TIMEOUT = 2
POLL_INTERVAL = 0.02
SCREEN_POLL_INTERVAL = 0.15

# What the board logs when the firmware has read the input.
KEY_TAKEN = "Keyboard: key taken"
KEYS_DRAINED = "Keyboard: drained"
BUTTON_TAKEN = "Pointer: button taken"

TABLET_RANGE = 0x8000
DEFAULT_LOADER = "EFI/BOOT/BOOTX64.EFI"


class Machine:
    """Prepare it (variables, media, modules), start it, act and wait, then look from outside.

    machine.variables.set("Timeout", GLOBAL, b"\\0\\0")
    machine.add_stick(boots="my_application")
    machine.start()
    machine.wait_log("ready")
    machine.press("down", "enter")
    """

    def __init__(self, folder):
        self.folder = Path(folder)
        shutil.rmtree(self.folder, ignore_errors=True)
        self.folder.mkdir(parents=True)
        self.flash = self.folder / "code.fd"
        self.variables = VariableStore(shutil.copyfile(EMPTY_VARIABLES, self.folder / "vars.fd"))
        self.sticks, self.disks = [], []
        self.pointer = "usb-tablet"  # Or "usb-mouse", or None.
        self.keyboard = "usb-kbd"  # Or None, which leaves the keys to the machine's PS/2 keyboard.
        self.screen_size = qemu.SCREEN_SIZE
        self.qemu_arguments = []
        self.launcher = []  # Words put before QEMU's, to start it in a network namespace for instance.
        self.monitor = None
        self._process = None
        self._added, self._removed = [], []
        self._log_position = 0

    # Preparing

    def add_modules(self, *names):
        """Puts drivers, applications or files that were built SEPARATE into the flash, before the first start."""
        self._added += names

    def remove_drivers(self, *names):
        self._removed += names

    def add_stick(self, files=None, boots=None, **options):
        """Plugs in a USB stick with `files` ({name: bytes}), whose boot loader is the application `boots`."""
        return self._add_medium(self.sticks, "stick", files, boots, options)

    def add_disk(self, files=None, boots=None, **options):
        """The same as a SATA disk."""
        return self._add_medium(self.disks, "disk", files, boots, {"label": "DISK", **options})

    def _add_medium(self, media, kind, files, boots, options):
        medium = FatImage.create(self.folder / f"{kind}{len(media)}.img", **options)
        if boots:
            medium.write(DEFAULT_LOADER, (MODULES / f"{boots}.efi").read_bytes())
        for name, data in (files or {}).items():
            medium.write(name, data)
        media.append(medium)
        return medium

    # Power

    def start(self):
        """Switches on. The flash and the media are as the last run left them; the log starts afresh."""
        assert self._process is None, "the machine is on"
        if not self.flash.exists():
            shutil.copyfile(images.variant(self._added, self._removed), self.flash)
        sticks, disks = [each.path for each in self.sticks], [each.path for each in self.disks]
        command = qemu.command(self.folder, sticks, disks, self.pointer, self.screen_size, self.keyboard)
        ours, theirs = socket.socketpair()
        command += ["-display", "none", "-no-shutdown", *self.qemu_arguments]
        command += ["-chardev", f"socket,id=monitor,fd={theirs.fileno()}", "-mon", "chardev=monitor,mode=control"]
        with ours, theirs:
            self._process = subprocess.Popen([*self.launcher, *map(str, command)], pass_fds=[theirs.fileno()])
            theirs.close()
            ours.settimeout(TIMEOUT)
            self.monitor = Monitor(ours)
        self._log_position = 0

    def stop(self):
        """Pulls the plug. Whatever the firmware has written is in the files."""
        if self._process:
            self._process.kill()
            self._process.wait()
            self._process = self.monitor = None

    def restart(self):
        self.stop()
        self.start()

    @property
    def is_on(self):
        return self._process is not None and self._process.poll() is None

    # Waiting

    def wait(self, condition, what="the condition", timeout=TIMEOUT, interval=POLL_INTERVAL):
        """Returns the first true result of `condition()`. Fails at once if the firmware crashes."""
        deadline = time.monotonic() + timeout
        while not (result := condition()):
            if crash := describe_crash(self.log, self.serial):
                raise AssertionError(f"the firmware crashed while we waited for {what}: {crash}")
            assert self.is_on, f"QEMU ended while we waited for {what}"
            assert time.monotonic() < deadline, f"waited in vain for {what}"
            time.sleep(interval)
        return result

    def _read(self, name):
        path = self.folder / name
        return path.read_text(errors="replace") if path.exists() else ""

    @property
    def log(self):
        return self._read(qemu.DEBUG_LOG)

    @property
    def serial(self):
        return self._read(qemu.SERIAL_LOG)

    def wait_log(self, pattern, timeout=TIMEOUT):
        """Waits for a regular expression in the whole lines logged after the last match, and returns the match."""
        expression = re.compile(pattern, re.MULTILINE)

        def search():
            log = self.log
            return expression.search(log, self._log_position, log.rfind("\n") + 1)

        match = self.wait(search, f"{pattern!r} in the log", timeout)
        self._log_position = match.end()
        return match

    def wait_serial(self, pattern, timeout=TIMEOUT):
        return self.wait(lambda: re.search(pattern, self.serial), f"{pattern!r} on the serial port", timeout)

    def _wait_event(self, event):
        self.wait(lambda: self.monitor.execute("query-status") and event in self.monitor.events, f"a {event.lower()}")
        self.monitor.events.remove(event)

    def wait_reset(self):
        """Waits until the firmware resets the machine, which then starts again and goes on with the same log."""
        self._wait_event("RESET")

    def wait_power_off(self):
        self._wait_event("SHUTDOWN")

    # The screen

    def screenshot(self, name=None):
        """With a name, the picture is also kept as NAME.png in the machine's folder."""
        dump = self.folder / "screen.ppm"
        self.monitor.execute("screendump", filename=str(dump))
        with Image.open(dump) as image:
            screen = Screen(image)
        dump.unlink()
        if name:
            screen.save(self.folder / f"{name}.png")
        return screen

    def wait_screen(self, condition, what="the screen", timeout=TIMEOUT):
        """Returns the first screen that `condition(screen)` accepts."""

        def look():
            screen = self.screenshot()
            return screen if condition(screen) else None

        return self.wait(look, what, timeout, SCREEN_POLL_INTERVAL)

    def wait_change(self, before, area=None):
        return self.wait_screen(lambda screen: screen.differs(before, area), "the screen to change")

    def wait_still(self, area=None, looks=4):
        """Returns the screen once `area` has been the same for some looks: an animation has ended."""
        run = []

        def is_still(screen):
            if run and screen.differs(run[-1], area):
                run.clear()
            run.append(screen)
            return len(run) >= looks

        return self.wait_screen(is_still, "the screen to settle")

    # Input

    def _send(self, events, receipt=None, receipts=1):
        expected = self.log.count(receipt) + receipts if receipt else 0
        self.monitor.execute("input-send-event", events=events)
        if receipt:
            self.wait(lambda: self.log.count(receipt) >= expected, "the firmware to take the input")

    def press(self, *keys, paced=True):
        """Strikes keys such as "a", "enter", "f10" or "shift+tab".

        The firmware drops keys that queue up, so each is sent once the one before has been read. A program that reads
        the console and not the board's key codes leaves no such trace: for that, pass paced=False.
        """
        for key in keys:
            self._send(keyboard.stroke(key), KEY_TAKEN if paced else None)
            if paced:
                self._wait_drained()

    def _wait_drained(self):
        """A reader that drops what queues behind a key does so at once; one that has not by the deadline never will."""
        deadline = time.monotonic() + DRAIN_TIMEOUT
        self.wait(lambda: KEYS_DRAINED in self.log.rpartition(KEY_TAKEN)[2] or time.monotonic() > deadline)

    def type(self, text, paced=True):
        self.press(*text, paced=paced)

    def move(self, x, y):
        """Puts the tablet's pointer on a pixel."""
        places = zip("xy", (x, y), self.screen_size)
        values = [(axis, (2 * place + 1) * TABLET_RANGE // (2 * size)) for axis, place, size in places]
        self._send([{"type": "abs", "data": {"axis": axis, "value": value}} for axis, value in values])

    def nudge(self, dx, dy):
        """Moves a mouse."""
        self._send([{"type": "rel", "data": {"axis": axis, "value": value}} for axis, value in zip("xy", (dx, dy))])

    def button(self, down, button="left"):
        self._send([{"type": "btn", "data": {"down": down, "button": button}}], BUTTON_TAKEN)

    def click(self, x, y, button="left"):
        self.move(x, y)
        self.button(True, button)
        self.button(False, button)

    def drag(self, start, end, steps=4):
        self.move(*start)
        self.button(True)
        for step in range(1, steps + 1):
            self.move(*(first + (last - first) * step // steps for first, last in zip(start, end)))
        self.button(False)

    def scroll(self, steps):
        """Turns the wheel: positive steps are downwards."""
        wheel = "wheel-down" if steps > 0 else "wheel-up"
        for _ in range(abs(steps)):
            self._send([{"type": "btn", "data": {"down": True, "button": wheel}}], BUTTON_TAKEN, receipts=2)
