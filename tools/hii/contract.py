"""What setup and the board's forms agree on, read from the C++ header that names it, and checked against the forms."""

import re
from dataclasses import dataclass, field
from pathlib import Path
from uuid import UUID

from .build import SourceError
from .compiler import Compiler
from .forms import Pinned

HEADER = Path(__file__).resolve().parents[2] / "platform" / "uefi" / "board_setup.h"

_NAMESPACE = re.compile(r"^namespace ([\w:]+) \{")
_NAMESPACE_END = re.compile(r"^\}  // namespace ([\w:]+)")
_CONSTANT = re.compile(r'^inline constexpr \w+ k(\w+) = (\d+|"[0-9A-F-]+"_guid|u"\w+");')
_OPTIONAL = "if_present"


@dataclass
class Names:
    """The constants of one namespace, by their names without the leading k."""

    required: dict[str, int] = field(default_factory=dict)
    if_present: dict[str, int] = field(default_factory=dict)

    def __getattr__(self, name: str) -> int:
        try:
            return self.required[name]
        except KeyError:
            raise AttributeError(name) from None


@dataclass
class Contract:
    form_set: UUID
    setup_name: str
    setup_guid: UUID
    setup_size: int
    forms: Names
    prompts: Names
    setup_bytes: Names


def read(header: Path = HEADER) -> Contract:
    namespaces: list[str] = []
    constants: dict[tuple[str, ...], dict[str, str]] = {}
    for line in header.read_text().splitlines():
        if opened := _NAMESPACE.match(line):
            namespaces.append(opened[1])
        elif _NAMESPACE_END.match(line):
            namespaces.pop()
        elif constant := _CONSTANT.match(line):
            constants.setdefault(tuple(namespaces[1:]), {})[constant[1]] = constant[2]

    def names(namespace: str) -> Names:
        def numbers(path: tuple[str, ...]) -> dict[str, int]:
            return {name: int(value) for name, value in constants.get(path, {}).items()}

        return Names(numbers((namespace,)), numbers((namespace, _OPTIONAL)))

    top = constants[()]
    return Contract(
        form_set=UUID(top["FormSetGuid"].split('"')[1]),
        setup_name=top["SetupName"].split('"')[1],
        setup_guid=UUID(top["SetupGuid"].split('"')[1]),
        setup_size=int(top["SetupSize"]),
        forms=names("form"),
        prompts=names("prompt"),
        setup_bytes=names("setup_byte"),
    )


def camel_case(text: str) -> str:
    """A prompt's English words, without what stands in brackets: "CAS Latency (tCL)" is CasLatency."""
    words = re.findall(r"[A-Za-z0-9]+", re.sub(r"\(.*?\)", "", text))
    return "".join(word[0].upper() + word[1:].lower() for word in words)


def check(compiled: Compiler, contract: Contract, header: Path = HEADER) -> None:
    """Raises SourceError for the first disagreement between the forms and the header."""

    def fail(problem: str) -> SourceError:
        return SourceError(f"{problem} (see {header.name})")

    if compiled.form_set.guid != contract.form_set:
        raise fail(f"the form set's GUID is {compiled.form_set.guid}, not {contract.form_set}")

    form_ids = {page.id for page in compiled.pages}
    for name, number in contract.forms.required.items():
        if number not in form_ids:
            raise fail(f"the forms have no page {number}, which setup knows as the {name} form")

    pinned = {label.id: label.text for label in compiled.string_ids if isinstance(label, Pinned)}
    known = contract.prompts.required | contract.prompts.if_present
    for number, text in pinned.items():
        if number not in known.values():
            raise fail(f"{text!r} is pinned to string id {number}, which setup does not name")
    for name, number in known.items():
        if number in pinned and not name.startswith(camel_case(pinned[number])):
            raise fail(f"string id {number} is {pinned[number]!r} in the forms, but setup knows it as k{name}")
        if number not in pinned and name in contract.prompts.required:
            raise fail(f"the forms pin no string id {number}, which setup knows as k{name}")

    setup = next((v for v in compiled.form_set.variables if v.name == contract.setup_name), None)
    if setup is None or setup.size != contract.setup_size:
        raise fail(f"the forms' {contract.setup_name} is not {contract.setup_size} bytes")
    at_offset = {q.field.offset: q for q in compiled.questions if q.field and q.field.variable is setup}
    for name, offset in contract.setup_bytes.required.items():
        question = at_offset.get(offset)
        if question is None:
            raise fail(f"no question of the forms stands at byte {offset} of {setup.name}, which setup knows as k{name}")
        label = question.prompt.text if isinstance(question.prompt, Pinned) else question.prompt
        if name not in (question.name, camel_case(label or "")):
            raise fail(f"byte {offset} of {setup.name} is {question.name or label!r} in the forms, not k{name}")
