"""The layer diagram of layers.txt, and the check of every `#include "..."` of the product against it."""

import re
from pathlib import Path

DIAGRAM = "layers.txt"
SOURCE_SUFFIXES = (".h", ".cpp", ".c")

_INCLUDE = re.compile(r'\s*#\s*include\s*"([^"]+)"')


class DiagramError(Exception):
    """The diagram itself is wrong: the message names its line."""


class Diagram:
    """Each layer's path, what it stands on, and the single headers of other layers that it may include."""

    def __init__(self, text, root):
        self.stands_on, self.headers, lines = {}, {}, {}
        for number, line in enumerate(text.splitlines(), 1):
            words = [word.rstrip("/") for word in line.split("#", 1)[0].split()]
            if not words:
                continue
            if line[0].isspace() and lines:  # It goes on with the line above.
                self.stands_on[layer] += words
                continue
            layer, *below = words
            if layer in lines:
                raise DiagramError(f"{DIAGRAM}:{number}: {layer} is already on line {lines[layer]}")
            lines[layer] = number
            self.stands_on[layer] = below
        for layer, below in self.stands_on.items():
            self.headers[layer] = {name for name in below if name not in self.stands_on}
            self.stands_on[layer] = [name for name in below if name in self.stands_on]
            for name in self.headers[layer]:
                if not (root / name).is_file():
                    raise DiagramError(f"{DIAGRAM}:{lines[layer]}: {name} is no layer and no header")
        self.reach = {layer: self._reach(layer, (), lines) for layer in self.stands_on}

    def _reach(self, layer, path, lines):
        if layer in path:
            cycle = " -> ".join((*path[path.index(layer) :], layer))
            raise DiagramError(f"{DIAGRAM}:{lines[layer]}: a layer may not stand on itself: {cycle}")
        reached = {layer}
        for below in self.stands_on[layer]:
            reached |= self._reach(below, (*path, layer), lines)
        return reached

    def layer_of(self, path):
        """The longest layer whose path begins the given one, or None."""
        owners = [layer for layer in self.stands_on if path == layer or path.startswith(layer + "/")]
        return max(owners, key=len, default=None)

    def allows(self, layer, target):
        return self.layer_of(target) in self.reach[layer] or target in self.headers[layer]


def _sources(root, diagram, prefix):
    tops = sorted({layer.split("/")[0] for layer in diagram.stands_on if (root / layer.split("/")[0]).is_dir()})
    for top in tops:
        for path in sorted((root / top).rglob("*")):
            name = path.relative_to(root).as_posix()
            if path.suffix in SOURCE_SUFFIXES and path.is_file() and name.startswith(prefix):
                yield name


def faults(root, prefix=""):
    """One line for each include that the diagram does not allow, and for each source that is in no layer."""
    root = Path(root)
    diagram = Diagram((root / DIAGRAM).read_text(), root)
    found = []
    for name in _sources(root, diagram, prefix):
        layer = diagram.layer_of(name)
        if layer is None:
            found.append(f"{name}:1: no layer holds this source (see {DIAGRAM})")
            continue
        for number, line in enumerate((root / name).read_text(errors="replace").splitlines(), 1):
            match = _INCLUDE.match(line)
            if match and not diagram.allows(layer, match[1]):
                found.append(f"{name}:{number}: {layer} may not include {match[1]} (see {DIAGRAM})")
    return found
