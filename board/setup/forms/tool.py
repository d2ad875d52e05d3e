"""The Tool tab: programs that run inside setup."""

from hii.forms import Action, Keyed, Link, Page, Repeated

from . import variables as v
from .internal import counter
from .rows import SetupAction, action_row

TAB = Page(
    10017,
    "Tool",
    action_row(SetupAction.FLASH_UTILITY, "Flash Utility", "Updates the BIOS from a USB drive or from the internet."),
    Action("VORN User Profile", "Saves all settings to a USB drive, or loads them from one.", name="UserProfile"),
    Keyed(counter(v.shell_file[0]), 1, Link("UEFI Shell", "Starts the built-in command shell.", unlocked=False)),
    # Other drivers add their own tools to this list.
    Repeated(counter(v.driver_tools[0]), Link("", "", unlocked=False)),
)
