"""Running other programs, and failing with one clear line."""

import shlex
import subprocess

from tools.paths import ROOT


class Failure(Exception):
    """Ends the command; the message is all that the user sees."""


def say(text):
    print(f"dev: {text}", flush=True)


def succeeds(*command, cwd=ROOT, **options):
    """Runs a command with its output shown."""
    return subprocess.run([str(word) for word in command], cwd=cwd, **options).returncode == 0


def run(*command, **options):
    if not succeeds(*command, **options):
        raise Failure(f"failed: {shlex.join(map(str, command))}")


def capture(*command, cwd=ROOT, **options):
    """Runs a command in silence and returns the finished process."""
    words = [str(word) for word in command]
    return subprocess.run(words, cwd=cwd, capture_output=True, text=True, errors="replace", **options)


def last_line(text):
    return (text.strip().splitlines() or ["no reason given"])[-1]
