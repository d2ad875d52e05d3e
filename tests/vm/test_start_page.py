"""The start page on real firmware: reached by leaving setup, its buttons keep the order that the user gives them."""

from uuid import UUID

from tests.vm.harness.boot_options import add_option, firmware_file_path, set_numbers
from tests.vm.harness.setup import enter_setup, open_start_page, save_and_reset

SHELL_FILE = UUID("C57AD6B7-0515-40A8-9D21-551652854E37")
START_ORDER = UUID("4DB88A62-6721-47A0-9082-280B00323594")
LIGHTING = ("SetupLedData", UUID("EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"))
PLATFORM_LANGUAGE = ("PlatformLang", UUID("8BE4DF61-93CA-11D2-AA0D-00E098032B8C"))
LANGUAGE_BUTTON = (236, 58)
TOP_BAR = (0, 0, 1024, 110)
THE_SHELLS_LINES = (0, 0, 600, 120)
BENEATH_THE_SHELLS_LINES = (0, 140, 1024, 628)
# The dashboard's readings and fans move; its bottom bar and its right-hand column do not.
EASY_STILL_PART = (0, 700, 1024, 68)


def test_reordered_buttons_are_kept(machine):
    enter_setup(machine)
    # Leaving without saving shows the start page.
    open_start_page(machine)
    machine.screenshot("start")

    # The setup button, which has the focus, moves one place on, and still opens setup, from where the order is saved.
    machine.press("-")
    machine.wait_still()
    machine.screenshot("moved")
    machine.press("enter")
    machine.wait(lambda: machine.log.count("setup: page advanced") >= 2, "setup again")
    machine.wait_still()
    save_and_reset(machine)
    assert machine.variables.get("FPLayoutOrder", START_ORDER) == bytes([6, 0, 5, 0, 7, 0, 8, 0, 9, 0])

    # After the reset the setup button is still the second: the one that leaves setup comes first.
    machine.wait_log("Waiting for a hot key")
    machine.press("delete")
    machine.wait(lambda: machine.log.count("setup: page advanced") >= 3, "setup after the reset")
    machine.wait_still()
    open_start_page(machine)
    machine.screenshot("kept")
    machine.press("right", "enter")
    machine.wait(lambda: machine.log.count("setup: page advanced") >= 4, "setup from the second button")


def test_the_shell_button_starts_the_shell(machine):
    enter_setup(machine)
    open_start_page(machine)
    # From setup, past leaving, to the shell.
    machine.press("right", "right", "enter")
    # The shell's text console: a few lines of text at the top, and nothing of setup beneath them.
    machine.wait_screen(
        lambda screen: screen.is_blank(BENEATH_THE_SHELLS_LINES) and not screen.is_blank(THE_SHELLS_LINES), "the shell"
    )
    machine.screenshot("shell")
    assert "the shell is not in the flash image" not in machine.log


def test_the_lighting_popup_switches_the_lights(machine):
    enter_setup(machine)
    before = machine.variables.get(*LIGHTING) or bytes(4)
    machine.press("f4")
    machine.wait_log("setup: page lighting")
    machine.wait_still()
    machine.screenshot("lighting")
    # Off, then on: the other one.
    machine.press("down" if before[0] == 0 else "up", "enter")
    machine.wait_still()
    save_and_reset(machine)
    after = machine.variables.get(*LIGHTING)
    assert after[0] == after[3] == 1 - before[0]


def test_the_language_popup_changes_the_language(machine):
    before = enter_setup(machine)
    machine.click(*LANGUAGE_BUTTON)
    machine.wait_log("setup: page language")
    machine.wait_still()
    machine.screenshot("languages")
    machine.press("down", "enter")
    after = machine.wait_still()
    # The page's text follows at once.
    assert after.differs(before, TOP_BAR)
    save_and_reset(machine)
    assert machine.variables.get(*PLATFORM_LANGUAGE) not in (None, b"en-US\0")



def test_f8_on_the_dashboard_boots_the_shell_and_comes_back(machine):
    add_option(machine, 1, "Built-in shell", firmware_file_path(SHELL_FILE))
    set_numbers(machine, "BootOrder", 1)
    enter_setup(machine)
    machine.press("f7")
    machine.wait_log("setup: page easy")
    dashboard = machine.wait_still(EASY_STILL_PART)

    machine.press("f8")
    machine.wait_log("setup: page boot override")
    machine.wait_still(EASY_STILL_PART)
    machine.screenshot("boot_menu")
    machine.press("enter")
    machine.wait_screen(
        lambda screen: screen.is_blank(BENEATH_THE_SHELLS_LINES) and not screen.is_blank(THE_SHELLS_LINES), "the shell"
    )
    # The shell reads the console, not the board's key codes. Its first key only ends its count down.
    machine.press("escape", paced=False)
    machine.wait_still()
    machine.screenshot("shell")
    machine.type("exit", paced=False)
    machine.press("enter", paced=False)
    machine.wait_screen(lambda screen: not screen.differs(dashboard, EASY_STILL_PART), "the dashboard again")
    machine.screenshot("back")
    # And it still takes keys.
    machine.press("f9")
    machine.wait_log("setup: page search")
