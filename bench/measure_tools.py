"""The tool previews (tools_bench), each against plotting its points
computed beforehand, repetitions interleaved."""
import gbench
from table import Target

# (measure, ours, reference's text, reference, target)
ROWS = [
    ("curve preview, full-area curve, per poll", "curve/preview", "plotting its points",
     "curve/points", Target("within", 3)),
    ("spiral preview, radius 300, per accepted poll", "spiral/preview", "plotting its points",
     "spiral/points", None),
]


def measure(bench):
    times = gbench.repeated(bench.build, "tools")
    for what, ours, ref_what, ref, target in ROWS:
        bench.table.compare(what, times[ours], "ms", ref_what, times[ref], target)
