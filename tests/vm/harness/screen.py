"""A picture of the machine's screen."""

from PIL import ImageChops


def _difference(glyph, other):
    return sum(a != b for column, other_column in zip(glyph, other) for a, b in zip(column, other_column))


def _alike(glyph, other):
    """As wide and as high, and at most a pixel in twenty different."""
    if len(glyph) != len(other) or len(glyph[0]) != len(other[0]):
        return False
    return _difference(glyph, other) <= max(1, len(glyph) * len(glyph[0]) // 20)


def _rgb(colour):
    return colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF


class Screen:
    """Colours are 0xRRGGBB; an area is (x, y, width, height), and None is the whole screen."""

    def __init__(self, image):
        self.image = image.convert("RGB")
        self.size = image.size

    def crop(self, area):
        if area is None:
            return self.image
        x, y, width, height = area
        return self.image.crop((x, y, x + width, y + height))

    def pixel(self, x, y):
        red, green, blue = self.image.getpixel((x, y))
        return red << 16 | green << 8 | blue

    def count(self, colour, area=None):
        """How many pixels have exactly that colour."""
        part = self.crop(area)
        return sum(count for count, found in part.getcolors(part.width * part.height) if found == _rgb(colour))

    def is_blank(self, area=None):
        return self.crop(area).getcolors(1) is not None

    def differs(self, other, area=None):
        return self.size != other.size or ImageChops.difference(self.crop(area), other.crop(area)).getbbox() is not None

    def glyphs(self, area, coverage=0.5):
        """The characters of a line of light text on a dark ground, from left to right, each as the columns of its
        ink. The same character at the same size looks alike wherever it stands, give or take a pixel that the ground
        behind tips over, as long as the lines compared reach as high and as low."""
        part = self.crop(area).convert("L")
        # Ink is what covers at least half of a pixel, over the ground that most of the area shows.
        _, ground = max(part.getcolors(part.width * part.height))
        part = part.point(lambda level: level - ground > coverage * (0xFF - ground))
        # From the line's highest ink to its lowest, so that where the line stands in the area does not matter.
        if box := part.getbbox():
            part = part.crop((0, box[1], part.width, box[3]))
        columns = [tuple(part.getpixel((x, y)) for y in range(part.height)) for x in range(part.width)]
        found, current = [], []
        for column in [*columns, None]:
            if column and any(column):
                current.append(column)
            elif current:
                found.append(tuple(current))
                current = []
        return found

    def letters(self, lines):
        """The look of each character of the known texts in `lines` ({area: text}), to read other lines by."""
        known = []
        for area, text in lines.items():
            glyphs, letters = self.glyphs(area), text.replace(" ", "")
            assert len(glyphs) == len(letters), f"{text!r} stands at {area}"
            known += zip(glyphs, letters)
        return known

    def read(self, area, letters):
        """The text in `area` as far as `letters` knows its characters; "?" for the others. Spaces do not show."""

        def letter(glyph):
            near = [(_difference(glyph, known), letter) for known, letter in letters if _alike(glyph, known)]
            return min(near)[1] if near else "?"

        return "".join(map(letter, self.glyphs(area)))

    def reads_like(self, area, other, other_area):
        """Whether the line in `area` shows what the line in `other_area` of the screen `other` does."""
        mine, theirs = self.glyphs(area), other.glyphs(other_area)
        return len(mine) == len(theirs) and all(map(_alike, mine, theirs))

    def save(self, path):
        self.image.save(path)
