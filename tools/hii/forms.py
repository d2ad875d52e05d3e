"""The vocabulary in which forms are written. Each declaration knows its own opcodes.

    fast_boot = CheckBox("Fast Boot", "Skips devices that booting does not need.", setup[4], default=True)
    Page(10015, "Boot", fast_boot, SuppressIf(fast_boot.is_(False), OneOf(...)))

Texts are plain English strings, translated through gettext catalogues. A question that is given a `name` appears
under that name in the generated C++ header.
"""

from __future__ import annotations

from collections.abc import Callable, Iterable, Mapping, Sequence
from dataclasses import KW_ONLY, dataclass
from enum import IntEnum
from typing import TYPE_CHECKING, ClassVar
from uuid import UUID

from .build import SourceError
from .ifr import CheckBoxFlag, Clock, Code, DefaultId, Op, OptionFlag, QuestionFlag, ValueType, op
from .storage import Field, Special, Variable

if TYPE_CHECKING:
    from .compiler import Compiler


@dataclass(frozen=True)
class Pinned:
    """A text whose string id other code relies on."""

    id: int
    text: str


@dataclass(frozen=True)
class Live:
    """A text that the driver uses or rewrites while it runs; `name` is its id's name in the generated header."""

    name: str
    text: str = "N/A"


@dataclass(frozen=True)
class Fact(Live):
    """A live text that reads alike in every language, such as a reading or a model name. Only the first language's
    package holds it, so the driver writes it once; setup finds it there from the others."""


Label = str | Pinned | Live | None


@dataclass(frozen=True)
class Expression:
    """A condition. Conditions combine with `&`, `|` and `~`."""

    postfix: Callable[[Compiler], list[Op]]

    def __and__(self, other: Expression) -> Expression:
        return Expression(lambda c: [*self.postfix(c), *other.postfix(c), op(Code.AND)])

    def __or__(self, other: Expression) -> Expression:
        return Expression(lambda c: [*self.postfix(c), *other.postfix(c), op(Code.OR)])

    def __invert__(self) -> Expression:
        return Expression(lambda c: [*self.postfix(c), op(Code.NOT)])

    def emit(self, compiler: Compiler) -> Op:
        first, *rest = self.postfix(compiler)
        return first.opening(rest) if rest else first


ALWAYS = Expression(lambda _: [op(Code.TRUE)])


class Statement:
    def emit(self, compiler: Compiler) -> Op:
        raise NotImplementedError


@dataclass
class Subtitle(Statement):
    text: Label

    def emit(self, compiler: Compiler) -> Op:
        return op(Code.SUBTITLE, "HHB", compiler.string(self.text), 0, 0)


@dataclass
class Text(Statement):
    prompt: Label
    value: Label = ""
    help: Label = ""

    def emit(self, compiler: Compiler) -> Op:
        return op(Code.TEXT, "HHH", *map(compiler.string, (self.prompt, self.help, self.value)))


@dataclass
class ResetButton(Statement):
    prompt: Label
    help: Label

    def emit(self, compiler: Compiler) -> Op:
        prompt, help_text = map(compiler.string, (self.prompt, self.help))
        return op(Code.RESET_BUTTON, "HHH", prompt, help_text, DefaultId.STANDARD).opening(())


class _Conditional(Statement):
    code: ClassVar[Code]

    def __init__(self, condition: Expression, *statements: Statement):
        self.condition = condition
        self.statements = statements

    def emit(self, compiler: Compiler) -> Op:
        return op(self.code).opening(part.emit(compiler) for part in (self.condition, *self.statements))


class SuppressIf(_Conditional):
    code = Code.SUPPRESS_IF


class GrayOutIf(_Conditional):
    code = Code.GRAY_OUT_IF


class Keyed(SuppressIf):
    """A special control: the engine acts on `key` as the `Special` record of the marker's variable says."""

    def __init__(self, marker: Question, key: int, statement: Statement):
        super().__init__(Expression(lambda c: [op(Code.EQ_ID_VAL, "HH", c.question_id(marker), key)]), statement)


class Repeated(Keyed):
    """A template that setup shows once for each element that `counter` counts."""

    _GROUP_KEY = 0xFFFF

    def __init__(self, counter: Question, template: Statement):
        super().__init__(counter, self._GROUP_KEY, template)


@dataclass
class _Check:
    code: ClassVar[Code]
    condition: Callable[[Question], Expression]  # Given the question that the check belongs to.
    message: Label

    def emit(self, compiler: Compiler, question: Question) -> Op:
        return op(self.code, "H", compiler.string(self.message)).opening([self.condition(question).emit(compiler)])


