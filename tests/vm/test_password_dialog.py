"""The password dialog on real firmware: an administrator password set in setup is asked for at the next entry."""

from tests.vm.harness.setup import enter_setup, save_and_reset

PASSWORDS = ("ORVZULSetup", "C811FA38-42C8-4579-A9BB-60E94EDDFB34")
ADMINISTRATOR = slice(40, 80)


def test_the_administrator_password_is_set_then_asked_for(machine):
    enter_setup(machine)
    # Main: the language, the date, the time, then Security, and beneath its way back the administrator's password.
    machine.press("down", "down", "down", "enter")
    machine.wait_still()
    machine.press("down", "enter")
    machine.wait_log("setup: page password")
    machine.wait_still()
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
    machine.wait_log("Asking for the password")
    machine.type("abd")
    machine.press("enter")
    machine.wait_log("Wrong password")
    machine.press("enter")
    machine.wait(lambda: machine.log.count("Asking for the password") >= 2, "a second try")
    machine.type("ABC")
    machine.press("enter")
    machine.wait(lambda: machine.log.count("setup: page advanced") >= 2, "setup")
