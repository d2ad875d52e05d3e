"""Kinds of row that several tabs use."""

from collections.abc import Iterable, Mapping
from enum import IntEnum

from hii.forms import Keyed, Label, Link, OneOf, Question, Statement, SuppressIf, Text
from hii.storage import Field

from . import internal

SEPARATOR = Text(":--:")  # The front end draws this prompt as a line.


class SetupAction(IntEnum):
    """The front end's own actions, by the key that selects each."""

    SAVE_AND_EXIT = 1
    DISCARD_AND_EXIT = 2
    SAVE = 3
    LOAD_PREVIOUS_VALUES = 4
    LOAD_DEFAULTS = 5
    SAVE_USER_DEFAULTS = 6
    RESTORE_USER_DEFAULTS = 7
    SAVE_AND_RESET = 9
    DISCARD_AND_RESET = 10
    FLASH_UTILITY = 0x27


def action_row(action: SetupAction, prompt: Label, help: Label, *, unlocked: bool = False) -> Statement:
    return Keyed(internal.setup_action, action, Link(prompt, help, unlocked=unlocked))


def switch(prompt: Label, help: Label, field: Field, *, default: bool, **options) -> OneOf:
    return OneOf(prompt, help, field, options=["Disabled", "Enabled"], default=int(default), **options)


def auto_switch(prompt: Label, help: Label, field: Field, **options) -> OneOf:
    return OneOf(prompt, help, field, options=["Auto", "Disabled", "Enabled"], default=0, **options)


def auto_or(prompt: Label, help: Label, field: Field, choices: Mapping[int, str], **options) -> OneOf:
    """A choice between leaving the value to the board, which is stored as 0, and the given ones."""
    return OneOf(prompt, help, field, options={0: "Auto", **choices}, default=0, **options)


def state_rows(prompt: Label, state: Question, texts: Iterable[Label], help: Label = "") -> list[Statement]:
    """A line of text whose value is the one of `texts` that `state` numbers."""
    return [SuppressIf(~state.is_(value), Text(prompt, text, help)) for value, text in enumerate(texts)]
