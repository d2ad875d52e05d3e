"""The password dialog on real firmware: an administrator password set in setup is asked for at the next entry, until
it is cleared."""

from tests.vm.harness.setup import enter_setup, save_and_reset

PASSWORDS = ("ORVZULSetup", "C811FA38-42C8-4579-A9BB-60E94EDDFB34")
ADMINISTRATOR = slice(40, 80)
ASKED = "Asking for the password"


def open_administrator_password(machine):
    opened = machine.log.count("setup: page password")
    # Main: the language, the date, the time, then Security, and beneath its way back the administrator's password.
    machine.press("down", "down", "down", "enter")
    machine.wait_still()
    machine.press("down", "enter")
    machine.wait(lambda: machine.log.count("setup: page password") > opened, "the password dialog")
    machine.wait_still()


def test_the_administrator_password_is_set_asked_for_and_cleared(machine):
    enter_setup(machine)
    open_administrator_password(machine)
    machine.type("abc")
    machine.press("enter")
    machine.type("abc")
    machine.press("enter")
    machine.screenshot("typed")
    machine.press("enter")
    machine.wait_still()
    save_and_reset(machine)
    assert any(machine.variables.get(*PASSWORDS)[ADMINISTRATOR])

    # The next entry into setup asks for it, and knows no case.
    machine.wait_log("Waiting for a hot key")
    machine.press("delete")
    machine.wait_log(ASKED)
    machine.type("abd")
    machine.press("enter")
    machine.wait_log("Wrong password")
    machine.press("enter")
    machine.wait(lambda: machine.log.count(ASKED) >= 2, "a second try")
    machine.type("ABC")
    machine.press("enter")
    machine.wait_log("setup: page advanced")
    machine.wait_still()

    # The current password, and nothing new: once confirmed, the password is gone.
    open_administrator_password(machine)
    machine.type("abc")
    machine.press("enter", "enter", "enter")
    machine.screenshot("clearing")
    machine.press("enter")
    machine.wait_log("setup: page message box")
    machine.wait_still()
    machine.screenshot("clear_question")
    machine.press("enter")
    machine.wait_still()
    save_and_reset(machine)
    assert not any(machine.variables.get(*PASSWORDS)[ADMINISTRATOR])

    asked = machine.log.count(ASKED)
    machine.wait_log("Waiting for a hot key")
    machine.press("delete")
    machine.wait_log("setup: page advanced")
    assert machine.log.count(ASKED) == asked
