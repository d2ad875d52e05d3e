"""A network with real DHCP, DNS and HTTP servers, in a namespace of its own from which nothing can get out."""

import subprocess
from pathlib import Path

from tests.vm.harness.update_site import ALIAS, HOST, UpdateSite
from tools.machine import qemu

GATEWAY = "192.0.2.1"
RESOLVER = "192.0.2.53"  # The firmware's fall-back resolver.
SERVER = "198.51.100.7"  # Beyond the gateway, so that the route matters.
SPARE_ADDRESS = "192.0.2.9"
NETMASK = "255.255.255.0"

SET_UP = f"""
    ip tuntap add cable mode tap && ip link set cable up && ip link set lo up &&
    ip address add {GATEWAY}/24 dev cable && ip address add {RESOLVER}/24 dev cable &&
    ip address add {SERVER}/32 dev lo && echo ready && exec cat
"""

# Behind nginx: sends the headers and a little of the body, and then nothing more.
STALLING_PORT = 8080
STALLING_SERVER = f"""
import socket, time
listener = socket.create_server(("127.0.0.1", {STALLING_PORT}))
while True:
    connection, _ = listener.accept()
    connection.recv(4096)
    connection.sendall(b"HTTP/1.1 200 OK\\r\\nContent-Length: 1000000\\r\\n\\r\\n" + bytes(1000))
    time.sleep(600)
"""
STALLING_LOCATION = f"location /pub/stalled/ {{ proxy_pass http://127.0.0.1:{STALLING_PORT}; proxy_buffering off; }}"

NGINX_CONFIGURATION = """
daemon off;
master_process off;
user root;
pid nginx.pid;
events {{}}
http {{
    client_body_temp_path temporary;
    proxy_temp_path temporary;
    fastcgi_temp_path temporary;
    uwsgi_temp_path temporary;
    scgi_temp_path temporary;
    log_format brief '$connection $request $status';
    access_log requests.log brief;
    gzip on;
    gzip_types *;
    server {{ listen {server}:80; root site; {settings} }}
}}
"""


class CableNetwork:
    """Publish on `site`, then `start` the servers before the machine."""

    def __init__(self, machine):
        self._machine = machine
        self._folder = Path(machine.folder) / "network"
        self.site = UpdateSite(self._folder / "site")
        self._processes = []

    def start(self, dhcp=True, nginx_settings="", stalling=False, **card):
        """With `stalling`, the files under /pub/stalled/ come from a server that stops half way. The `card` is as
        `qemu.network_card` takes it: a model, and whether it has its option ROM."""
        holder = ["unshare", "--user", "--map-root-user", "--net", "sh", "-c", f"PATH=$PATH:/usr/sbin; {SET_UP}"]
        self._processes = [subprocess.Popen(holder, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)]
        assert self._processes[0].stdout.readline() == "ready\n", "cannot make a network namespace"
        inside = ["nsenter", f"--target={self._processes[0].pid}", "--user", "--net", "--preserve-credentials"]

        names = ["--conf-file=/dev/null", "--no-resolv", "--no-hosts", f"--host-record={ALIAS},{SERVER}"]
        names += [f"--cname={HOST},{ALIAS}", "--log-queries"]
        leases = ["--dhcp-range=192.0.2.100,192.0.2.200", "--leasefile-ro", "--no-ping"] if dhcp else []
        self._serve("dnsmasq", *inside, "/usr/sbin/dnsmasq", "--no-daemon", *names, *leases)

        if stalling:
            self._serve("stalling", *inside, "python3", "-c", STALLING_SERVER)
            nginx_settings += STALLING_LOCATION
        configuration = NGINX_CONFIGURATION.format(server=SERVER, settings=nginx_settings)
        (self._folder / "nginx.conf").write_text(configuration)
        self._serve("nginx", *inside, "/usr/sbin/nginx", "-p", self._folder, "-c", "nginx.conf", "-e", "stderr")

        self._machine.launcher = inside
        self._machine.qemu_arguments += qemu.network_card("tap,ifname=cable,script=no,downscript=no", **card)

    def _serve(self, name, *command):
        with open(self._folder / f"{name}.log", "w") as log:
            self._processes.append(subprocess.Popen(command, stdout=log, stderr=log))

    @property
    def requests(self):
        """What nginx has answered, as (connection, path, status)."""
        lines = (self._folder / "requests.log").read_text().splitlines()
        return [(int(words[0]), words[2], int(words[-1])) for words in map(str.split, lines)]

    def stop(self):
        for process in self._processes:
            process.kill()
            process.communicate()
