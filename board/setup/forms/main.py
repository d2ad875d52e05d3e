"""The Main tab: what this machine is, its language and clock, and its passwords."""

from hii.forms import Date, Fact, GrayOutIf, Link, OneOf, Page, Password, Repeated, Subtitle, SuppressIf, Text, Time

from . import variables as v
from .internal import counter
from .rows import SEPARATOR, state_rows

PASSWORD_LENGTH = 20
DRIVE_PASSWORD_LENGTH = 32

drive_count = counter(v.drive_security[0])
supported, enabled, locked, frozen = (counter(v.drive_security[offset]) for offset in (2, 4, 6, 8))
master_offered = counter(v.drive_security[16])
NO_YES = ["No", "Yes"]

DRIVE = Page(
    10024,
    "Drive Security",
    Subtitle("Drive Security State"),
    *state_rows("Security Supported", supported, NO_YES),
    *state_rows("Password Set", enabled, NO_YES),
    *state_rows("Drive Locked", locked, NO_YES),
    *state_rows("Security Frozen", frozen, NO_YES),
    SEPARATOR,
    GrayOutIf(
        supported.is_(0) | locked.is_(1) | frozen.is_(1),
        Password(
            "Set Drive User Password",
            "Locks the drive at every power-on until this password is given. The drive takes it at once, whether "
            "or not you save. Leave the new password empty to remove it.",
            v.drive_security[18],
            longest=DRIVE_PASSWORD_LENGTH,
        ),
        SuppressIf(
            master_offered.is_(0),
            Password(
                "Set Drive Master Password",
                "Unlocks the drive when its user password has been forgotten.",
                v.drive_security[18 + 2 * DRIVE_PASSWORD_LENGTH],
                longest=DRIVE_PASSWORD_LENGTH,
            ),
        ),
    ),
)

SECURITY = Page(
    10020,
    "Security",
    Subtitle("Setup Passwords"),
    Password(
        "Administrator Password",
        "Is asked for on entering setup, and gives access to every setting. Use 3 to 20 characters.",
        v.passwords[2 * PASSWORD_LENGTH],
        shortest=3,
        longest=PASSWORD_LENGTH,
    ),
    Password(
        "User Password",
        "Is asked for at power-on. While there is an administrator password too, the user may look at the settings "
        "but not change them. Use 3 to 20 characters.",
        v.passwords[0],
        shortest=3,
        longest=PASSWORD_LENGTH,
        unlocked=True,
    ),
    SuppressIf(drive_count.is_(0), SEPARATOR, Subtitle("Drive Passwords")),
    Repeated(drive_count, Link("", "Shows this drive's security state and sets its passwords.", page=DRIVE)),
    help="Sets the passwords of this machine and of its drives.",
)

TAB = Page(
    10004,
    "Main",
    Subtitle("BIOS Information"),
    Text("Board Model", Fact("BoardModel")),
    Text("BIOS Version", Fact("BiosVersion")),
    Text("Build Date", Fact("BuildDate")),
    Subtitle("Processor and Memory"),
    Text("Processor", Fact("ProcessorName")),
    Text("Processor Speed", Fact("ProcessorSpeed")),
    Text("Total Memory", Fact("MemorySize")),
    Text("Memory Frequency", Fact("MemorySpeed")),
    SEPARATOR,
    Repeated(
        counter(v.languages[0]),
        OneOf(
            "System Language",
            "Chooses the language of setup.",
            v.language[0],
            width=2,
            options=["English"],
            reset=False,
            unlocked=True,
        ),
    ),
    Date("System Date", "Sets the date of the real-time clock."),
    Time("System Time", "Sets the time of the real-time clock."),
    SECURITY,
)
