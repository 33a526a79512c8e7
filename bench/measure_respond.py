"""How soon pcxpaint answers in its window at scale 1: a left click on a
tool's button to the frame that shows it pressed, and Enter in the About
box to the frame without the box (the box's work, putting back the screen
under it, is a copy in memory). Both sent through XTest by latency_probe,
which reads the window back until the place changes; the time includes the
frame's way to the X server, so it bounds the handler's from above. Each
click alternates with one on a bare X client that fills its window on the
press (latency_probe floor): what no program can go below in this X server.
The program's own share is its time less the bare client's, click by click."""
import os
import re
import shutil
import subprocess
import time

import xsession
from measure_window import LINE_TOOL, RECT_TOOL
from xsession import at
from table import Target

ROUNDS = int(os.environ.get("BENCH_WINDOW_ROUNDS", 3))
CLICKS = 20                            # a round, alternating between two tools
BOXES = 8                              # a round
TOOLS = [LINE_TOOL, RECT_TOOL]
ABOUT_ITEM = (350, 54)                 # the Help menu's first item
IN_THE_BOX = (400, 200)                # a point of the About box over the blank drawing area
IN_THE_FLOOR = (50, 50)                # the middle of the bare client's window


def probe(bench, env, window, *args):
    return xsession.probe_times(bench.build, env, window, *args)[0]


def floor_client(bench, env):
    """The bare X client and its window, or (None, None)."""
    client = subprocess.Popen([os.path.join(bench.build, "bench", "latency_probe"), "floor"], env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    m = re.search(r"window\|(0x[0-9a-f]+)", client.stdout.readline())
    if m is None:
        xsession.stop(client)
        return None, None
    return client, m.group(1)


def click(bench, env, window, point):
    xsession.xdotool(env, "mousemove", "--window", window, *point)
    time.sleep(0.15)
    return probe(bench, env, window, "click", *point)


def clicks(bench, env, window, bare, samples):
    """Each click on a tool followed by one on the bare client."""
    for i in range(CLICKS):
        ours = click(bench, env, window, at(1, TOOLS[i % 2]))
        samples["click"] += ours
        samples["clicks"] += 1
        if bare is not None:
            floor = click(bench, env, bare, IN_THE_FLOOR)
            if ours and floor:
                samples["floor"] += floor
                samples["beyond"].append(ours[0] - floor[0])


def boxes(bench, env, window, samples):
    for _ in range(BOXES):
        xsession.xdotool(env, "mousemove", "--window", window, 300, 300, "key", "alt+h")
        time.sleep(0.2)
        xsession.xdotool(env, "mousemove", "--window", window, *at(1, ABOUT_ITEM), "click", 1)
        time.sleep(0.4)
        samples["box"] += probe(bench, env, window, "key", *IN_THE_BOX)
        samples["boxes"] += 1
        time.sleep(0.2)


def one_round(bench, env, samples):
    client, bare = floor_client(bench, env)
    try:
        with xsession.program_window(bench.build, env) as (_, window):
            clicks(bench, env, window, bare, samples)
            boxes(bench, env, window, samples)
    finally:
        if client is not None:
            xsession.stop(client)


def measure(bench):
    if shutil.which("Xvfb") is None or shutil.which("xdotool") is None:
        bench.table.missing("a click and a box's Enter to the frame", "Xvfb and xdotool needed")
        return
    samples = {"click": [], "clicks": 0, "floor": [], "beyond": [], "box": [], "boxes": 0}
    with xsession.Xvfb() as x:
        for _ in range(ROUNDS):
            one_round(bench, x.env(), samples)
    click_row = "a left click on a tool's button to the frame showing it pressed"
    what = f"{click_row}, scale 1 ({samples['clicks']} sent, {samples['clicks'] - len(samples['click'])} not seen)"
    if samples["click"]:
        bench.table.compare(what, samples["click"], "ms", "a bare X client filling its window on the press",
                            samples["floor"] or None)
    else:
        bench.table.missing(what, "no change was seen")
    if samples["beyond"]:
        bench.table.compare(f"the same click, the program's own share: its time less the bare client's "
                            f"({len(samples['beyond'])} pairs)", samples["beyond"], "ms",
                            target=Target("at most", 1, "<= 1 ms"))
    else:
        bench.table.missing("the click's own share", "the bare X client did not answer")
    what = (f"Enter in the About box to the frame without it, scale 1 ({samples['boxes']} sent, "
            f"{samples['boxes'] - len(samples['box'])} not seen)")
    if samples["box"]:
        bench.table.compare(what, samples["box"], "ms", target=Target("at most", 2, "<= 2 ms"))
    else:
        bench.table.missing(what, "no change was seen")
