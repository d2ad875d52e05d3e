"""Every setup variable of the board, and the records that make some of them special to the setup engine."""

from functools import partial
from uuid import UUID

from hii.storage import Attributes, Saving, Special, SpecialAction, SpecialKind, Variable

GLOBAL = UUID("8BE4DF61-93CA-11D2-AA0D-00E098032B8C")
SETUP = UUID("EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9")
SECURE_BOOT = UUID("7B59104A-C00D-4158-87FF-F04D6396A915")
ENGINE = UUID("8C3F61D4-95AB-4E72-B0C8-6A1D27F4E953")
PASSWORDS = UUID("C811FA38-42C8-4579-A9BB-60E94EDDFB34")
TUNING = UUID("C05FBA7D-7A92-49E0-BCEE-233B14DCA803")
NETWORK = UUID("D1405D16-7AFC-4695-BB12-41459D3695A2")
ACCESS = UUID("E770BB69-BCB4-4D04-9E97-23FF9456FEAC")
BOARD_FEATURES = UUID("0024FD50-3BC1-436C-BDDD-2C92515C1285")
BOOT_MANAGER = UUID("B4909CF3-7B93-4751-9BD8-5BA8220B9BB2")
BOOT_NOW = UUID("052E6EB0-F240-42C5-8309-45874545C6B4")
DRIVER_MANAGER = UUID("C0B4FB05-15E5-4588-9FE9-B3D39C067715")
LEGACY = UUID("A56074DB-65FE-45F7-BD21-2D2BDD8E9652")
DRIVES = UUID("3DD0DE67-02D7-4129-914A-9F377CC34B0D")
DRIVER_FORMS = UUID("B63BF800-F267-4F55-9217-E97FB3B69846")
HEALTH_DRIVERS = UUID("4E0C7B92-1D56-4A38-8F6B-C2D95A3E7014")
HEALTH_CONTROLLERS = UUID("58279C2D-FB19-466E-B42E-CD437016DC25")
DRIVER_TOOLS = UUID("93A4D6F8-0B27-4C51-BE83-5F71E2C90A6D")
SETUP_ACTIONS = UUID("1B8E53C7-A962-47DF-8C04-7D3A6F25E9B1")
SHELL_FILE = UUID("C57AD6B7-0515-40A8-9D21-551652854E37")
SHELL_ON_DISK = UUID("D7250E3A-68F4-4B19-A7CD-34B8019E5F62")

Settings = partial(Variable, seeded=True)
Status = partial(Variable, attributes=Attributes.THIS_BOOT, saving=Saving.NEVER_WRITTEN)
Scratch = partial(Variable, attributes=Attributes.THIS_BOOT, saving=Saving.MEMORY_ONLY)

# A fan's Standard curve under each kind of control: five temperatures, then four duties out of 255.
_PWM_CURVE = [20, 50, 70, 85, 100, 51, 153, 255, 255]
_DC_CURVE = [20, 70, 80, 90, 100, 153, 255, 255, 255]
# How many degrees earlier the Turbo curve, and later the Silent curve, reaches each point.
_TURBO_LEAD = [5, 10, 10, 10, 0]
_SILENT_LAG = [10, 10, 5, 5, 0]
_FAN_CURVES = bytes((_PWM_CURVE + _DC_CURVE) * 3 + _TURBO_LEAD * 2 + _SILENT_LAG * 2)

# What this board offers, one byte each.
_BOOT_MENU_IN_EASY_MODE, _SETUP_PROMPT, _DRIVE_MASTER_PASSWORD, _INTERNET_UPDATE = _OFFERED = 1, 7, 21, 24
_FEATURES = bytes(offset in _OFFERED for offset in range(max(_OFFERED) + 1))

