"""The passwords that POST asks for: the setup passwords and those of locked drives."""

import hashlib
import struct
import time

import pytest

from tests.vm.harness.boot_options import add_option, file_path, set_numbers
from tools.machine.variables import BOOT_ACCESS, NON_VOLATILE, RUNTIME_ACCESS
from tools.paths import MODULES

PASSWORDS = ("ORVZULSetup", "C811FA38-42C8-4579-A9BB-60E94EDDFB34")
SALT = ("SetupPasswordSalt", PASSWORDS[1])
DRIVE_LOCK = "5A0C93E7-D816-4F42-B7A5-C3E9014F6B28"
FIRMWARE_ONLY = NON_VOLATILE | BOOT_ACCESS
FIELD_SIZE = 40
ITERATIONS = 10_000
SCREEN_STYLE_LOGO = 2
SECONDS_LEFT_ALONE = 20


def field(text):
    return text.upper().encode("utf-16-le").ljust(FIELD_SIZE, b"\0")


def encoded(text, salt):
    """As setup stores a password: a digest of its upper-case form, salted by the machine."""
    return hashlib.pbkdf2_hmac("sha256", field(text), salt, ITERATIONS, FIELD_SIZE)


def store_passwords(machine, user=b"", administrator=b""):
    record = user.ljust(FIELD_SIZE, b"\0") + administrator.ljust(FIELD_SIZE, b"\0") + bytes([SCREEN_STYLE_LOGO])
    machine.variables.set(*PASSWORDS, record, FIRMWARE_ONLY)


@pytest.fixture
def loader(machine):
    stick = machine.add_stick({"loader.efi": (MODULES / "report_start.efi").read_bytes()})
    add_option(machine, 1, "Loader", file_path(stick, "loader.efi"))
    return stick


def log_in(machine, password, *then):
    machine.wait_log("Asking for the password")
    machine.type(password)
    machine.press("enter", *then)


def test_the_password_ignores_case_and_three_wrong_tries_never_boot(machine, loader):
    salt = bytes(range(32))
    machine.variables.set(*SALT, salt, FIRMWARE_ONLY)
    store_passwords(machine, user=encoded("abc", salt))
    set_numbers(machine, "Timeout", 0)
    machine.start()
    log_in(machine, "ABC")
    assert machine.wait_log(r"Loader: SystemAccess (\d)")[1] == "0"

    machine.restart()
    for attempt in ("abd", "ab", "abcabc"):
        log_in(machine, attempt, *(["enter"] if attempt != "abcabc" else []))
    machine.wait_log("Halted until the power goes off")
    machine.wait_still()
    assert not machine.screenshot("halted").is_blank()
    machine.press("enter")
    time.sleep(SECONDS_LEFT_ALONE)
    assert "Loader:" not in machine.log and machine.log.count("Wrong password") == 3

    # Nothing in the store gives the text back, and no operating system may read the record or its salt.
    flash = machine.variables.path.read_bytes()
    assert "ABC".encode("utf-16-le") not in flash and "abc".encode("utf-16-le") not in flash
    stored = {(each.name, str(each.guid).upper()): each for each in machine.variables.all()}
    for name in (PASSWORDS, SALT):
        assert stored[name].attributes & RUNTIME_ACCESS == 0, name


def test_the_users_password_restricts_where_an_administrator_has_one(machine, loader):
    store_passwords(machine, user=field("user"), administrator=field("admin"))
    set_numbers(machine, "Timeout", 3)
    machine.start()
    log_in(machine, "user")
    machine.wait_log("Waiting for a hot key")
    machine.press("delete")
    assert machine.wait_log(r"Loader: SystemAccess (\d)")[1] == "1"
    assert "Entering setup" not in machine.log

    machine.restart()
    log_in(machine, "ADMIN")
    assert machine.wait_log(r"Loader: SystemAccess (\d)")[1] == "0"


def test_a_locked_drive_unlocks_on_the_second_try_and_is_frozen_before_the_loader(machine, loader):
    """The board's model of drive security keeps the drive's passwords as the digests of what the drive is sent."""
    machine.add_disk({"data.txt": b"Only for the owner."})
    drive_password = "DRIVE".encode("ascii").ljust(33, b"\0")
    digests = hashlib.sha256(drive_password).digest() + bytes(32)
    machine.variables.set("DriveLock0", DRIVE_LOCK, digests, FIRMWARE_ONLY)
    set_numbers(machine, "Timeout", 0)
    machine.start()

    machine.wait_log("Asking for the drive's password")
    machine.type("drove")
    machine.press("enter")
    machine.wait_log("Wrong password")
    machine.wait_still()
    assert not machine.screenshot("wrong drive password").is_blank()
    machine.press("enter")
    machine.type("drive")
    machine.press("enter")
    machine.wait_log("Drive 0: unlocked")
    machine.wait_log("Loader: BootCurrent 1")
    log = machine.log
    assert log.index("Drive 0: unlocked") < log.index("Drive 0: frozen") < log.index("Loader: BootCurrent 1")
