"""The Exit tab: saving, discarding and defaults."""

from hii.forms import Keyed, Link, Page

from . import internal
from . import variables as v
from .rows import SEPARATOR, SetupAction, action_row

TAB = Page(
    10018,
    "Exit",
    action_row(SetupAction.LOAD_DEFAULTS, "Load Optimized Defaults", "Returns every setting to its default."),
    action_row(SetupAction.SAVE_AND_RESET, "Save Changes & Reset", "Saves your changes and restarts.", unlocked=True),
    action_row(SetupAction.DISCARD_AND_EXIT, "Discard Changes & Exit", "Leaves setup without saving.", unlocked=True),
    SEPARATOR,
    action_row(SetupAction.SAVE_AND_EXIT, "Save Changes & Exit", "Saves your changes and leaves setup.", unlocked=True),
    action_row(SetupAction.DISCARD_AND_RESET, "Discard Changes & Reset", "Restarts without saving.", unlocked=True),
    action_row(SetupAction.SAVE, "Save Changes", "Saves your changes and stays in setup.", unlocked=True),
    action_row(SetupAction.LOAD_PREVIOUS_VALUES, "Discard Changes", "Undoes what is not saved yet.", unlocked=True),
    SEPARATOR,
    action_row(SetupAction.SAVE_USER_DEFAULTS, "Save as User Defaults", "Keeps these settings as your own defaults."),
    action_row(SetupAction.RESTORE_USER_DEFAULTS, "Restore User Defaults", "Loads the settings that you kept."),
    SEPARATOR,
    Keyed(
        internal.counter(v.shell_on_disk[0]),
        1,
        Link("Launch UEFI Shell from a Drive", "Starts Shell.efi from any drive that has it.", unlocked=False),
    ),
    internal.link(),
)
