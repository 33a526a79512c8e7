"""One step of the paste's preview (paste_bench), in memory as the paste
does it, against the same step through the working files as it was done
before; repetitions interleaved."""
import gbench
from table import Target

SIZES = ["61/41", "200/150", "363/237"]


def measure(bench):
    times = gbench.repeated(bench.build, "paste")
    for size in SIZES:
        w, h = size.split("/")
        bench.table.compare(f"paste preview step, {w} x {h} clipboard", times[f"paste/memory/{size}"], "ms",
                            "through PasteTmp.pcx and CopyBuf.pcx", times[f"paste/files/{size}"],
                            Target("at most", 0.02, "<= 0.02 ms"), ratio_as="faster", digits=4)
