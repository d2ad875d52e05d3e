"""From key names and characters to QEMU's key events, on a US keyboard."""

ALIASES = {"enter": "ret", "escape": "esc", "space": "spc", "del": "delete", "pageup": "pgup", "pagedown": "pgdn"}

PUNCTUATION = {
    "`~": "grave_accent",
    "-_": "minus",
    "=+": "equal",
    "[{": "bracket_left",
    "]}": "bracket_right",
    "\\|": "backslash",
    ";:": "semicolon",
    "'\"": "apostrophe",
    ",<": "comma",
    ".>": "dot",
    "/?": "slash",
}
KEYS = PUNCTUATION | {digit + shifted: digit for digit, shifted in zip("1234567890", "!@#$%^&*()")}
KEYS |= {letter + letter.upper(): letter for letter in "abcdefghijklmnopqrstuvwxyz"}

CHARACTERS = {" ": ["spc"], "\n": ["ret"], "\t": ["tab"]}
CHARACTERS |= {plain: [key] for (plain, _), key in KEYS.items()}
CHARACTERS |= {shifted: ["shift", key] for (_, shifted), key in KEYS.items()}


def stroke(key):
    """The events that press and release `key`: a character, a name such as "f10", or a chord such as "shift+tab"."""
    codes = CHARACTERS.get(key) or [ALIASES.get(name, name) for name in key.lower().split("+")]
    steps = [(code, True) for code in codes] + [(code, False) for code in reversed(codes)]
    return [{"type": "key", "data": {"down": down, "key": {"type": "qcode", "data": code}}} for code, down in steps]
