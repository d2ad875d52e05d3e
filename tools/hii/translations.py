"""The languages of the product, and the gettext catalogues that translate English texts into them."""

import re
from collections.abc import Iterable, Mapping
from pathlib import Path
from typing import NamedTuple

import polib

from .build import SourceError
from .packages import LANGUAGE_NAME_ID, string_package

# Each language under the name that its own speakers give it.
LANGUAGES = {
    "en-US": "English",
    "fr-FR": "Français",
    "zh-cht": "繁體中文",
    "chs": "简体中文",
    "ja-JP": "日本語",
    "de-DE": "Deutsch",
    "es-ES": "Español",
    "ru-RU": "Русский",
    "ko-KR": "한국어",
}

_HEADER = 'msgid ""\nmsgstr "Content-Type: text/plain; charset=UTF-8\\n"\n\n'
_PLACEHOLDER = re.compile(r"%%|%[-+0-9.*]*l?[acdgprstuxX]")


class Message(NamedTuple):
    """An English text. Its context, if any, lets equal texts be translated differently."""

    text: str
    context: str | None = None


def read_entries(path: Path) -> list[polib.POEntry]:
    # Given no header, polib would take an entry with an empty text for one.
    try:
        catalogue = polib.pofile(_HEADER + path.read_text(encoding="utf-8"))
    except OSError as error:
        raise SourceError(f"{path}: {error}") from error
    return [entry for entry in catalogue if (entry.msgid or entry.msgctxt) and not entry.obsolete]


def _placeholders(text: str) -> list[str]:
    return [match for match in _PLACEHOLDER.findall(text) if match != "%%"]


def read_translations(path: Path) -> dict[Message, str]:
    if not path.exists():
        return {}
    finished = [entry for entry in read_entries(path) if entry.translated()]
    for entry in finished:
        if _placeholders(entry.msgstr) != _placeholders(entry.msgid):
            raise SourceError(f"{path}: {entry.msgstr!r} does not have the placeholders of {entry.msgid!r}")
    return {Message(entry.msgid, entry.msgctxt): entry.msgstr for entry in finished}


def string_packages(
    messages: Mapping[int, Message], folder: Path | None, first_language_only: Iterable[int] = ()
) -> list[bytes]:
    """One package a language. English stands in for whatever `folder`/<language>.po does not translate; the strings
    of `first_language_only` are in the first package alone."""
    # A catalogue under another name would be left out without a word.
    for path in sorted(folder.glob("*.po")) if folder else []:
        if path.stem not in LANGUAGES:
            raise SourceError(f"{path}: {path.stem} is none of the languages {', '.join(LANGUAGES)}")
    packages = []
    left_out = set()
    for language, own_name in LANGUAGES.items():
        translations = read_translations(folder / f"{language}.po") if folder else {}
        texts = {
            string_id: translations.get(message, message.text)
            for string_id, message in messages.items()
            if string_id not in left_out
        }
        packages.append(string_package(language, texts | {LANGUAGE_NAME_ID: own_name}))
        left_out = set(first_language_only)
    return packages


def template(messages: Iterable[Message]) -> str:
    """The catalogue that a translator starts from, or merges into an older one with msgmerge."""
    entries = (polib.POEntry(msgid=text, msgctxt=context) for text, context in dict.fromkeys(messages) if text.strip())
    return _HEADER + "\n".join(map(str, entries))
