"""The Internal Forms Representation as a tree of opcodes, and its encoding."""

import struct
from collections.abc import Iterable, Iterator
from dataclasses import dataclass, replace
from enum import IntEnum, IntFlag

from .build import SourceError

HEADER_SIZE = 2
_SCOPE_BIT = 0x80


class Code(IntEnum):
    FORM = 0x01
    SUBTITLE = 0x02
    TEXT = 0x03
    ONE_OF = 0x05
    CHECKBOX = 0x06
    NUMERIC = 0x07
    PASSWORD = 0x08
    ONE_OF_OPTION = 0x09
    SUPPRESS_IF = 0x0A
    ACTION = 0x0C
    RESET_BUTTON = 0x0D
    FORM_SET = 0x0E
    REF = 0x0F
    NO_SUBMIT_IF = 0x10
    INCONSISTENT_IF = 0x11
    EQ_ID_VAL = 0x12
    EQ_ID_VAL_LIST = 0x14
    AND = 0x15
    OR = 0x16
    NOT = 0x17
    GRAY_OUT_IF = 0x19
    DATE = 0x1A
    TIME = 0x1B
    STRING = 0x1C
    ORDERED_LIST = 0x23
    VARSTORE = 0x24
    VARSTORE_EFI = 0x26
    END = 0x29
    EQUAL = 0x2F
    GREATER_THAN = 0x31
    QUESTION_REF1 = 0x40
    UINT64 = 0x45
    TRUE = 0x46
    DEFAULT = 0x5B
    DEFAULTSTORE = 0x5C
    GUID = 0x5F


class ValueType(IntEnum):
    UINT8 = 0
    UINT16 = 1
    UINT32 = 2
    UINT64 = 3
    BUFFER = 11

    @classmethod
    def of_width(cls, width: int) -> "ValueType":
        return cls((1, 2, 4, 8).index(width))


class QuestionFlag(IntFlag):
    READ_ONLY = 0x01
    CALLBACK = 0x04
    RESET_REQUIRED = 0x10


class OptionFlag(IntFlag):
    DEFAULT = 0x10
    MANUFACTURING = 0x20


class CheckBoxFlag(IntFlag):
    DEFAULT = 0x01
    MANUFACTURING = 0x02


class DefaultId(IntEnum):
    STANDARD = 0
    MANUFACTURING = 1


class Clock(IntEnum):
    """Where a date or a time is kept, as its opcode's flags say it."""

    VARIABLE = 0x00
    REAL_TIME = 0x10
    WAKE_UP = 0x20


@dataclass(frozen=True)
class Op:
    code: Code
    payload: bytes = b""
    scope: tuple["Op", ...] | None = None

    def opening(self, ops: Iterable["Op"]) -> "Op":
        return replace(self, scope=tuple(ops))

    def unpack(self, layout: str, offset: int = HEADER_SIZE) -> tuple:
        """The fields that start `offset` bytes into the opcode."""
        return struct.unpack_from("<" + layout, self.payload, offset - HEADER_SIZE)

    def encode(self) -> bytes:
        length = HEADER_SIZE + len(self.payload)
        if length >= _SCOPE_BIT:
            raise SourceError(f"a {self.code.name} opcode of {length} bytes is too long")
        if self.scope is None:
            return bytes([self.code, length]) + self.payload
        body = b"".join(inner.encode() for inner in (*self.scope, Op(Code.END)))
        return bytes([self.code, length | _SCOPE_BIT]) + self.payload + body

    def contents(self, offset: int) -> Iterator[tuple[int, "Op"]]:
        """The opcodes directly inside this one, each with its offset, when this one lies at `offset`."""
        offset += HEADER_SIZE + len(self.payload)
        for inner in self.scope or ():
            yield offset, inner
            offset += len(inner.encode())

    def count_inside(self) -> int:
        """How many opcodes follow this one up to and including its END."""
        return 0 if self.scope is None else 1 + sum(1 + inner.count_inside() for inner in self.scope)


def op(code: Code, layout: str = "", *fields: int | bytes) -> Op:
    return Op(code, struct.pack("<" + layout, *fields))
