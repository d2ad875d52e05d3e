"""The Boot tab: how the machine starts, Secure Boot, and the boot, driver and legacy device orders."""

from hii.forms import CheckBox, Label, Link, Numeric, OneOf, Page, Pinned, Repeated, Subtitle, SuppressIf, Text
from hii.storage import Variable

from . import variables as v
from .internal import counter, hidden
from .rows import SEPARATOR, state_rows, switch
from .variables import setup

LOGO_OFF, LOGO_UNSCALED, LOGO_AUTO = range(3)
CSM_AUTO, CSM_ENABLED, CSM_DISABLED = range(3)
OPTION_ROM_POLICIES = {4: "Ignore", 5: "Legacy Only", 6: "UEFI Only"}
UEFI_ONLY = 6
WAIT_FOR_KEY = 0xFFFF


def option_chooser(prompt: Label, help: Label, variable: Variable) -> OneOf:
    """A choice among options that exist only at run time; the engine makes its list after the pattern of this entry."""
    return OneOf(prompt, help, variable[0], width=2, options=[" "], reset=False)


CONFIGURATION = Page(
    10089,
    "Boot Configuration",
    OneOf(
        Pinned(36, "Boot Logo Display"),
        "Auto sizes the logo to the screen and hands it on to the operating system. Disabled shows the start-up "
        "messages instead.",
        v.passwords[80],
        options={LOGO_AUTO: "Auto", LOGO_UNSCALED: "Original Size", LOGO_OFF: "Disabled"},
        default=LOGO_AUTO,
        manufacturing=LOGO_OFF,
        name="QuietBoot",
    ),
    OneOf(
        Pinned(1792, "Setup Mode"),
        "Chooses the screen that setup opens with.",
        setup[448],
        options=["Advanced Mode", "JoloMode"],
        default=0,
        reset=False,
        name="OpensInEasyMode",
    ),
    OneOf(
        "Setup Animation",
        "Fades from one page of setup to the next.",
        setup[450],
        options={1: "Disabled", 0: "Enabled"},
        default=0,
        reset=False,
        name="AnimationsOff",
    ),
    CheckBox("Num Lock at Power-On", "Turns the keyboard's number pad on.", setup[362], default=True),
    switch("Wait for F1 on Error", "Stops at power-on when something is wrong.", setup[364], default=False),
    help="Sets what is shown at power-on and how setup opens.",
)

csm = OneOf(
    "Launch CSM",
    "Supports operating systems and cards that need a legacy BIOS. Auto does so unless Secure Boot is set up.",
    setup[434],
    options={CSM_AUTO: "Auto", CSM_ENABLED: "Enabled", CSM_DISABLED: "Disabled"},
    default=CSM_DISABLED,
)
# The state that the choice above comes to, worked out when the settings are saved.
hidden(setup[435], default=CSM_DISABLED, name="CsmState")


def option_rom_policy(prompt: str, offset: int) -> OneOf:
    help = "Chooses which kind of driver is taken from such a card."
    return OneOf(prompt, help, setup[offset], options=OPTION_ROM_POLICIES, default=UEFI_ONLY)


COMPATIBILITY = Page(
    10090,
    Pinned(1237, "Compatibility Support (CSM)"),
    csm,
    SuppressIf(
        ~csm.is_(CSM_ENABLED),
        OneOf(
            "Boot Device Control",
            "Chooses which kinds of boot option are offered.",
            setup[440],
            options=["UEFI and Legacy", "Legacy Only", "UEFI Only"],
            default=0,
        ),
        option_rom_policy("Network Devices", 441),
        option_rom_policy("Storage Devices", 442),
        OneOf(
            "Graphics Devices",
            "Chooses which kind of driver is taken from such a card.",
            setup[443],
            options={2: "Legacy Only", 1: "UEFI Only"},
            default=1,
        ),
        option_rom_policy("Other Expansion Devices", 444),
    ),
    help="Sets up support for systems that need a legacy BIOS.",
)

