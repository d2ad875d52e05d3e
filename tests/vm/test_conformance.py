"""The emulator's firmware gives the answers that the simulator is held to."""


def test_the_firmware_answers_as_the_table_says(machine):
    machine.add_modules("conformance_probe")
    machine.remove_drivers("setup_driver")
    machine.start()
    differences = machine.wait_log(r"Conformance: (\d+) of \d+ rows differ").group(1)
    assert differences == "0", [line for line in machine.log.splitlines() if "Conformance" in line]
