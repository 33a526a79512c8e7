"""What recording a session costs: the program's CPU, all threads, while a
full-area rubber band is dragged at 125 pointer moves a second, recorded
(PCXPAINT_RECORD) and not, round by round in the same Xvfb at scale 1; and
the size of the drag's recording, per second of dragging."""
import os
import shutil
import tempfile
import time

import xsession
from measure_window import AREA_CORNER, DRAG_HZ, RECT_TOOL, SECONDS
from table import Target, median
from xsession import at

ROUNDS = int(os.environ.get("BENCH_RECORD_ROUNDS", 5))


def recording_size(path):
    total = os.path.getsize(path) if os.path.exists(path) else 0
    for folder, _, names in os.walk(path + ".files"):
        total += sum(os.path.getsize(os.path.join(folder, n)) for n in names)
    return total


def drag_cpu(bench, env):
    """CPU per cent of one drag in a program started with env."""
    with xsession.program_window(bench.build, env) as (program, window):
        xsession.xdotool(env, "mousemove", "--window", window, *at(1, (400, 300)))
        time.sleep(0.5)
        xsession.xdotool(env, "mousemove", "--window", window, *at(1, RECT_TOOL), "click", 1)
        xsession.xdotool(env, "mousemove", "--window", window, *at(1, AREA_CORNER), "mousedown", 1)
        time.sleep(0.2)
        cpu = xsession.cpu_percent(program.pid, SECONDS, lambda: xsession.latency_probe(
            bench.build, env, window, "sweep", SECONDS, DRAG_HZ))
        xsession.xdotool(env, "mouseup", 1)
        return cpu


def measure(bench):
    if shutil.which("Xvfb") is None or shutil.which("xdotool") is None:
        bench.table.missing("recording's cost", "Xvfb and xdotool needed")
        return
    plain, recorded, sizes = [], [], []
    with xsession.Xvfb(1280, 1024) as x:
        if x.process is None:
            bench.table.missing("recording's cost", "Xvfb did not start")
            return
        for n in range(ROUNDS):
            folder = tempfile.mkdtemp(prefix="pcxpaint-bench-record-")
            recording = os.path.join(folder, "drag.rec")
            # The order alternates, so neither side always runs first.
            for record in ((False, True) if n % 2 == 0 else (True, False)):
                env = dict(x.env(), PCXPAINT_RECORD=recording) if record else x.env()
                (recorded if record else plain).append(drag_cpu(bench, env))
            sizes.append(recording_size(recording) / 1024 / SECONDS)
            shutil.rmtree(folder, ignore_errors=True)
    t = bench.table
    t.compare(f"CPU dragging a full-area rubber band, recorded, all threads, scale 1, {DRAG_HZ} moves/s",
              recorded, "% of a core", "not recorded", plain, digits=2)
    t.compare("recording's cost during that drag: recorded less not recorded, round by round",
              [a - b for a, b in zip(recorded, plain)], "% of a core",
              target=Target("at most", 1, "<= 1 % more"), digits=2)
    t.compare("recording of that drag, with its files, per second of dragging", sizes, "kB",
              f"ten minutes of it: {median(sizes) * 600 / 1024:.1f} MB", digits=1)
