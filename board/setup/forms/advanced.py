"""The Advanced tab: the processor, the board's devices, power management, and the pages of other drivers."""

from hii.forms import (
    CheckBox,
    Date,
    Display,
    GrayOutIf,
    InconsistentIf,
    Link,
    Numeric,
    OneOf,
    OrderedList,
    Page,
    Pinned,
    Repeated,
    ResetButton,
    String,
    Subtitle,
    SuppressIf,
    Text,
    Time,
)
from hii.ifr import Clock

from . import variables as v
from .internal import counter, hidden
from .rows import SEPARATOR, auto_or, auto_switch, state_rows, switch
from .variables import setup

SATA_PORTS = 6
SERIAL_ADDRESSES = (0x2E8, 0x2F8, 0x3E8, 0x3F8)

virtualization = switch("Virtualization", "Lets virtual machines run on the processor.", setup[64], default=True)

PROCESSOR = Page(
    10036,
    Pinned(524, "CPU Configuration"),
    virtualization,
    GrayOutIf(
        virtualization.is_(0),
        auto_switch("I/O Virtualization", "Lets virtual machines use devices directly and safely.", setup[65]),
    ),
    auto_switch("Simultaneous Multithreading", "Runs two threads on each core.", setup[66]),
    auto_or(
        "Active Cores",
        "Switches the other cores off.",
        setup[67],
        {cores: str(cores) for cores in (1, 2, 4, 6, 8)},
    ),
    switch("No-Execute Protection", "Lets the operating system forbid running data as code.", setup[68], default=True),
    Page(
        10039,
        "CPU Power Management",
        switch("Frequency Scaling", "Lets the system lower the clock of idle cores.", setup[69], default=True),
        auto_switch("Core Boost", "Lets a few busy cores run above the rated clock.", setup[70]),
        auto_switch("Deep Sleep States", "Lets idle cores switch themselves off.", setup[71]),
        Numeric(
            "Thermal Limit (°C)",
            "The processor slows down to stay below this temperature.",
            setup[72],
            minimum=60,
            maximum=95,
            default=95,
        ),
        help="Sets how the processor saves power.",
    ),
    help="Sets the processor's features.",
)

sata_enabled = switch("SATA Controller", "Switches all SATA connectors on or off.", setup[249], default=True)

STORAGE = Page(
    10037,
    "SATA Configuration",
    sata_enabled,
    SuppressIf(
        sata_enabled.is_(0),
        OneOf(
            Pinned(195, "SATA Mode"),
            "An installed operating system may not start after this is changed.",
            setup[250],
            options=["AHCI", "RAID"],
            default=0,
        ),
        CheckBox("Drive Self-Test", "Warns at power-on of a drive that expects to fail.", setup[251], default=True),
        Subtitle("Hot Plug"),
        *(
            CheckBox(f"SATA6G_{port + 1}", "Lets this drive be connected while the machine runs.", setup[252 + port])
            for port in range(SATA_PORTS)
        ),
    ),
    help="Sets up the SATA controller and its connectors.",
)

serial_enabled = CheckBox("Serial Port", "Switches the serial port on or off.", setup[96], default=True)

SERIAL_PORT = Page(
    10043,
    "Serial Port Configuration",
    serial_enabled,
    GrayOutIf(
        serial_enabled.is_(False),
        Numeric(
            "I/O Address",
            "The first of the port's eight I/O addresses, in hexadecimal: 2E8, 2F8, 3E8 or 3F8.",
            setup[98],
            width=2,
            minimum=min(SERIAL_ADDRESSES),
            maximum=max(SERIAL_ADDRESSES),
            step=8,
            display=Display.HEX,
            default=0x3F8,
            name="SerialAddress",
            checks=[InconsistentIf(lambda this: ~this.is_(*SERIAL_ADDRESSES), "Another device has this address.")],
        ),
    ),
    SuppressIf(
        serial_enabled.is_(False),
        OneOf(
            "Baud Rate",
            "The speed of the serial console. The terminal must use the same.",
            setup[100],
            width=4,
            options={rate: str(rate) for rate in (9600, 19200, 38400, 57600, 115200)},
            default=115200,
        ),
    ),
    String("Console Name", "The name by which this machine greets a serial terminal.", setup[104], longest=16),
    help="Sets up the serial port.",
)

# What the lighting does while the machine is off follows the main switch; the driver sees to that.
hidden(v.lighting[3], default=1, name="StandbyLighting")

DEVICES = Page(
    10042,
    Pinned(3046, "Onboard Devices"),
    switch("Audio Controller", "Switches the onboard sound on or off.", setup[80], default=True),
    switch("Network Controller", "Switches the onboard network port on or off.", setup[81], default=True),
    OneOf(
        "LUMIQ Lighting",
        "Switches the board's decorative lighting on or off.",
        v.lighting[0],
        options=["Off", "On"],
        default=1,
        callback=True,
        reset=False,
        name="Lighting",
    ),
    SERIAL_PORT,
    help="Switches the board's own devices on and off.",
)

LINK_SPEEDS = {generation: f"Gen {generation}" for generation in range(1, 5)}
expert = CheckBox("Expert Options", "Shows settings that are seldom needed.", setup[145], reset=False)

