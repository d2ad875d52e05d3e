"""Recognises a crash of the firmware in its logs, and finds the line of source."""

import re
import subprocess

from tools.paths import MODULES

FATAL = re.compile(r"^Fatal: .*\n", re.MULTILINE)
EXCEPTION = re.compile(r"!!!! (X64 Exception Type.*?\)).*?RIP +- (\w+),", re.DOTALL)
MODULE = re.compile(r"^Module (\w+) at (\w+)-(\w+)$", re.MULTILINE)


def _locate(address, log):
    for name, start, end in reversed(MODULE.findall(log)):
        if int(start, 16) <= address < int(end, 16):
            command = ["addr2line", "-Cfip", "-e", MODULES / f"{name}.elf", hex(address - int(start, 16))]
            return f"in {name}: {subprocess.run(command, capture_output=True, text=True).stdout.strip()}"
    return f"at {address:#x}, outside our modules"


def describe_crash(log, serial):
    """None while all is well."""
    if exception := EXCEPTION.search(serial):
        return f"{exception[1]} {_locate(int(exception[2], 16), log)}"
    fatal = FATAL.search(log)
    return fatal and fatal[0].strip()
