"""pcxpaint in its window under Xvfb: the time from Enter in a box to the
command's result on screen. Open's name box is confirmed with Enter (sent
as a key event through XTest by latency_probe); the box goes, the picture
is read and drawn, and a small rectangle of the drawing area outside the
box is read back until it shows the picture. Two pictures alternate (a
blank one and the whole screen's snapshot), so each Open changes that
place. The time covers the box's end, Open's work and the frame; a frame
held back by the frame throttle would add up to a display frame."""
import os
import shutil
import time

import xsession
from measure_window import FRAME_MS
from table import Target

ROUNDS = int(os.environ.get("BENCH_BOX_ROUNDS", 12))
WATCH = (80, 80)        # in the drawing area, left of and above every box


def open_box(env, window, name):
    xsession.xdotool(env, "key", "--window", window, "ctrl+o")
    time.sleep(0.3)
    xsession.xdotool(env, "type", "--delay", "20", name)
    time.sleep(0.3)


def measure(bench):
    if shutil.which("Xvfb") is None or shutil.which("xdotool") is None:
        bench.table.missing("Enter in a box to the result", "Xvfb and xdotool needed")
        return
    took = []
    with xsession.Xvfb(1280, 1024) as x:
        env = x.env()
        with xsession.program_window(bench.build, env) as (_, window):
            time.sleep(0.5)
            xsession.xdotool(env, "mousemove", "--window", window, 700, 590)
            xsession.xdotool(env, "key", "--window", window, "ctrl+a")     # the blank area as "blank"
            time.sleep(0.3)
            xsession.xdotool(env, "type", "--delay", "20", "blank")
            xsession.xdotool(env, "key", "--window", window, "Return")
            time.sleep(0.3)
            xsession.xdotool(env, "key", "--window", window, "F9")         # the whole screen: "Snap"
            time.sleep(0.3)
            for i in range(ROUNDS):
                open_box(env, window, "Snap" if i % 2 == 0 else "blank")
                took += xsession.probe_times(bench.build, env, window, "key", *WATCH)[0]
                time.sleep(0.3)
    if not took:
        bench.table.missing("Enter in Open's box to the picture on screen", "the picture never showed")
        return
    bench.table.compare(f"Enter in Open's box to the picture on screen ({len(took)} of {ROUNDS} seen)",
                        took, "ms", "a 60 Hz frame", FRAME_MS, Target("within", 1, "under one frame"))
