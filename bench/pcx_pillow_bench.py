"""Times Pillow on a PCX file for bench/pcx_bench.

Usage: pcx_pillow_bench.py FILE RUNS. Prints "decode SECONDS" and
"encode SECONDS", each the best of RUNS, both in memory as ours are.
"""
import io
import sys
import time

from PIL import Image


def best_time(action, runs):
    best = float("inf")
    for _ in range(runs):
        start = time.perf_counter()
        action()
        best = min(best, time.perf_counter() - start)
    return best


def main(path, runs):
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
    main(sys.argv[1], int(sys.argv[2]))
