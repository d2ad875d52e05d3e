"""Declarations of the variables that questions are kept in, and of what the setup engine is to do with them."""

from dataclasses import KW_ONLY, dataclass
from enum import Enum, IntEnum, IntFlag, auto
from typing import NamedTuple
from uuid import UUID


class Attributes(IntEnum):
    THIS_BOOT = 0x02  # Volatile, and gone once the operating system runs.
    FIRMWARE_ONLY = 0x03  # Non-volatile, and out of the operating system's reach.
    PERSISTENT = 0x07


class Saving(Enum):
    SAVED = auto()
    NEVER_WRITTEN = auto()  # Setup reads it; whoever owns it writes it.
    MEMORY_ONLY = auto()  # There is no such UEFI variable.


@dataclass(eq=False)
class Variable:
    name: str
    guid: UUID
    size: int
    _: KW_ONLY
    attributes: Attributes = Attributes.PERSISTENT
    saving: Saving = Saving.SAVED
    index: int | None = None  # Its place in the engine's variable list, where the engine knows it by its place.
    routed: bool = False  # Reached through the driver's Config Access instead of the variable services.
    seeded: bool = False  # The driver creates it from its defaults when it is missing.
    initial: bytes = b""  # The defaults of bytes that no question covers.
    symbol: str = ""  # Its name in the generated header, when that is not its own.

    def __getitem__(self, offset: int) -> "Field":
        return Field(self, offset)


class Field(NamedTuple):
    variable: Variable
    offset: int


class SpecialKind(IntEnum):
    NONE = 0
    BOOT_OPTIONS = 1
    SETUP_ACTIONS = 2
    DRIVER_CALLBACKS = 3
    LANGUAGES = 5
    LEGACY_GROUPS = 7
    DRIVES = 8
    DRIVER_FORMS = 14
    HEALTH_DRIVERS = 16
    HEALTH_CONTROLLERS = 17
    DRIVER_OPTIONS = 18


class SpecialAction(IntFlag):
    NONE = 0
    BY_KIND = 0x01
    BOOT_FIRMWARE_FILE = 0x02  # The file whose name is the record's GUID.
    BOOT_PATHS = 0x04


@dataclass(frozen=True)
class Special:
    """Gives a meaning to every control whose condition compares a variable of this GUID with a constant."""

    guid: UUID
    kind: SpecialKind = SpecialKind.NONE
    action: SpecialAction = SpecialAction.NONE
    paths: tuple[str, ...] = ()
