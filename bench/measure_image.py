"""Resize and Rotate's pixel work (image_bench) on a 200 x 150 selection,
each against its reference in the same program, repetitions interleaved."""
import gbench

# (measure, ours, reference's text, reference)
ROWS = [
    ("Resize by 2 of a 200 x 150 selection, in memory", "resize/memory",
     "through tempp.dat, fputc and fgetc", "resize/file"),
    ("Rotate by 45 degrees of a 200 x 150 selection", "rotate/memory",
     "plotting as many points", "rotate/points"),
]


def measure(bench):
    times = gbench.repeated(bench.build, "image")
    for what, ours, ref_what, ref in ROWS:
        bench.table.compare(what, times[ours], "ms", ref_what, times[ref])
