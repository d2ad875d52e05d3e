"""Turns a declared form set into opcodes, numbering its strings, questions and variable stores on the way."""

import importlib
import itertools
import sys
from pathlib import Path
from uuid import UUID

from .build import SourceError
from .forms import FormSet, Label, Live, Page, Pinned, Question
from .ifr import Code, DefaultId, Op, op
from .packages import LANGUAGE_NAME_ID, PackageType, package
from .storage import Variable

_SETUP_CLASS = UUID("93039971-8545-4B04-B45E-32EB8326040E")
_EXTENSION_GUID = UUID("0F0B1735-87A0-4193-B266-538C38AF48CE")
_EXTENSION_CLASS = 3
_EXTENSION_SUBCLASS = 4
_DEFAULT_STORES = {DefaultId.STANDARD: "Standard", DefaultId.MANUFACTURING: "Manufacturing"}


class Compiler:
    """Compiles on construction; its attributes are the result."""

    def __init__(self, form_set: FormSet):
        self.form_set = form_set
        self.store_ids = {variable: number for number, variable in enumerate(form_set.variables, 1)}

        # A first pass meets the pinned ids, so that the second can number the other strings around them.
        self._pins: dict[int, Pinned] = {}
        self._compile()
        self.opcodes = self._compile()
        self.package = package(PackageType.FORMS, self.opcodes.encode())
        self._check_questions()

    def defaults(self, variable: Variable, store: DefaultId) -> bytes:
        data = bytearray(variable.initial.ljust(variable.size, b"\0"))
        for question in self._questions_of(variable):
            if (value := question.default_bytes(store)) is not None:
                data[question.field.offset : question.field.offset + len(value)] = value
        return bytes(data)

    # What declarations ask of the compiler while they emit.

    def string(self, label: Label) -> int:
        if label is None:
            return 0
        if isinstance(label, Pinned) and self._pins.setdefault(label.id, label) != label:
            raise SourceError(f"string id {label.id} is pinned to {self._pins[label.id].text!r} and {label.text!r}")
        if label not in self.string_ids:
            self.string_ids[label] = label.id if isinstance(label, Pinned) else next(self._free_string_ids)
        return self.string_ids[label]

    @property
    def pages(self) -> list[Page]:
        return self._pages

    def question_id(self, question: Question) -> int:
        return self.question_ids.setdefault(question, len(self.question_ids) + 1)

    def form_id(self, page: Page | None) -> int:
        if page is None:
            return self._page.id
        if page not in self._pages:
            if any(known.id == page.id for known in self._pages):
                raise SourceError(f"two pages have the form id {page.id}")
            self._pages.append(page)
        return page.id

    def place(self, question: Question) -> tuple[int, int]:
        """Records that the question is on a page, and gives its variable store and offset."""
        if question in self.questions:
            raise SourceError(f"{question.prompt!r} is placed twice")
        self.questions.append(question)
        if not question.field:
            return 0, 0
        variable, offset = question.field
        if variable not in self.store_ids:
            raise SourceError(f"{variable.name} is not among the form set's variables")
        return self.store_ids[variable], offset

    def is_special(self, question: Question) -> bool:
        return any(question.field and question.field.variable.guid == s.guid for s in self.form_set.specials)

    def _compile(self) -> Op:
        self.string_ids: dict[str | Pinned | Live, int] = {}
        self.question_ids: dict[Question, int] = {}
        self.questions: list[Question] = []
        self._free_string_ids = (n for n in itertools.count(LANGUAGE_NAME_ID + 1) if n not in self._pins)
        self._pages = [self.form_set.root]

        form_set = self.form_set
        title, help_text = map(self.string, (form_set.title, form_set.help))
        for label in form_set.strings:
            self.string(label)
        head = op(Code.FORM_SET, "16sHHB16s", form_set.guid.bytes_le, title, help_text, 1, _SETUP_CLASS.bytes_le)
        return head.opening(
            [
                op(Code.GUID, "16sBH", _EXTENSION_GUID.bytes_le, _EXTENSION_CLASS, form_set.form_class),
                op(Code.GUID, "16sBH", _EXTENSION_GUID.bytes_le, _EXTENSION_SUBCLASS, 0),
                *(op(Code.DEFAULTSTORE, "HH", self.string(name), store) for store, name in _DEFAULT_STORES.items()),
                *map(self._variable_store, form_set.variables),
                *map(self._form, self._pages),  # The list grows as links are met: each page follows its elders.
            ]
        )

    def _variable_store(self, variable: Variable) -> Op:
        guid, number, name = variable.guid.bytes_le, self.store_ids[variable], variable.name.encode("ascii") + b"\0"
        if variable.routed:
            return op(Code.VARSTORE, f"16sHH{len(name)}s", guid, number, variable.size, name)
        return op(Code.VARSTORE_EFI, f"H16sIH{len(name)}s", number, guid, variable.attributes, variable.size, name)

    def _form(self, page: Page) -> Op:
        self._page = page
        head = op(Code.FORM, "HH", page.id, self.string(page.title))
        return head.opening(statement.emit(self) for statement in page.statements)

    def _questions_of(self, variable: Variable) -> list[Question]:
        return [question for question in self.questions if question.field and question.field.variable is variable]

    def _check_questions(self) -> None:
        for question in self.question_ids.keys() - self.questions:
            raise SourceError(f"a condition tests {question.prompt or question.name!r}, which is on no page")
        for variable in self.form_set.variables:
            free = 0
            for question in sorted(self._questions_of(variable), key=lambda question: question.field.offset):
                if question.field.offset < free:
                    raise SourceError(f"{question.prompt!r} overlaps another question in {variable.name}")
                free = question.field.offset + question.size
                if free > variable.size:
                    raise SourceError(f"{question.prompt!r} lies outside {variable.name}")


def compile_source(source: Path) -> Compiler:
    """Compiles the `FORM_SET` of a Python module or package."""
    sys.path.insert(0, str(source.parent))
    return Compiler(importlib.import_module(source.stem).FORM_SET)
