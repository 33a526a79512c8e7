"""Decodes a picture with Pillow for the PCX tests.

Usage: pcx_oracle.py FILE. Writes to stdout one text line
"MODE WIDTH HEIGHT" followed, for mode P, by the 768 palette bytes and the
indices, and then, for every mode, the pixels as RGB. A file Pillow cannot
read gives "ERROR reason". With --time FILE N it prints the seconds of one
decode and one encode of FILE, the best of N runs.
"""
import io
import sys
import time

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


def best_time(action, runs):
    best = float("inf")
    for _ in range(runs):
        start = time.perf_counter()
        action()
        best = min(best, time.perf_counter() - start)
    return best


def timings(path, runs):
    with open(path, "rb") as f:
        data = f.read()

    def decode():
        image = Image.open(io.BytesIO(data))
        image.load()
        return image

    image = decode()

    def encode():
        image.save(io.BytesIO(), format="PCX")

    print("decode %.9f" % best_time(decode, runs))
    print("encode %.9f" % best_time(encode, runs))


if __name__ == "__main__":
    if sys.argv[1] == "--time":
        timings(sys.argv[2], int(sys.argv[3]))
    else:
        dump(sys.argv[1])
