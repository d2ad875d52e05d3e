"""The Tuning tab: clocks, memory timings and voltages.

The front end shows live values beside some prompts and offers others as the first favourites. It knows those
prompts by their string ids, which is why they are pinned.
"""

from hii.forms import CheckBox, Label, NoSubmitIf, Numeric, OneOf, Page, Pinned, Subtitle, SuppressIf

from .internal import hidden
from .rows import SEPARATOR, auto_or, auto_switch, switch
from .variables import setup, tuning

AUTO, MANUAL, OFFSET = range(3)
MEMORY_PROFILE = 2
NORMAL_PRESET = 1

# The easy mode's preset, which stands for a combination of power saving and performance boost.
hidden(setup[449], default=NORMAL_PRESET, name="TuningPreset")


def voltage(prompt: Label, help: Label, offset: int, lowest: int, highest: int, step: int, name: str) -> OneOf:
    """A choice of voltages, stored in millivolts."""
    choices = {millivolts: f"{millivolts / 1000:.3f}V" for millivolts in range(lowest, highest + 1, step)}
    return auto_or(prompt, help, tuning[offset], choices, width=2, name=name)


def timing(offset: int, prompt: Pinned, help: str, clocks: range, name: str) -> OneOf:
    return auto_or(prompt, help, tuning[offset], {count: str(count) for count in clocks}, name=name)


TIMINGS = Page(
    10406,
    "DRAM Timing Control",
    Subtitle("Primary Timings"),
    timing(
        48, Pinned(2027, "CAS Latency (tCL)"), "Clocks from a read command to its first data.", range(10, 27), "Tcl"
    ),
    timing(
        49, Pinned(2172, "RAS to CAS Read Delay (tRCDRD)"), "Clocks from opening a row to a read.", range(8, 28), "TrcdRead"
    ),
    timing(
        50, Pinned(2174, "RAS to CAS Write Delay (tRCDWR)"), "Clocks from opening a row to a write.", range(8, 28), "TrcdWrite"
    ),
    timing(
        51, Pinned(2031, "Row Precharge Time (tRP)"), "Clocks that closing a row takes.", range(8, 28), "Trp"
    ),
    timing(
        52, Pinned(2033, "Row Active Time (tRAS)"), "Clocks that a row stays open at least.", range(21, 59), "Tras"
    ),
    Subtitle("Secondary Timings"),
    timing(
        53, Pinned(2225, "Row Cycle Time (tRC)"), "Clocks between opening two rows of one bank.", range(30, 88, 2), "Trc"
    ),
    timing(
        54, Pinned(2227, "Row to Row Delay (tRRD_S)"), "Clocks between opening rows of two groups.", range(4, 13), "TrrdShort"
    ),
    timing(
        55, Pinned(2229, "Row to Row Delay (tRRD_L)"), "Clocks between opening rows of one group.", range(4, 13), "TrrdLong"
    ),
    timing(
        56, Pinned(2231, "Four Activate Window (tFAW)"), "Clocks in which four rows may open.", range(16, 55, 2), "Tfaw"
    ),
    timing(
        57, Pinned(2237, "Write Recovery Time (tWR)"), "Clocks from a write to closing its row.", range(10, 27, 2), "Twr"
    ),
    timing(
        58, Pinned(2251, "CAS Write Latency (tCWL)"), "Clocks from a write command to its data.", range(9, 21), "Tcwl"
    ),
    timing(
        59, Pinned(2253, "Read to Precharge (tRTP)"), "Clocks from a read to closing its row.", range(5, 15), "Trtp"
    ),
    SEPARATOR,
    auto_or("Command Rate", "Clocks that each command is held for.", tuning[60], {1: "1T", 2: "2T"}),
    auto_switch("Memory Power Down", "Lets idle memory modules save power.", tuning[61]),
    help="Sets the memory timings. The values in use are shown beside them, one for each channel.",
)

peak_power = Numeric(
    "Peak Power Limit (W)",
    "The most that the processor may draw for a short time.",
    tuning[66],
    width=2,
    minimum=35,
    maximum=300,
    default=142,
)

POWER_DELIVERY = Page(
    10407,
    "Power Delivery",
    auto_or(
        "Load-Line Calibration",
        "Higher levels keep the core voltage from sagging under load, and make more heat.",
        tuning[62],
        {level: f"Level {level}" for level in range(1, 6)},
    ),
    OneOf(
        "Power Phase Control",
        "How many phases of the voltage regulator work while the processor is idle.",
        tuning[63],
        options=["Standard", "Optimized", "Extreme"],
        default=0,
    ),
    Numeric(
        "Sustained Power Limit (W)",
        "The most that the processor may draw for a long time.",
        tuning[64],
        width=2,
        minimum=35,
        maximum=300,
        default=105,
        checks=[NoSubmitIf(lambda this: this.exceeds(peak_power), "The sustained limit is above the peak limit.")],
    ),
    peak_power,
    Numeric(
        "Boost Duration (s)",
        "How long the processor may stay above its sustained power limit.",
        tuning[68],
        minimum=1,
        maximum=120,
        default=10,
    ),
    help="Sets how the voltage regulators work and how much power the processor may draw.",
)

