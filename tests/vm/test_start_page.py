"""The start page on real firmware: reached by leaving setup, its buttons keep the order that the user gives them."""

from uuid import UUID

from tests.vm.harness.setup import enter_setup, open_start_page, save_and_reset

START_ORDER = UUID("4DB88A62-6721-47A0-9082-280B00323594")
LIGHTING = ("SetupLedData", UUID("EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"))
PLATFORM_LANGUAGE = ("PlatformLang", UUID("8BE4DF61-93CA-11D2-AA0D-00E098032B8C"))
LANGUAGE_BUTTON = (236, 58)
TOP_BAR = (0, 0, 1024, 110)
THE_SHELLS_LINES = (0, 0, 600, 120)
BENEATH_THE_SHELLS_LINES = (0, 140, 1024, 628)


def test_reordered_buttons_are_kept(machine):
    enter_setup(machine)
    # Leaving without saving shows the start page.
    open_start_page(machine)
    machine.screenshot("start")

    # The setup button moves one place on, and still opens setup, from where the order is saved.
    machine.press("right", "-")
    machine.wait_still()
    machine.screenshot("moved")
    machine.press("enter")
    machine.wait(lambda: machine.log.count("setup: page advanced") >= 2, "setup again")
    machine.wait_still()
    save_and_reset(machine)
    assert machine.variables.get("FPLayoutOrder", START_ORDER) == bytes([6, 0, 5, 0, 7, 0, 8, 0, 9, 0])


def test_the_shell_button_starts_the_shell(machine):
    enter_setup(machine)
    open_start_page(machine)
    # The first key reaches the line of buttons at setup; then leaving, then the shell.
    machine.press("right", "right", "right", "enter")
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
