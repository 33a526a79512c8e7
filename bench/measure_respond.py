"""How soon pcxpaint answers in its window at scale 1: a left click on a
tool's button to the frame that shows it pressed, and Enter in the About
box to the frame without the box (the box's work, putting back the screen
under it, is a copy in memory). Both sent through XTest by latency_probe,
which reads the window back until the place changes; the time includes the
frame's way to the X server, so it bounds the handler's from above."""
import os
import re
import shutil
import subprocess
import time

import xsession
from measure_window import at
from table import Target

ROUNDS = int(os.environ.get("BENCH_WINDOW_ROUNDS", 3))
CLICKS = 20                            # a round, alternating between two tools
BOXES = 8                              # a round
TOOLS = [(23, 141), (23, 167)]         # the middle of the line's and the rectangle's buttons
ABOUT_ITEM = (350, 54)                 # the Help menu's first item
IN_THE_BOX = (400, 200)                # a point of the About box over the blank drawing area


def probe(bench, env, window, *args):
    command = [os.path.join(bench.build, "bench", "latency_probe"), window] + [str(a) for a in args]
    out = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         timeout=30).stdout.decode()
    m = re.search(r"latency\|\d+\|\d+\|([\d. ]*)", out)
    return [float(t) for t in m.group(1).split()] if m else []


def one_round(bench, env, samples):
    program = xsession.pcxpaint(bench.build, env)
    try:
        window = xsession.window_of(env, program.pid)
        if window is None:
            raise RuntimeError("the window did not appear")
        for i in range(CLICKS):
            tool = TOOLS[i % 2]
            xsession.xdotool(env, "mousemove", "--window", window, *at(1, tool))
            time.sleep(0.15)
            samples["click"] += probe(bench, env, window, "click", *tool)
            samples["clicks"] += 1
        for _ in range(BOXES):
            xsession.xdotool(env, "mousemove", "--window", window, 300, 300, "key", "alt+h")
            time.sleep(0.2)
            xsession.xdotool(env, "mousemove", "--window", window, *at(1, ABOUT_ITEM), "click", 1)
            time.sleep(0.4)
            samples["box"] += probe(bench, env, window, "key", *IN_THE_BOX)
            samples["boxes"] += 1
            time.sleep(0.2)
    finally:
        xsession.finish(program)


def measure(bench):
    if shutil.which("Xvfb") is None or shutil.which("xdotool") is None:
        bench.table.missing("a click and a box's Enter to the frame", "Xvfb and xdotool needed")
        return
    samples = {"click": [], "clicks": 0, "box": [], "boxes": 0}
    with xsession.Xvfb() as x:
        for _ in range(ROUNDS):
            one_round(bench, x.env(), samples)
    rows = [("click", "clicks", "a left click on a tool's button to the frame showing it pressed", 1),
            ("box", "boxes", "Enter in the About box to the frame without it", 2)]
    for key, count, what, limit in rows:
        what = f"{what}, scale 1 ({samples[count]} sent, {samples[count] - len(samples[key])} not seen)"
        if not samples[key]:
            bench.table.missing(what, "no change was seen")
            continue
        bench.table.compare(what, samples[key], "ms", target=Target("at most", limit, f"<= {limit} ms"))
