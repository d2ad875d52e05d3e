"""Makes the setup data that the driver reads from its own firmware file.

The data lists the setup variables and the special controls, and holds a form set's pages and controls ready parsed.
Those records must equal what the engine's own parser makes of the same opcodes: the engine uses either.
"""

import argparse
import struct
from collections.abc import Iterator
from dataclasses import dataclass, field
from enum import IntFlag
from pathlib import Path
from uuid import UUID

from hii.build import SourceError, run, write_if_changed
from hii.compiler import Compiler, compile_source
from hii.ifr import CheckBoxFlag, Clock, Code, DefaultId, Op, OptionFlag, QuestionFlag
from hii.packages import PACKAGE_HEADER_SIZE, ucs2
from hii.storage import Attributes, Saving, Special, Variable

SIGNATURE = b"Setup data"
ROOT_FORM_SET_GUID = UUID("2F6A9D41-7C1E-4B83-A5D2-90E4C3B7186F")
FIXED_VARIABLES = 55  # The engine gives some indices below this one a meaning, so all of them must exist.
UNUSED_VARIABLE = Variable("", UUID(int=0), 0, attributes=Attributes.THIS_BOOT, saving=Saving.MEMORY_ONLY)
ALIGNMENT = 8

HEADER = struct.Struct("<20s16s8x6I4x")
PAGE = struct.Struct("<8xHH2xHHH8xI")
CONTROL = struct.Struct("<8xIH2xB3xHHH2xIH2xH2xQqHHH2x")
VARIABLE = struct.Struct("<16s80sIII12xH6x")
FORM_SET_ID = struct.Struct("<16sHH")
TEXT_FIELD_SIZE = 80

NO_PAGE = 0xFFFF
CLOCK_REFRESH_PERIOD = 5  # One second, in the engine's fifths of a second.

CONTROL_TYPES = {
    Code.REF: 1,
    Code.TEXT: 3,
    Code.DATE: 4,
    Code.TIME: 5,
    Code.ONE_OF: 6,
    Code.SUBTITLE: 8,
    Code.INCONSISTENT_IF: 9,
    Code.CHECKBOX: 10,
    Code.NUMERIC: 11,
    Code.PASSWORD: 13,
    Code.ORDERED_LIST: 15,
    Code.STRING: 19,
    Code.NO_SUBMIT_IF: 22,
    Code.ACTION: 27,
    Code.RESET_BUTTON: 28,
}
CONDITIONS = (Code.SUPPRESS_IF, Code.GRAY_OUT_IF)
CHECKS = (Code.INCONSISTENT_IF, Code.NO_SUBMIT_IF)
STATEMENTS = (Code.SUBTITLE, Code.TEXT, Code.RESET_BUTTON)


class ControlFlag(IntFlag):
    PARSED = 0x01
    RESET_REQUIRED = 0x08
    READ_ONLY = 0x10
    CALLBACK = 0x20


class VariableFlag(IntFlag):
    NEVER_WRITTEN = 0x02
    MEMORY_ONLY = 0x04
    PLAIN = 0x1000


SAVING_FLAGS = {
    Saving.SAVED: 0,
    Saving.NEVER_WRITTEN: VariableFlag.NEVER_WRITTEN,
    Saving.MEMORY_ONLY: VariableFlag.NEVER_WRITTEN | VariableFlag.MEMORY_ONLY,
}


@dataclass
class Control:
    type: int
    page: int
    running_count: int
    opcode: int = 0  # From the package header; 0 for a check.
    condition: int = 0  # From the opcode, or from the package header where there is no opcode.
    prompt: int = 0
    help: int = 0
    question: int = 0
    variable: int = 0
    destination: int = NO_PAGE
    flags: int = ControlFlag.PARSED
    refresh_period: int = 0
    standard: bytes = b""
    manufacturing: bytes = b""
    default_list: list[tuple[int, bytes]] = field(default_factory=list)

    def encode(self) -> bytes:
        width = max(len(self.standard), len(self.manufacturing))
        header = CONTROL.pack(
            *(self.variable, self.question, len(self.default_list), self.type, self.page, self.destination),
            *(self.flags | self.refresh_period << 8, self.help, self.running_count, self.opcode, self.condition),
            *(width, width, self.prompt),
        )
        values = self.manufacturing.ljust(width, b"\0") + self.standard.ljust(width, b"\0")
        return padded(header + values + b"".join(struct.pack("<H", store) + v for store, v in self.default_list))


@dataclass
class Page:
    id: int
    form_set: int = 0
    form: int = 0
    title: int = 0
    parent: int = 0
    controls: list[Control] = field(default_factory=list)


def padded(data: bytes) -> bytes:
    return data + bytes(-len(data) % ALIGNMENT)


def text_field(text: str) -> bytes:
    data = ucs2(text)
    if len(data) > TEXT_FIELD_SIZE:
        raise SourceError(f"{text!r} is too long for a setup record")
    return data


def list_variables(declared: list[Variable]) -> list[Variable]:
    fixed = {}
    for variable in (variable for variable in declared if variable.index is not None):
        if variable.index >= FIXED_VARIABLES or fixed.setdefault(variable.index, variable) is not variable:
            raise SourceError(f"{variable.name} cannot have the index {variable.index}")
    table = [fixed.get(index, UNUSED_VARIABLE) for index in range(FIXED_VARIABLES)]
    return table + [variable for variable in declared if variable.index is None]


def find_controls(holder: Op, offset: int, condition: int = 0) -> Iterator[tuple[int, Op, int]]:
    """Each statement and question inside `holder`: its offset, its opcode, and its outermost condition's offset."""
    for inner_offset, inner in holder.contents(offset):
        if inner.code in CONDITIONS:
            yield from find_controls(inner, inner_offset, condition or inner_offset)
        elif inner.code in CONTROL_TYPES:
            yield inner_offset, inner, condition