SLOTS = Page(
    10044,
    "PCI Express Configuration",
    auto_or("Graphics Slot Link Speed", "Lower it for a card that is unstable at full speed.", setup[140], LINK_SPEEDS),
    auto_or("M.2 Link Speed", "Lower it for a card that is unstable at full speed.", setup[141], LINK_SPEEDS),
    switch("Above 4G Decoding", "Lets 64-bit devices use addresses above 4 GB.", setup[142], default=True),
    switch("Link Power Management", "Lets idle links save power.", setup[143], default=False),
    OneOf(
        "Primary Display",
        "Chooses the graphics that show the start-up screens.",
        setup[144],
        options=["Auto", "Graphics Card", "Integrated Graphics"],
        default=0,
    ),
    expert,
    SuppressIf(
        expert.is_(False),
        OrderedList(
            "Slot Start Order",
            "The order in which the cards are started.",
            setup[146],
            options=["PCIEX16_1", "PCIEX16_2", "PCIEX1_1"],
        ),
        ResetButton("Restore Slot Defaults", "Returns the settings to their defaults."),
    ),
    help="Sets up the expansion slots.",
)

USB = Page(
    10045,
    "USB Configuration",
    auto_switch("Legacy USB Support", "Lets systems without USB drivers use a USB keyboard.", setup[160]),
    switch("Controller Hand-off", "Helps systems that cannot take the controller over.", setup[161], default=True),
    CheckBox("USB Mass Storage", "Lets the firmware read and boot from USB drives.", setup[162], default=True),
    OneOf(
        "Transfer Time-out",
        "How long to wait for a slow USB device.",
        setup[163],
        options={seconds: f"{seconds} s" for seconds in (1, 5, 10, 20)},
        default=20,
    ),
    help="Sets up the USB ports.",
)

wake_on_alarm = switch("Power On by Alarm", "Starts the machine at a set time.", setup[180], default=False)

POWER = Page(
    10046,
    "Power Management",
    OneOf(
        "After Power Loss",
        "What the machine does when mains power returns.",
        setup[176],
        options=["Stay Off", "Power On", "Last State"],
        default=0,
    ),
    switch("Deep Power Off", "Saves power when off; only the power button wakes it.", setup[177], default=False),
    CheckBox("Power On by Keyboard", "Starts the machine when a key is pressed.", setup[178]),
    CheckBox("Power On by Network", "Starts the machine when a wake-up packet arrives.", setup[179]),
    wake_on_alarm,
    SuppressIf(
        wake_on_alarm.is_(0),
        Date("Alarm Date", "The day on which the machine starts.", clock=Clock.WAKE_UP),
        Time("Alarm Time", "The time at which the machine starts.", clock=Clock.WAKE_UP),
    ),
    help="Sets what turns the machine on.",
)

network_stack = switch(
    "Network Stack",
    "Lets the firmware use the network, to boot from it or to download an update.",
    v.network[0],
    default=False,
    name="NetworkStack",
)

NETWORK = Page(
    10047,
    "Network Stack Configuration",
    network_stack,
    SuppressIf(
        network_stack.is_(0),
        CheckBox("IPv4 Network Boot", "Offers booting from an IPv4 server.", v.network[1], default=True),
        CheckBox("IPv6 Network Boot", "Offers booting from an IPv6 server.", v.network[2], default=True),
        Numeric("Link Wait (s)", "How long to wait for the cable's link.", v.network[4], maximum=50, default=1),
    ),
    help="Sets up the firmware's own use of the network.",
)

tpm_support = switch("Security Device Support", "Offers the TPM to the operating system.", setup[40], default=True)

TRUSTED_COMPUTING = Page(
    10048,
    "Trusted Computing",
    tpm_support,
    *state_rows("Security Device", hidden(setup[13], name="SecurityDevicePresent"), ["Not Found", "Present"]),
    GrayOutIf(
        tpm_support.is_(0) | hidden(setup[18], name="SecurityDeviceMissing").is_(1),
        OneOf(
            "Pending Operation",
            "Clearing the TPM destroys its keys: drives encrypted with them need their recovery key.",
            setup[41],
            options=["None", "Clear TPM"],
            default=0,
        ),
    ),
    help="Sets up the trusted platform module.",
)

health_drivers = counter(v.health_drivers[0])

CONTROLLER_HEALTH = Page(
    10038,
    "Controller Health",
    Repeated(counter(v.health_controllers[0]), Link("", "Shows this controller's messages, and repairs it if needed.")),
)

DRIVER_HEALTH = Page(
    10025,
    "Driver Health",
    SuppressIf(~health_drivers.is_(0), Text("No driver reports its health.")),
    Repeated(health_drivers, Link("", "Lists the controllers of this driver.", page=CONTROLLER_HEALTH)),
    help="Shows whether drivers and their controllers need attention.",
)

TAB = Page(
    10010,
    "Advanced",
    PROCESSOR,
    STORAGE,
    DEVICES,
    SLOTS,
    USB,
    POWER,
    NETWORK,
    TRUSTED_COMPUTING,
    DRIVER_HEALTH,
    SEPARATOR,
    Repeated(counter(v.driver_forms[0]), Link("", "")),
)
