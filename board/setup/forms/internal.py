"""Questions that nobody sees. A condition can only test a question, so every counter and state needs one."""

from hii.forms import ALWAYS, Action, Link, Numeric, Page, SuppressIf
from hii.storage import Field

from . import variables as v

# Setup calls the driver back for this one as it opens.
_questions = [Action(None, None, name="SetupOpened", unlocked=True)]


def hidden(field: Field, width: int = 1, **options) -> Numeric:
    question = Numeric(None, None, field, width=width, maximum=256**width - 1, reset=False, unlocked=True, **options)
    _questions.append(question)
    return question


def counter(field: Field) -> Numeric:
    return hidden(field, width=2)


def link() -> SuppressIf:
    """The hidden way to the page of these questions; without a parent, a page would become a tab."""
    return SuppressIf(ALWAYS, Link(None, None, page=_PAGE))


_PAGE = Page(10005, "")
_PAGE.statements = _questions  # Shared, so that the page also gets the questions that the tabs add later.

restricted_login = hidden(v.system_access[0]).is_(1)
setup_action = counter(v.setup_actions[0])