# The variables that the engine knows by their index.
setup = Settings("Setup", SETUP, 452, index=0)
language = Variable("PlatformLang", GLOBAL, 6, index=1)
timeout = Settings("Timeout", GLOBAL, 2, index=2)
user_defaults = Variable("UserDefaults", ENGINE, 4, index=3, attributes=Attributes.FIRMWARE_ONLY)
driver_tools = Status("DriverTools", DRIVER_TOOLS, 2, index=4)
# An operating system must be able neither to read nor to erase the passwords.
passwords = Settings("ORVZULSetup", PASSWORDS, 81, index=5, attributes=Attributes.FIRMWARE_ONLY, symbol="Passwords")
drive_security = Status("IDESecDev", DRIVES, 146, index=6, symbol="DriveSecurity")
boot_order = Variable("BootOrder", GLOBAL, 2, index=7)
legacy_order = Variable("LegacyDevOrder", LEGACY, 2, index=8)
boot_deletion = Scratch("DeleteBootOption", ENGINE, 2, index=9)
boot_deletion_rows = Status("BootDeletionRows", BOOT_MANAGER, 2, index=10, seeded=True, initial=b"\1")
boot_options = Status("BootManager", BOOT_MANAGER, 2, index=11)
boot_entries = Status("BootNowCount", BOOT_NOW, 2, index=12)
legacy_groups = Status("LegacyDev", LEGACY, 2, index=14)
legacy_devices = Status("LegacyGroup", LEGACY, 2, index=15)
driver_forms = Status("DynamicPageCount", DRIVER_FORMS, 8, index=18)
driver_options = Status("DriverManager", DRIVER_MANAGER, 2, index=22)
driver_order = Variable("DriverOrder", GLOBAL, 2, index=23)
driver_deletion_rows = Status("DriverDeletionRows", DRIVER_MANAGER, 2, index=24, seeded=True, initial=b"\1")
driver_deletion = Scratch("DeleteDriverOption", ENGINE, 2, index=25)

# These only steer the pages. At the indices given, a change of one does not count as a changed setting.
system_access = Status("SystemAccess", ACCESS, 1, index=17)
health_drivers = Status("DriverHealthCount", HEALTH_DRIVERS, 2, index=19)
health_controllers = Status("DrvHealthCtrlCnt", HEALTH_CONTROLLERS, 8, index=20)
languages = Status("PlatformLangCodes", GLOBAL, 2, index=26)
setup_actions = Scratch("SetupActions", SETUP_ACTIONS, 2, index=27)
shell_file = Scratch("ShellFile", SHELL_FILE, 2, index=28)
shell_on_disk = Scratch("ShellOnDisk", SHELL_ON_DISK, 2, index=29)
sensors = Settings("MonitoredSensors", SETUP, 9, index=30)

tuning = Settings("VARSTORE_OCMR_SETTINGS_NAME", TUNING, 96, symbol="Tuning")
fans = Settings("ZeFan", SETUP, 54)
fan_curves = Settings("ZeFanConfig", SETUP, 74, initial=_FAN_CURVES)
lighting = Settings("SetupLedData", SETUP, 4, routed=True)  # A callback can change only a routed variable.
network = Settings("NetworkStackVar", NETWORK, 8)
features = Status("SIBoardItemControl", BOARD_FEATURES, 29, seeded=True, initial=_FEATURES, symbol="Features")

secure_boot = Settings("SecureBootSetup", SECURE_BOOT, 2, attributes=Attributes.FIRMWARE_ONLY, routed=True)
key_states = Status("SecureVarPresent", SECURE_BOOT, 6, routed=True)
setup_mode = Status("SetupMode", GLOBAL, 1, routed=True)
secure_boot_active = Status("SecureBoot", GLOBAL, 1, routed=True)
vendor_keys = Status("VendorKeys", GLOBAL, 1, routed=True)
audit_mode = Status("AuditMode", GLOBAL, 1, routed=True)
deployed_mode = Status("DeployedMode", GLOBAL, 1, routed=True)

ALL = [value for value in globals().values() if isinstance(value, Variable)]

SPECIALS = [
    Special(BOOT_MANAGER, SpecialKind.BOOT_OPTIONS),
    Special(BOOT_NOW, SpecialKind.BOOT_OPTIONS, SpecialAction.BY_KIND),
    Special(SETUP_ACTIONS, SpecialKind.SETUP_ACTIONS, SpecialAction.BY_KIND),
    Special(DRIVER_TOOLS, SpecialKind.DRIVER_CALLBACKS, SpecialAction.BY_KIND),
    Special(GLOBAL, SpecialKind.LANGUAGES),
    Special(LEGACY, SpecialKind.LEGACY_GROUPS, SpecialAction.BY_KIND),
    Special(DRIVES, SpecialKind.DRIVES, SpecialAction.BY_KIND),
    Special(DRIVER_FORMS, SpecialKind.DRIVER_FORMS),
    Special(HEALTH_DRIVERS, SpecialKind.HEALTH_DRIVERS, SpecialAction.BY_KIND),
    Special(HEALTH_CONTROLLERS, SpecialKind.HEALTH_CONTROLLERS, SpecialAction.BY_KIND),
    Special(DRIVER_MANAGER, SpecialKind.DRIVER_OPTIONS),
    Special(SHELL_FILE, action=SpecialAction.BOOT_FIRMWARE_FILE),
    Special(SHELL_ON_DISK, action=SpecialAction.BOOT_PATHS, paths=("\\Shell.efi", "\\EFI\\BOOT\\Shell.efi")),
]