KEY_STATES = ["Not Installed", "Installed", "Factory Default", "Factory Default and More", "Test Key"]
KEY_DATABASES = {
    5: "Platform Key (PK)",
    4: "Key Exchange Keys (KEK)",
    3: "Authorized Signatures (db)",
    0: "Forbidden Signatures (dbx)",
    1: "Authorized Timestamps (dbt)",
    2: "Recovery Signatures (dbr)",
}

KEYS = Page(
    10081,
    "Key Status",
    *(row for at, name in KEY_DATABASES.items() for row in state_rows(name, hidden(v.key_states[at]), KEY_STATES)),
    help="Shows which Secure Boot keys are installed.",
)

OFF_ON = ["Off", "On"]

SECURE_BOOT = Page(
    10080,
    "Secure Boot",
    *state_rows("Secure Boot State", hidden(v.secure_boot_active[0]), ["Disabled", "Enabled"]),
    *state_rows("Platform Mode", hidden(v.setup_mode[0]), ["User", "Setup"]),
    *state_rows("Vendor Keys", hidden(v.vendor_keys[0]), ["Modified", "Unchanged"]),
    *state_rows("Audit Mode", hidden(v.audit_mode[0]), OFF_ON),
    *state_rows("Deployed Mode", hidden(v.deployed_mode[0]), OFF_ON),
    SEPARATOR,
    OneOf(
        "OS Type",
        "An operating system that uses Secure Boot needs the legacy BIOS support to be off.",
        v.secure_boot[0],
        options=["Other OS", "Secure Boot OS"],
        default=0,
        name="OsType",
    ),
    KEYS,
    help="Shows whether only signed boot loaders may run.",
)

LEGACY_DEVICES = Page(
    10022,
    "Legacy Device Order",
    Repeated(
        counter(v.legacy_devices[0]),
        option_chooser("Boot Option #%d", "Sets the order in which these devices are tried.", v.legacy_order),
    ),
)

DELETION = Page(
    10023,
    "Delete Boot Option",
    Repeated(
        counter(v.boot_deletion_rows[0]),
        option_chooser("Delete Boot Option", "Removes the chosen option when you save.", v.boot_deletion),
    ),
    help="Removes a boot option that is no longer needed.",
)

driver_count = counter(v.driver_options[0])

DRIVERS = Page(
    10027,
    "Driver Option Priorities",
    SuppressIf(~driver_count.is_(0), Text("No driver option is installed.")),
    Repeated(
        driver_count,
        option_chooser("Driver Option #%d", "Sets the order in which these drivers are loaded.", v.driver_order),
    ),
    Repeated(
        counter(v.driver_deletion_rows[0]),
        option_chooser("Delete Driver Option", "Removes the chosen option when you save.", v.driver_deletion),
    ),
    help="Sets which drivers are loaded from disks before booting.",
)

fast_boot = switch(Pinned(38, "Fast Boot"), "Starts only the devices needed to boot.", setup[4], default=False)

TAB = Page(
    10015,
    "Boot",
    fast_boot,
    SuppressIf(
        fast_boot.is_(0),
        OneOf(
            "USB Support",
            "Chooses which USB devices work during a fast boot.",
            setup[5],
            options=["Disabled", "Keyboard and Mouse", "All Devices"],
            default=1,
            name="FastBootUsb",
        ),
    ),
    Numeric(
        Pinned(2452, "POST Delay Time (s)"),
        "How long to wait for the setup key at power-on. 65535 waits until a key is pressed.",
        v.timeout[0],
        width=2,
        maximum=WAIT_FOR_KEY,
        default=3,
        name="PostDelay",
    ),
    CONFIGURATION,
    COMPATIBILITY,
    SECURE_BOOT,
    Subtitle("Boot Option Priorities"),
    Repeated(
        counter(v.boot_options[0]),
        option_chooser("Boot Option #%d", "Sets the order in which the boot options are tried.", v.boot_order),
    ),
    Repeated(counter(v.legacy_groups[0]), Link("", "Sets the order of this group's devices.", page=LEGACY_DEVICES)),
    DELETION,
    DRIVERS,
    Subtitle("Boot Override"),
    Repeated(counter(v.boot_entries[0]), Link("", "Boots from this device now, without changing the order.")),
)
