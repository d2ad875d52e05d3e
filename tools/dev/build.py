"""Configuring and building the CMake presets."""

from tools.dev.shell import run
from tools.paths import BUILD


def configure(preset):
    if not (BUILD / preset / "build.ninja").exists():
        run("cmake", "--preset", preset, "--log-level=WARNING")


def build(preset, *targets):
    configure(preset)
    run("ninja", "-C", BUILD / preset, *targets)
