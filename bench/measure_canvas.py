"""The history, the flood fill and the ellipse preview (canvas_bench),
each against its reference in the same program, repetitions interleaved."""
import gbench
from table import Target

# (measure, ours, reference's text, reference, target)
ROWS = [
    ("UndoBuf.Add, full area ({k})", "add/{k}", "raw write of 344124 bytes", "raw/write", Target("within", 3)),
    ("UndoBuf.undo, full area ({k})", "undo/{k}", "raw write + raw read", "raw/write+read", None),
    ("Add + undo ({k})", "add+undo/{k}", "2 raw writes + 1 raw read", "raw/2writes+read", None),
]


def measure(bench):
    times = gbench.repeated(bench.build, "canvas")
    for kind in ("drawing", "noise"):
        for what, ours, ref_what, ref, target in ROWS:
            bench.table.compare(what.format(k=kind), times[ours.format(k=kind)], "ms", ref_what, times[ref],
                                target)
    bench.table.compare("fg_flood of the whole drawing area", times["flood/area"], "ms",
                        "memset of its 474 rows", times["memset/area"])
    pixels = gbench.counters(bench.build, "canvas", "ellipse/pixels")["ellipse/pixels"]["pixels"]
    bench.table.compare("ellipse preview, full-area box, per poll", times["ellipse/preview"], "ms",
                        f"fg_pointx of its {pixels:.0f} pixels", times["ellipse/pixels"])
