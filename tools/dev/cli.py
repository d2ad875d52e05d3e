"""The command line of `./dev`."""

import argparse
import sys
from pathlib import Path

from tools.dev import bench, build, fuzz, packages, run, style, test
from tools.dev.shell import Failure, say
from tools.paths import CODE_IMAGE, ROOT

EVERYTHING = packages.BUILD + packages.MACHINE + packages.TEST + packages.CLANG


def _run(options):
    build.build("firmware")
    run.run_machine(options.fresh, options.usb, options.disk, options.qemu_arguments, options.open_network)


def _build(_):
    build.build("firmware")
    say(f"the flash image is {CODE_IMAGE.relative_to(ROOT)}")


def _fuzz(options):
    entries = [entry for entry in fuzz.entries() if options.name in entry]
    if not entries:
        raise Failure(f"no fuzzer has '{options.name}' in its name")
    return all(fuzz.run_entries(entries, options.seconds))


def _parser():
    parser = argparse.ArgumentParser(prog="./dev", description="Each command installs the Debian packages it needs.")
    commands = parser.add_subparsers(required=True, metavar="COMMAND")

    def add(name, summary, needs, action, selects=None):
        command = commands.add_parser(name, help=summary, description=summary)
        command.set_defaults(needs=needs, action=action)
        if selects:
            command.add_argument("name", nargs="?", default="", metavar="NAME", help=selects)
        return command

    command = add("run", "build the firmware and boot it in QEMU", packages.BUILD + packages.MACHINE, _run)
    command.add_argument("--fresh", action="store_true", help="forget the variables and the USB stick of earlier runs")
    command.add_argument("--usb", type=Path, metavar="DIR", help="copy the files of DIR to the USB stick")
    command.add_argument("--disk", type=Path, metavar="IMAGE", help="attach a raw image as a SATA disk")
    command.add_argument("--open-network", action="store_true", help="let the guest reach the host's networks")
    command.add_argument("qemu_arguments", nargs="*", metavar="-- QEMU-ARGS", help="passed on to QEMU")

    only_named = "only those with NAME in their name"
    add("test", "run the tests", EVERYTHING, lambda options: test.run_tests(options.name), only_named)
    add("build", "build the flash image", packages.BUILD, _build)
    add("bench", "measure speed and memory", EVERYTHING, lambda options: bench.run_benchmarks(options.name), only_named)

    command = add("fuzz", "feed hostile input to every parser", EVERYTHING, _fuzz)
    command.add_argument("seconds", nargs="?", type=int, default=60, metavar="SECONDS", help="for each (default 60)")
    command.add_argument("name", nargs="?", default="", metavar="NAME", help=only_named)

    add("format", "lay out the C++ sources", ["clang-format-16", "git"], lambda _: style.format_sources())
    under = "only the files whose path begins with NAME"
    summary = "check the includes against the layers, and with clang-format and clang-tidy"
    add("lint", summary, EVERYTHING, lambda options: style.lint(options.name), under)
    return parser


def main():
    """Returns the exit status. An action fails by raising `Failure` or by returning False."""
    options = _parser().parse_args()
    try:
        packages.install(options.needs)
        return 1 if options.action(options) is False else 0
    except Failure as failure:
        print(f"dev: {failure}", file=sys.stderr)
        return 1
    except KeyboardInterrupt:
        return 130