def read_defaults(control: Control, question: Op) -> None:
    if question.code == Code.CHECKBOX:
        (flags,) = question.unpack("B", 13)
        control.standard = b"\1" if flags & CheckBoxFlag.DEFAULT else b""
        control.manufacturing = b"\1" if flags & CheckBoxFlag.MANUFACTURING else b""
    for inner in question.scope:
        if inner.code == Code.ONE_OF_OPTION:
            flags, value = inner.payload[2], inner.payload[4:]
            control.standard = value if flags & OptionFlag.DEFAULT else control.standard
            control.manufacturing = value if flags & OptionFlag.MANUFACTURING else control.manufacturing
        elif inner.code == Code.DEFAULT:
            (store,), value = inner.unpack("H"), inner.payload[3:]
            control.default_list.append((store, value))
            control.standard = value if store == DefaultId.STANDARD else control.standard


class SetupData:
    def __init__(self, compiled: Compiler):
        self._compiled = compiled
        self._variables = list_variables(compiled.form_set.variables)
        self._index_of_store = {number: self._variables.index(v) for v, number in compiled.store_ids.items()}

        forms = [(at, op) for at, op in compiled.opcodes.contents(PACKAGE_HEADER_SIZE) if op.code == Code.FORM]
        self._pages = [Page(0)] + [Page(number, 1, *form.unpack("HH")) for number, (_, form) in enumerate(forms, 1)]
        self._page_of_form = {page.form: page for page in self._pages[1:]}
        for page, (offset, form) in zip(self._pages[1:], forms):
            self._parse_form(page, offset, form)

    def encode(self) -> bytes:
        form_set = self._compiled.form_set
        pages, controls = self._encode_pages()
        identities = [(ROOT_FORM_SET_GUID.bytes_le, 0, 0), (form_set.guid.bytes_le, form_set.form_class, 0)]
        tables = [
            table(pages, base=HEADER.size),
            controls,
            table([self._encode_variable(variable) for variable in self._variables]),
            struct.pack("<II", len(self._compiled.package), 0),
            table([encode_special(special) for special in form_set.specials]),
            table([FORM_SET_ID.pack(*identity) for identity in identities]),
        ]
        offsets = [HEADER.size + sum(map(len, tables[:position])) for position in range(len(tables))]
        return HEADER.pack(SIGNATURE, ROOT_FORM_SET_GUID.bytes_le, *offsets) + b"".join(tables)

    def _parse_form(self, page: Page, form_offset: int, form: Op) -> None:
        running_count = 0
        for offset, op, condition in find_controls(form, form_offset):
            control = Control(CONTROL_TYPES[op.code], page.id, running_count, offset)
            control.condition = condition - offset if condition else 0
            control.prompt, control.help = op.unpack("HH")
            if op.code not in STATEMENTS:
                self._parse_question(control, op)
            page.controls.append(control)
            for check_offset, check in op.contents(offset):
                if check.code in CHECKS:
                    page.controls.append(Control(CONTROL_TYPES[check.code], page.id, running_count, 0, check_offset))
            running_count += op.count_inside()

    def _parse_question(self, control: Control, question: Op) -> None:
        control.question, store, _, flags = question.unpack("HHHB", 6)
        control.flags |= sum(ControlFlag[flag.name] for flag in QuestionFlag(flags))
        if store:
            control.variable = self._index_of_store[store]
        if question.code in (Code.DATE, Code.TIME) and question.unpack("B", 13) == (Clock.REAL_TIME,):
            control.refresh_period = CLOCK_REFRESH_PERIOD
        if question.code == Code.REF:
            target = self._page_of_form[question.unpack("H", 13)[0]]
            control.destination = target.id
            if target.id not in (1, control.page):
                target.parent = control.page
        read_defaults(control, question)

    def _encode_pages(self) -> tuple[list[bytes], bytes]:
        # Offset 0 stays unused: in a page's list it stands for "no control".
        pages, controls = [], bytearray(ALIGNMENT)
        for page in self._pages:
            record = PAGE.pack(page.form_set, page.form, page.title, page.id, page.parent, len(page.controls))
            for control in page.controls:
                record += struct.pack("<I", len(controls))
                controls += control.encode()
            pages.append(padded(record))
        return pages, bytes(controls)

    def _encode_variable(self, variable: Variable) -> bytes:
        flags = SAVING_FLAGS[variable.saving] | (0 if variable.routed else VariableFlag.PLAIN)
        store = self._compiled.store_ids.get(variable, 0)
        name = text_field(variable.name)
        return VARIABLE.pack(variable.guid.bytes_le, name, variable.attributes, store, flags, variable.size)


def encode_special(special: Special) -> bytes:
    return VARIABLE.pack(special.guid.bytes_le, text_field("|".join(special.paths)), special.action, special.kind, 0, 0)


def table(records: list[bytes], base: int = 0) -> bytes:
    """A count, the records' offsets and the records; `base` is the offset of the table itself."""
    start = base + len(padded(bytes(4 + 4 * len(records))))
    offsets = [start + sum(map(len, records[:position])) for position in range(len(records))]
    return padded(padded(struct.pack(f"<I{len(records)}I", len(records), *offsets)) + b"".join(records))


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("source", type=Path, help="the module or package that defines FORM_SET")
    parser.add_argument("output", type=Path)
    arguments = parser.parse_args()
    write_if_changed(arguments.output, SetupData(compile_source(arguments.source)).encode())


if __name__ == "__main__":
    run(main)
