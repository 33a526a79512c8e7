"""The recovery copy kept after every change (recovery_bench) against one
PCX encode of the drawing area in memory, for a drawing and for noise;
repetitions interleaved."""
import gbench
from table import Target


def measure(bench):
    times = gbench.repeated(bench.build, "recovery")
    for arg, kind in (("0", "drawing"), ("1", "noise")):
        bench.table.compare(f"recovery copy per change ({kind})", times[f"recovery/copy/{arg}"], "ms",
                            "one PCX encode of the area", times[f"recovery/encode/{arg}"],
                            Target("within", 3))
