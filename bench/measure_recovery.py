"""The recovery copy kept after every change (recovery_bench) against one
PCX encode of the drawing area in memory, for a drawing and for noise; and
the files of one pencil dot (the undo step before it and the recovery copy
after it), against the same encode; repetitions interleaved."""
import gbench
from table import Target

DOT_TARGET = 1  # ms for one dot's files, whatever the picture


def measure(bench):
    times = gbench.repeated(bench.build, "recovery")
    for arg, kind in (("0", "drawing"), ("1", "noise")):
        bench.table.compare(f"recovery copy per change ({kind})", times[f"recovery/copy/{arg}"], "ms",
                            "one PCX encode of the area", times[f"recovery/encode/{arg}"],
                            Target("within", 3))
    for arg, kind in (("0", "drawing"), ("1", "noise")):
        bench.table.compare(f"one pencil dot's files: undo step and recovery copy ({kind})",
                            times[f"recovery/dot/{arg}"], "ms", "one PCX encode of the area",
                            times[f"recovery/encode/{arg}"],
                            Target("at most", DOT_TARGET, f"<= {DOT_TARGET} ms"))
