"""The toolkit on real firmware: text, pictures, the cursor and the on-screen keyboard."""

LINE_HEIGHT = 22


def start(machine):
    machine.add_modules("toolkit_probe", "toolkit_font", "toolkit_png", "toolkit_jpeg")
    machine.remove_drivers("setup_driver")
    machine.start()
    machine.wait_log("Probe: shown")


def cursor_at(x, y):
    return x, y, 32, 32


def test_text_wraps_pictures_blend_and_the_cursor_leaves_no_trail(machine):
    start(machine)
    screen = machine.screenshot("shown")

    for x in range(20, 1000, 200):
        lines = [screen.crop((x, 22 + line * LINE_HEIGHT, 180, LINE_HEIGHT)) for line in range(3)]
        assert all(line.getcolors(8) is None for line in lines), f"three lines of smooth text at {x}"
        assert len({line.tobytes() for line in lines}) == 3, f"glyphs, not boxes, at {x}"
        assert screen.is_blank((x + 180, 0, 20, 190)), f"the text at {x} stays in its box"

    # Across the edge of the white stripe behind them, the PNG changes and the JPEG does not.
    def step(x):
        above, below = screen.image.getpixel((x, 279)), screen.image.getpixel((x, 280))
        return max(abs(a - b) for a, b in zip(above, below))

    assert any(40 < step(x) < 180 for x in range(20, 220))
    assert all(step(x) < 20 for x in range(260, 460))
    assert not screen.is_blank((260, 200, 200, 60))

    assert not screen.is_blank(cursor_at(512, 384))
    for place in (100, 30), (120, 290), (700, 600):
        before = machine.screenshot()
        machine.move(*place)
        machine.wait_change(before, cursor_at(*place))
    moved = machine.wait_still()
    assert moved.is_blank(cursor_at(512, 384))
    assert not moved.differs(screen, (0, 0, 1024, 380))


def test_a_text_can_be_entered_with_the_pointer_alone(machine):
    keyboard = 247, 592, 530, 168
    start(machine)
    before = machine.screenshot()
    machine.click(700, 415)
    machine.wait_change(before, keyboard)
    machine.wait_still()
    for x, y in (30, 115), (255, 85), (330, 50):  # Shift, H, I.
        machine.click(keyboard[0] + x, keyboard[1] + y)
    machine.screenshot("typing")
    machine.click(keyboard[0] + 495, keyboard[1] + 85)
    machine.wait_log("Probe: entered Hi$")
    machine.move(10, 500)
    machine.wait_screen(lambda screen: screen.is_blank(keyboard), "the keyboard to go")
