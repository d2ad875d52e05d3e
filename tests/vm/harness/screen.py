"""A picture of the machine's screen."""

from PIL import ImageChops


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

    def save(self, path):
        self.image.save(path)
