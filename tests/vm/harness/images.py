"""Variants of the flash image. Compressing one takes seconds, so each is kept until the build makes another image."""

import fcntl
import hashlib

from tools.image import flash
from tools.image.volume import File
from tools.paths import BUILD, CODE_IMAGE, MODULES

CACHE = BUILD / "test-images"


def variant(added, removed):
    """The path of the image with the modules `added` and without the drivers `removed`."""
    if not added and not removed:
        return CODE_IMAGE
    files = [MODULES / f"{name}.ffs" for name in added]
    path = CACHE / f"{hashlib.sha256(repr((added, removed)).encode()).hexdigest()[:16]}.fd"
    CACHE.mkdir(exist_ok=True)
    with open(path.with_suffix(".lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)  # Journeys run side by side.
        if not path.exists() or path.stat().st_mtime < max(each.stat().st_mtime for each in [CODE_IMAGE, *files]):
            additions = [File(each.read_bytes()) for each in files]
            path.write_bytes(flash.splice(CODE_IMAGE.read_bytes(), additions, removed))
    return path
