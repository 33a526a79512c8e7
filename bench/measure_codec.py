"""The PCX codec on each picture of pcx_bench, against Pillow on the same
file and against a memcpy of its pixels; Pillow's runs and ours alternate
round by round."""
import io
import os
import shutil
import subprocess
import tempfile
import time

import gbench
from table import Target

ROUNDS = 11


def pillow_ms(action):
    """One sample: the mean of as many calls as fill gbench.MIN_TIME."""
    action()
    calls, start = 0, time.perf_counter()
    while True:
        action()
        calls += 1
        took = time.perf_counter() - start
        if took >= gbench.MIN_TIME:
            return took / calls * 1000


def pillow_sampler(path):
    from PIL import Image
    with open(path, "rb") as f:
        data = f.read()

    def decode():
        image = Image.open(io.BytesIO(data))
        image.load()
        return image

    image = decode()
    return {"decode": lambda: pillow_ms(decode),
            "encode": lambda: pillow_ms(lambda: image.save(io.BytesIO(), format="PCX"))}


def measure(bench):
    work = tempfile.mkdtemp(prefix="pcx-bench-")
    try:
        out = subprocess.run([gbench.binary(bench.build, "pcx"), f"--write-pictures={work}"],
                             stdout=subprocess.PIPE, check=True).stdout.decode().split()
        pictures = dict(zip(out[0::2], map(int, out[1::2])))
        try:
            pillow = {name: pillow_sampler(os.path.join(work, f"{name}.pcx")) for name in pictures}
        except ImportError:
            pillow = {}
        ours, theirs = {}, {}
        for r in range(ROUNDS):
            def run_ours():
                gbench.one_round(bench.build, "pcx", ours)

            def run_pillow():
                for name, sides in pillow.items():
                    for kind, sample in sides.items():
                        theirs.setdefault(f"{kind}/{name}", []).append(sample())
            for step in ((run_ours, run_pillow) if r % 2 == 0 else (run_pillow, run_ours)):
                step()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for name, size in pictures.items():
        for kind in ("encode", "decode"):
            what = f"PCX {kind}, {name} (726 x 474, {size} bytes)"
            key = f"{kind}/{name}"
            if key in theirs:
                bench.table.compare(what, ours[key], "ms", "Pillow", theirs[key], Target("faster", 2),
                                    ratio_as="faster")
            else:
                bench.table.compare(what, ours[key], "ms", "Pillow not timed (python3-pil needed)")
            bench.table.compare(f"PCX {kind}, {name}, against a copy of its pixels", ours[key], "ms",
                                "memcpy", ours[f"memcpy/{name}"])
