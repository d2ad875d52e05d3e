"""The Monitor tab: live readings, and the fan settings that the fan control page also edits."""

from hii.forms import CheckBox, Display, Fact, Numeric, OneOf, Page, Subtitle, SuppressIf

from .rows import SEPARATOR
from .variables import fans, sensors, setup

FULL_SPEED, DETECT, DC, PWM = range(4)
STANDARD, SILENT, TURBO, MANUAL = range(4)
FAN_RECORD_SIZE = 18


def reading(offset: int, prompt: str, name: str) -> OneOf:
    """On this tab the front end calls the driver back for such a row at intervals, and the driver rewrites its text."""
    return OneOf(
        prompt,
        "Shows the present reading. Choose Ignore for a sensor that you do not want watched.",
        sensors[offset],
        options={1: Fact(name), 0: "Ignore"},
        default=1,
        callback=True,
        reset=False,
        name=name,
    )


def fan_page(number: int, title: str, *, can_stop: bool) -> Page:
    def at(offset: int):
        return fans[number * FAN_RECORD_SIZE + offset]

    def point(name: str, temperature: tuple[int, int], duty: tuple[int, int]) -> list[Numeric]:
        """`temperature` and `duty` are each an offset and a default."""
        return [
            Numeric(
                f"{name} Temperature (°C)",
                "The processor temperature at this point of the curve.",
                at(temperature[0]),
                maximum=75,
                default=temperature[1],
            ),
            Numeric(
                f"{name} Duty Cycle (%)",
                "The fan's power at this point of the curve.",
                at(duty[0]),
                maximum=100,
                default=duty[1],
            ),
        ]

    control = OneOf(
        f"{title} Control",
        "PWM suits 4-pin fans and DC suits 3-pin fans. Auto finds out which is connected. Disabled means full speed.",
        at(0),
        options={FULL_SPEED: "Disabled", DETECT: "Auto", DC: "DC Mode", PWM: "PWM Mode"},
        default=DETECT,
    )
    profile = OneOf(
        f"{title} Profile",
        "Chooses between less noise and more cooling, or your own curve.",
        at(1),
        options={STANDARD: "Standard", SILENT: "Silent", TURBO: "Turbo", MANUAL: "Manual"},
        default=STANDARD,
    )
    low_limit = OneOf(
        f"{title} Low Speed Limit",
        "A speed at or below this one is shown as a warning.",
        at(4),
        options=["Ignore", *(f"{rpm} RPM" for rpm in range(200, 601, 100))],
        default=1,
    )
    stop = [CheckBox("Allow Fan Stop", "Stops the fan below the lower temperature.", at(15))] if can_stop else []
    curve = [
        *point("Upper", (5, 70), (6, 100)),
        SuppressIf(control.is_(DC), *point("Middle", (7, 45), (9, 60)), *point("Lower", (11, 20), (13, 20))),
        SuppressIf(~control.is_(DC), *point("Middle", (8, 55), (10, 80)), *point("Lower", (12, 40), (14, 60)), *stop),
    ]
    return Page(
        10060 + number,
        title,
        control,
        SuppressIf(control.is_(FULL_SPEED), low_limit, profile, SuppressIf(~profile.is_(MANUAL), *curve)),
        help="Sets how this fan follows the processor's temperature.",
    )


FANS = Page(
    10059,
    "Ze-Fan Configuration",
    fan_page(0, "CPU Fan", can_stop=False),
    fan_page(1, "Chassis Fan 1", can_stop=True),
    fan_page(2, "Chassis Fan 2", can_stop=True),
    Numeric(
        "Temperature Offset (°C)",
        "Is added to the processor's temperature before the fan curves are applied.",
        setup[200],
        minimum=-20,
        maximum=20,
        display=Display.SIGNED,
        default=0,
        name="FanTemperatureOffset",
    ),
    help="Sets up the fans. F6 edits their curves as a graph.",
)

TAB = Page(
    10013,
    "Monitor",
    Subtitle("Temperatures"),
    reading(0, "CPU Temperature", "CpuTemperature"),
    reading(1, "Motherboard Temperature", "BoardTemperature"),
    Subtitle("Fan Speeds"),
    reading(2, "CPU Fan Speed", "CpuFanSpeed"),
    reading(3, "Chassis Fan 1 Speed", "FirstChassisFanSpeed"),
    reading(4, "Chassis Fan 2 Speed", "SecondChassisFanSpeed"),
    Subtitle("Voltages"),
    reading(5, "CPU Core Voltage", "CoreRail"),
    reading(6, "3.3V Voltage", "Rail3V3"),
    reading(7, "5V Voltage", "Rail5V"),
    reading(8, "12V Voltage", "Rail12V"),
    SEPARATOR,
    FANS,
)
