"""The board's form set: one module a tab."""

from uuid import UUID

from hii.forms import FormSet, Page

from . import advanced, boot, exit, internal, main, monitor, tool, tuning, variables

# The front end fills this page with the user's own choice of settings.
FAVOURITES = Page(10003, "My Favorites")

TABS = (FAVOURITES, main.TAB, tuning.TAB, advanced.TAB, monitor.TAB, boot.TAB, tool.TAB, exit.TAB)

FORM_SET = FormSet(
    guid=UUID("7B59104A-C00D-4158-87FF-F04D6396A915"),
    title="Setup",
    help="The settings of this board.",
    form_class=1,
    root=Page(10001, "Setup", *TABS),
    variables=variables.ALL,
    specials=variables.SPECIALS,
    locked_when=internal.restricted_login,
)
