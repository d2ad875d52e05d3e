"""The layer check of `./dev lint`: an include may reach down the diagram, never up or across it."""

import pytest

from tools.dev.layers import DiagramError, faults


def make_tree(folder, files):
    for name, content in files.items():
        (folder / name).parent.mkdir(parents=True, exist_ok=True)
        (folder / name).write_text(content)


DIAGRAM = "low\nmiddle  low\nhigh    middle generated.h\ngenerated.h  # written by the build\n"


def test_an_include_may_reach_any_layer_below_and_none_above(tmp_path):
    make_tree(
        tmp_path,
        {
            "layers.txt": DIAGRAM,
            "low/word.h": "#pragma once\n",
            "low/word.cpp": '#include "low/word.h"\n\n#include "high/page.h"\n',
            "middle/part.h": '#include "low/word.h"\n',
            "high/page.h": '#include <vector>\n#include "generated.h"\n  #  include "low/word.h"\n',
        },
    )
    assert faults(tmp_path) == ["low/word.cpp:3: low may not include high/page.h (see layers.txt)"]
    assert faults(tmp_path, prefix="high/") == []


@pytest.mark.parametrize(
    "diagram, complaint",
    [
        ("low  high\nhigh  low\n", "layers.txt:1: a layer may not stand on itself: low -> high -> low"),
        ("low\nhigh  lowest\n", "layers.txt:2: lowest is no layer and no header"),
        ("low\nlow  high\nhigh\n", "layers.txt:2: low is already on line 1"),
    ],
    ids=["cycle", "unknown layer", "twice"],
)
def test_a_diagram_that_is_no_diagram_is_refused(tmp_path, diagram, complaint):
    make_tree(tmp_path, {"layers.txt": diagram, "low/word.h": ""})
    with pytest.raises(DiagramError, match=complaint):
        faults(tmp_path)
