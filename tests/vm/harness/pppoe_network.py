"""A real access concentrator: pppd and pppoe-server in a second guest, since the host's kernel may lack PPP."""

import re
import shutil
import struct
import subprocess
import tempfile
import time
from pathlib import Path

from tests.vm.harness import linux
from tests.vm.harness.update_site import HOST, UpdateSite
from tools.machine import qemu

USER = "alice"
PASSWORD = "wonder7land"
SERVER = "198.51.100.7"
RESOLVER = "198.51.100.53"
FALLBACK_RESOLVER = "192.0.2.53"

PROGRAMS = ["/bin/busybox", "/usr/sbin/pppd", "/usr/sbin/pppoe", "/usr/sbin/pppoe-server", "/usr/sbin/dnsmasq"]
MODULES = ["slhc", "ppp_generic", "ppp_async", "e1000"]
READY = "The concentrator is ready"

INIT = f"""#!/bin/busybox sh
/bin/busybox --install -s /bin
mkdir -p /dev /proc /var/run /run
mount -t devtmpfs none /dev && mkdir /dev/pts && mount -t devpts none /dev/pts && mount -t proc none /proc
for module in {" ".join(MODULES)}; do insmod /$module.ko; done
ip link set lo up && ip link set eth0 up
for address in {SERVER} {RESOLVER} {FALLBACK_RESOLVER}; do ip address add $address/32 dev lo; done
syslogd -O /dev/console
/usr/sbin/dnsmasq --no-daemon --no-resolv --no-hosts --log-queries --host-record={HOST},{SERVER} &
httpd -f -vv -h /site &
until dmesg | grep -q "Link is Up"; do sleep 0.2; done
{{serve}}
echo "{READY}"
exec sleep 3600
"""


def _add_programs(root):
    libraries = re.findall(r"\s(/\S+) \(", subprocess.run(["ldd", *PROGRAMS], capture_output=True, text=True).stdout)
    for path in {*PROGRAMS, *libraries}:
        (root / path[1:]).parent.mkdir(parents=True, exist_ok=True)
        shutil.copy(path, root / path[1:])
    for module in MODULES:
        shutil.copy(next(linux.kernel_package().glob(f"lib/modules/*/kernel/**/{module}.ko")), root)


SERVE = "/usr/sbin/pppoe-server -I eth0 -S BIOS -L 203.0.113.1 -R 203.0.113.100"


def _add_configuration(root, pppd_options, serving):
    secrets = f"{USER} * {PASSWORD} *\n"
    files = {
        "init": INIT.replace("{serve}", SERVE if serving else ""),
        "etc/passwd": "root:x:0:0::/:/bin/sh\nnobody:x:65534:65534::/:/bin/sh\n",
        "etc/ppp/options": "",
        "etc/ppp/pppoe-server-options": "\n".join(["debug", "noipv6", "noccp", *pppd_options, ""]),
        "etc/ppp/pap-secrets": secrets,
        "etc/ppp/chap-secrets": secrets,
    }
    for name, text in files.items():
        (root / name).parent.mkdir(parents=True, exist_ok=True)
        (root / name).write_text(text)
        (root / name).chmod(0o700)


class PppoeNetwork:
    """Publish on `site`, then `start` the concentrator before the machine."""

    def __init__(self, machine):
        self._machine = machine
        self._folder = Path(machine.folder) / "concentrator"
        self.site = UpdateSite(self._folder / "root" / "site")
        self._sockets = tempfile.TemporaryDirectory()  # The path of a socket must be short.
        self._process = None

    def start(self, *pppd_options, serving=True):
        """Without `serving`, the guest is there but no concentrator answers."""
        root = self._folder / "root"
        _add_programs(root)
        _add_configuration(root, pppd_options, serving)
        subprocess.run("find . | busybox cpio -o -H newc > ../initrd 2> /dev/null", shell=True, cwd=root, check=True)

        wire = f"stream,addr.type=unix,addr.path={self._sockets.name}/wire"
        command = ["qemu-system-x86_64", "-nodefaults", "-display", "none", "-m", "256", "-kernel", linux.kernel()]
        command += ["-initrd", "initrd", "-append", "console=ttyS0 quiet mitigations=off", "-serial", "file:console.log"]
        command += ["-netdev", f"{wire},server=on,id=wire", "-device", "e1000,netdev=wire,romfile="]
        self._process = subprocess.Popen(command, cwd=self._folder)

        self._machine.qemu_arguments += qemu.network_card(f"{wire},server=off")
        self._machine.qemu_arguments += ["-object", f"filter-dump,id=capture,netdev=network,file={self._folder}/wire.pcap"]
        # The machine needs only the socket to start, so the two guests boot side by side.
        while not Path(self._sockets.name, "wire").exists():
            assert self._process.poll() is None, "the concentrator's QEMU ended"

    def wait_log(self, text=READY, timeout=120):
        """Also before the machine is on, so that it finds a concentrator at once."""
        deadline = time.monotonic() + timeout
        while text not in self.log:
            assert self._process.poll() is None, "the concentrator's QEMU ended"
            assert time.monotonic() < deadline, f"no {text!r} from the concentrator"
            time.sleep(0.2)

    @property
    def log(self):
        console = self._folder / "console.log"
        return console.read_text(errors="replace") if console.exists() else ""

    @property
    def frames(self):
        """Every frame that has crossed the wire."""
        file_header, frame_header = 24, struct.Struct("<8xI4x")
        capture = (self._folder / "wire.pcap").read_bytes()[file_header:]
        frames, position = [], 0
        while position + frame_header.size <= len(capture):
            (size,) = frame_header.unpack_from(capture, position)
            position += frame_header.size + size
            frames.append(capture[position - size : position])
        return frames

    def stop(self):
        if self._process:
            self._process.kill()
            self._process.wait()
        self._sockets.cleanup()