class InconsistentIf(_Check):
    code = Code.INCONSISTENT_IF


class NoSubmitIf(_Check):
    code = Code.NO_SUBMIT_IF


@dataclass(eq=False)
class Question(Statement):
    code: ClassVar[Code]
    prompt: Label
    help: Label
    field: Field | None = None
    _: KW_ONLY
    name: str = ""
    callback: bool = False
    reset: bool = True  # Whether a change takes effect only after a restart.
    unlocked: bool = False  # Exempt from the form set's `locked_when`.
    checks: Sequence[_Check] = ()

    @property
    def size(self) -> int:
        """The bytes of storage."""
        return 0

    def default_bytes(self, store: DefaultId) -> bytes | None:
        return None

    def is_(self, *values: int) -> Expression:
        """Holds when the question has one of the values."""

        def postfix(compiler: Compiler) -> list[Op]:
            question = compiler.question_id(self)
            if compiler.is_special(self):
                # The short forms below would make the engine take the controls inside for special ones.
                tests = [[self._value(compiler), op(Code.UINT64, "Q", value), op(Code.EQUAL)] for value in values]
                return sum(tests, []) + [op(Code.OR)] * (len(values) - 1)
            if len(values) == 1:
                return [op(Code.EQ_ID_VAL, "HH", question, *values)]
            return [op(Code.EQ_ID_VAL_LIST, f"HH{len(values)}H", question, len(values), *values)]

        return Expression(postfix)

    def exceeds(self, other: Question) -> Expression:
        return Expression(lambda c: [self._value(c), other._value(c), op(Code.GREATER_THAN)])

    def emit(self, compiler: Compiler) -> Op:
        flags = QuestionFlag.CALLBACK * self.callback | QuestionFlag.RESET_REQUIRED * (self.reset and bool(self.field))
        prompt, help_text = map(compiler.string, (self.prompt, self.help))
        store, offset = compiler.place(self)
        header = op(self.code, "HHHHHB", prompt, help_text, compiler.question_id(self), store, offset, flags)
        scope = (*self._scope(compiler), *(check.emit(compiler, self) for check in self.checks))
        question = Op(self.code, header.payload + self._tail(compiler), scope)
        lock = compiler.form_set.locked_when
        return op(Code.GRAY_OUT_IF).opening([lock.emit(compiler), question]) if lock and not self.unlocked else question

    def _value(self, compiler: Compiler) -> Op:
        return op(Code.QUESTION_REF1, "H", compiler.question_id(self))

    def _tail(self, compiler: Compiler) -> bytes:
        """What follows the question header in the opcode."""
        return b""

    def _scope(self, compiler: Compiler) -> Iterable[Op]:
        return ()

    def _error(self, problem: str) -> SourceError:
        return SourceError(f"{self.prompt or self.name!r}: {problem}")


@dataclass(eq=False, kw_only=True)
class _Integer(Question):
    width: int = 1
    default: int | None = None
    manufacturing: int | None = None  # The default on the production line, where that differs.

    @property
    def size(self) -> int:
        return self.width

    def default_value(self, store: DefaultId) -> int | None:
        differs = store == DefaultId.MANUFACTURING and self.manufacturing is not None
        return self.manufacturing if differs else self.default

    def default_bytes(self, store: DefaultId) -> bytes | None:
        value = self.default_value(store)
        return None if value is None else self._encode(value)

    def _encode(self, value: int) -> bytes:
        try:
            return value.to_bytes(self.width, "little", signed=value < 0)
        except OverflowError:
            raise self._error(f"{value} does not fit {self.width} bytes") from None

    def _limits(self, display: int, *limits: int) -> bytes:
        return bytes([display | ValueType.of_width(self.width)]) + b"".join(map(self._encode, limits))

    def _check_defaults(self, allowed: Iterable[int]) -> None:
        for value in (self.default, self.manufacturing):
            if value is not None and value not in allowed:
                raise self._error(f"the default {value} is not a value that it can take")


@dataclass(eq=False, kw_only=True)
class CheckBox(_Integer):
    code = Code.CHECKBOX
    default: bool = False

    def _tail(self, compiler: Compiler) -> bytes:
        standard, manufacturing = map(self.default_value, DefaultId)
        return bytes([CheckBoxFlag.DEFAULT * standard | CheckBoxFlag.MANUFACTURING * manufacturing])


class Display(IntEnum):
    SIGNED = 0x00
    DECIMAL = 0x10
    HEX = 0x20


