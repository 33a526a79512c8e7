"""The tool previews (tools_bench), each against plotting its points
computed beforehand, repetitions interleaved."""
import gbench

# (measure, ours, reference's text, reference, target)
ROWS = [
    ("spiral preview, radius 300, per accepted poll", "spiral/preview", "plotting its points",
     "spiral/points", None),
]


def measure(bench):
    times = gbench.repeated(bench.build, "tools")
    for what, ours, ref_what, ref, target in ROWS:
        bench.table.compare(what, times[ours], "ms", ref_what, times[ref], target)
