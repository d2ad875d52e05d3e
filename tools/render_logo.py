"""Renders an SVG drawing as the 24-bit BMP file that the POST screen reads.

    render_logo.py DRAWING BMP
"""

import io
import subprocess
import sys

from PIL import Image


def render(drawing, bmp):
    png = subprocess.run(["rsvg-convert", drawing], stdout=subprocess.PIPE, check=True).stdout
    Image.open(io.BytesIO(png)).convert("RGB").save(bmp, "BMP")


if __name__ == "__main__":
    render(*sys.argv[1:])