@dataclass(eq=False, kw_only=True)
class Numeric(_Integer):
    code = Code.NUMERIC
    minimum: int = 0
    maximum: int
    step: int = 1
    display: Display = Display.DECIMAL

    def _tail(self, compiler: Compiler) -> bytes:
        self._check_defaults(range(self.minimum, self.maximum + 1, self.step))
        return self._limits(self.display, self.minimum, self.maximum, self.step)

    def _scope(self, compiler: Compiler) -> Iterable[Op]:
        for store, value in zip(DefaultId, (self.default, self.manufacturing)):
            if value is not None:
                yield op(Code.DEFAULT, f"HB{self.width}s", store, ValueType.of_width(self.width), self._encode(value))


@dataclass(eq=False, kw_only=True)
class OneOf(_Integer):
    code = Code.ONE_OF
    options: Mapping[int, Label] | Sequence[Label]  # A sequence is numbered from 0.

    def __post_init__(self):
        if not isinstance(self.options, Mapping):
            self.options = dict(enumerate(self.options))

    def _tail(self, compiler: Compiler) -> bytes:
        self._check_defaults(self.options)
        return self._limits(Display.DECIMAL, min(self.options), max(self.options), 0)

    def _scope(self, compiler: Compiler) -> Iterable[Op]:
        kind = ValueType.of_width(self.width)
        standard, manufacturing = map(self.default_value, DefaultId)
        for value, text in self.options.items():
            flags = kind | OptionFlag.DEFAULT * (value == standard)
            flags |= OptionFlag.MANUFACTURING * (value == manufacturing)
            yield op(Code.ONE_OF_OPTION, f"HBB{self.width}s", compiler.string(text), flags, kind, self._encode(value))


@dataclass(eq=False, kw_only=True)
class OrderedList(Question):
    """The options are numbered from 1, and by default stand in the order given."""

    code = Code.ORDERED_LIST
    options: Sequence[Label]

    @property
    def size(self) -> int:
        return len(self.options)

    def default_bytes(self, store: DefaultId) -> bytes:
        return bytes(range(1, self.size + 1))

    def _tail(self, compiler: Compiler) -> bytes:
        return bytes([self.size, 0])

    def _scope(self, compiler: Compiler) -> Iterable[Op]:
        for value, text in enumerate(self.options, 1):
            yield op(Code.ONE_OF_OPTION, "HBBB", compiler.string(text), 0, ValueType.UINT8, value)
        order = self.default_bytes(DefaultId.STANDARD)
        yield op(Code.DEFAULT, f"HB{self.size}s", DefaultId.STANDARD, ValueType.BUFFER, order)


@dataclass(eq=False, kw_only=True)
class _Characters(Question):
    shortest: int = 0
    longest: int

    @property
    def size(self) -> int:
        return 2 * self.longest


class String(_Characters):
    code = Code.STRING

    def _tail(self, compiler: Compiler) -> bytes:
        return bytes([self.shortest, self.longest, 0])


class Password(_Characters):
    code = Code.PASSWORD

    def _tail(self, compiler: Compiler) -> bytes:
        return self.shortest.to_bytes(2, "little") + self.longest.to_bytes(2, "little")


@dataclass(eq=False, kw_only=True)
class _Moment(Question):
    clock: Clock = Clock.REAL_TIME  # Applies when there is no field.

    def _tail(self, compiler: Compiler) -> bytes:
        return bytes([Clock.VARIABLE if self.field else self.clock])


class Date(_Moment):
    code = Code.DATE
    size = 4


class Time(_Moment):
    code = Code.TIME
    size = 3


@dataclass(eq=False, kw_only=True)
class Action(Question):
    """A button that calls the driver."""

    code = Code.ACTION
    callback: bool = True


@dataclass(eq=False, kw_only=True)
class Link(Question):
    """Leads to `page`. Without one it stays where it is, which suits a special control that only acts."""

    code = Code.REF
    page: Page | None = None
    unlocked: bool = True

    def _tail(self, compiler: Compiler) -> bytes:
        return compiler.form_id(self.page).to_bytes(2, "little")


class Page(Statement):
    """A form. Where it stands among another page's statements, a link to it appears."""

    def __init__(self, id: int, title: Label, *statements: Statement, help: Label = ""):
        self.id = id
        self.title = title
        self.help = help
        self.statements = statements

    def emit(self, compiler: Compiler) -> Op:
        return Link(self.title, self.help, page=self).emit(compiler)


@dataclass(kw_only=True)
class FormSet:
    guid: UUID
    title: Label
    help: Label
    root: Page
    variables: Sequence[Variable]
    form_class: int = 0
    specials: Sequence[Special] = ()
    strings: Sequence[Live] = ()  # Texts on no page, for the driver's own dialogs.
    locked_when: Expression | None = None  # Greys out every question that is not `unlocked`.