tuner = OneOf(
    Pinned(1995, "Overclock Tuner"),
    "Auto uses safe clocks. Manual lets you set the base clock. Memory Profile uses the settings that the memory "
    "modules were sold for.",
    tuning[0],
    options={AUTO: "Auto", MANUAL: "Manual", MEMORY_PROFILE: "Memory Profile"},
    default=AUTO,
    name="OverclockTuner",
)

core_voltage_mode = OneOf(
    Pinned(1859, "CPU Core Voltage"),
    "Chooses between the voltage that the processor asks for, a fixed one, and an offset from it.",
    tuning[16],
    options={AUTO: "Auto", MANUAL: "Manual Mode", OFFSET: "Offset Mode"},
    default=AUTO,
    name="CoreVoltageMode",
)

TAB = Page(
    10009,
    "Tuning",
    tuner,
    SuppressIf(
        ~tuner.is_(MANUAL),
        Numeric(
            "Base Clock (MHz)",
            "The clock from which the processor and memory clocks are made.",
            tuning[2],
            minimum=96,
            maximum=118,
            default=100,
            name="BaseClock",
        ),
    ),
    SuppressIf(
        ~tuner.is_(MEMORY_PROFILE),
        OneOf(
            "Memory Profile",
            "Chooses among the profiles stored in the memory modules.",
            tuning[1],
            options=["Profile 1", "Profile 2"],
            default=0,
            name="MemoryProfile",
        ),
    ),
    auto_or(
        Pinned(2041, "Memory Frequency"),
        "Sets the memory's data rate. Too high a rate can keep the machine from starting.",
        tuning[4],
        {rate: f"DDR4-{rate}" for rate in (2133, 2400, 2666, 2933, 3000, 3200, 3466, 3600, 3733, 4000)},
        width=2,
        name="MemoryFrequency",
    ),
    auto_or(
        "CPU Core Ratio",
        "Multiplies the base clock to give the processor's clock.",
        tuning[6],
        {ratio: f"{ratio}x" for ratio in range(28, 51)},
        name="CoreRatio",
    ),
    switch("Performance Boost", "Raises the clocks as far as the cooling allows.", tuning[9], default=False, name="PerformanceBoost"),
    switch("Power Saving Mode", "Lowers voltages and clocks under light load.", tuning[14], default=False, name="PowerSaving"),
    CheckBox("Spread Spectrum", "Varies the base clock to reduce radio interference.", tuning[7], default=True),
    TIMINGS,
    POWER_DELIVERY,
    SEPARATOR,
    core_voltage_mode,
    SuppressIf(
        ~core_voltage_mode.is_(MANUAL),
        voltage(
            Pinned(1862, "CPU Core Voltage Override"),
            "The fixed core voltage. High voltages shorten the processor's life.",
            *(18, 900, 1500, 25, "CoreVoltage"),
        ),
    ),
    SuppressIf(
        ~core_voltage_mode.is_(OFFSET),
        OneOf(
            Pinned(1863, "CPU Offset Mode Sign"),
            "Chooses whether the offset is added or subtracted.",
            tuning[17],
            options=["+", "-"],
            default=0,
            name="CoreVoltageOffsetSign",
        ),
        voltage(
            Pinned(1866, "CPU Core Voltage Offset"),
            "How far the core voltage is moved from the one that the processor asks for.",
            *(20, 25, 300, 25, "CoreVoltageOffset"),
        ),
    ),
    auto_or(
        Pinned(1869, "CPU Current Capability"),
        "How much current the voltage regulator may deliver before it protects itself.",
        tuning[22],
        {percent: f"{percent}%" for percent in range(100, 141, 10)},
    ),
    voltage(Pinned(1885, "Uncore Voltage"), "Feeds the memory controller.", 24, 900, 1250, 25, "UncoreVoltage"),
    voltage(Pinned(1958, "DRAM Voltage"), "Feeds the memory modules.", 26, 1200, 1500, 25, "DramVoltage"),
    voltage(Pinned(1961, "Chipset Voltage"), "Feeds the chipset's core.", 28, 1000, 1200, 25, "ChipsetVoltage"),
    voltage(Pinned(1964, "Standby Voltage"), "Feeds what stays awake in sleep.", 30, 2500, 2800, 50, "StandbyVoltage"),
    voltage(Pinned(1967, "PLL Voltage"), "Feeds the clock generators.", 32, 1800, 2000, 50, "PllVoltage"),
    voltage(Pinned(1971, "DRAM Termination Voltage"), "Ends the memory bus.", 34, 600, 750, 25, "TerminationVoltage"),
)
