"""What every generator in the build shares: how it fails and how it writes its results."""

import sys
from collections.abc import Callable
from pathlib import Path


class SourceError(Exception):
    """A mistake in a source file, worded for whoever wrote that file."""


def write_if_changed(path: Path, content: str | bytes) -> None:
    """Leaves an up-to-date file untouched, so that nothing that depends on it is rebuilt."""
    data = content.encode() if isinstance(content, str) else content
    if path.exists() and path.read_bytes() == data:
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def run(main: Callable[[], None]) -> None:
    try:
        main()
    except SourceError as error:
        sys.exit(f"error: {error}")
