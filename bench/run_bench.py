#!/usr/bin/python3
"""make bench: every measure of bench/ in one run, printed as one table.

Usage: run_bench.py BUILD_DIR [MEASURE ...]. Each measure is a module
bench/measure_<name>.py with one function, measure(bench), that adds rows to
bench.table (see table.py: compare() for samples, missing() when it cannot
measure). To add a row: write the module, then add its name to MEASURES
below; its C++ side, if any, is a bench/<name>_bench.cpp Google Benchmark
program, built by bench/CMakeLists.txt with no edit there and run through
gbench.py. Name measures on the command line to run only those.

Every figure is measured now, on this machine, as the median of several
runs with the middle half beside it, ours and its reference interleaved run
by run; nothing is asserted.
"""
import importlib
import os
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from table import Table  # noqa: E402

MEASURES = [
    "codec",    # the PCX codec against Pillow and memcpy
    "pictures", # a 24-bit open against Pillow's decode and map; memory refusing huge files
    "canvas",   # the history, the flood fill and the ellipse preview against raw I/O and plotting
    "tools",    # the tool previews against plotting their points
    "paste",    # the paste preview's step in memory against the same through its files
    "recovery", # the recovery copy kept after every change against one PCX encode of the area
    "image",    # Resize and Rotate in memory against the file-based resize and plotting points
    "window",   # the program in its window at scale 1 and 2: a frame, dragging, pointer to frame
    "held",     # the program in its window with a tool held still, next to at rest
    "record",   # a recorded drag beside an unrecorded one: CPU, and the recording's size
    "box",      # Enter in a box to the command's result on screen
    "respond",  # a click on a tool and Enter in the About box to the frame that shows it
    "web",      # the program in a web page: start, a frame, pointer to frame, CPU at rest
    "peers",    # pcxpaint beside GrafX2 and mtPaint: memory, start-up, CPU at rest
]


class Bench:
    def __init__(self, build):
        self.build = build
        self.table = Table()


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    chosen = sys.argv[2:] or MEASURES
    print(f"pcxpaint benchmarks, {os.cpu_count()} cores, {time.strftime('%Y-%m-%d %H:%M')}", flush=True)
    bench = Bench(build)
    for name in chosen:
        print(f"  measuring {name} ...", flush=True)
        try:
            importlib.import_module(f"measure_{name}").measure(bench)
        except Exception as error:  # one failing measure leaves the others' rows
            traceback.print_exc()
            bench.table.missing(name, f"{type(error).__name__}: {error}"[:120])
    bench.table.print()


if __name__ == "__main__":
    main()
