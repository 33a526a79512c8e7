"""Decodes a picture with Pillow for the PCX tests.

Usage: pcx_oracle.py FILE. Writes to stdout one text line
"MODE WIDTH HEIGHT" followed, for mode P, by the 768 palette bytes and the
indices, and then, for every mode, the pixels as RGB. A file Pillow cannot
read gives "ERROR reason".
"""
import sys

from PIL import Image


def dump(path):
    try:
        image = Image.open(path)
        image.load()
    except Exception as error:  # any failure means Pillow refuses the file
        sys.stdout.write("ERROR %s\n" % str(error).replace("\n", " "))
        return
    out = sys.stdout.buffer
    out.write(b"%s %d %d\n" % (image.mode.encode(), image.width, image.height))
    if image.mode == "P":
        palette = image.getpalette() or []
        out.write(bytes((palette + [0] * 768)[:768]))
        out.write(image.tobytes())
    out.write(image.convert("RGB").tobytes())


if __name__ == "__main__":
    dump(sys.argv[1])
