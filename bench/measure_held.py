"""pcxpaint in its window under Xvfb, at scale 1 and 2: the CPU of all its
threads with a tool held still (the pencil pressed without moving, a
rectangle's rubber band held), next to the CPU at rest measured in the same
rounds. Holding still changes no pixel, so it should cost what rest costs."""
import os
import time

import xsession
from measure_window import RECT_TOOL, scaled_displays
from xsession import at
from table import Target

ROUNDS = int(os.environ.get("BENCH_WINDOW_ROUNDS", 3))
SECONDS = 5
PENCIL_TOOL = (49, 115)                # the middle of the pencil's button
HELD_AT = (400, 300)
TARGET = 5                             # per cent of a core, held still


def held(env, pid, window, scale, tool):
    """CPU while the tool is pressed at HELD_AT and left there."""
    xsession.xdotool(env, "mousemove", "--window", window, *at(scale, tool), "click", 1)
    xsession.xdotool(env, "mousemove", "--window", window, *at(scale, (HELD_AT[0] - 150, HELD_AT[1] - 100)),
                     "mousedown", 1)
    xsession.xdotool(env, "mousemove", "--window", window, *at(scale, HELD_AT))
    time.sleep(0.5)
    try:
        return xsession.cpu_percent(pid, SECONDS)
    finally:
        xsession.xdotool(env, "mouseup", 1)
        time.sleep(0.2)


def one_round(bench, env, scale, samples):
    with xsession.program_window(bench.build, env) as (program, window):
        xsession.xdotool(env, "mousemove", "--window", window, *at(scale, HELD_AT))
        time.sleep(0.5)
        samples.setdefault("rest", []).append(xsession.cpu_percent(program.pid, SECONDS))
        samples.setdefault("pencil", []).append(held(env, program.pid, window, scale, PENCIL_TOOL))
        samples.setdefault("band", []).append(held(env, program.pid, window, scale, RECT_TOOL))


def measure(bench):
    for scale, env in scaled_displays(bench, "a tool held still in the window"):
        samples = {}
        for _ in range(ROUNDS):
            one_round(bench, env, scale, samples)
        for key, what in (("pencil", "the pencil pressed"), ("band", "a rectangle's rubber band")):
            bench.table.compare(f"CPU with {what} and held still, all threads, scale {scale}, "
                                f"{SECONDS} s", samples[key], "% of a core", "at rest",
                                samples["rest"], target=Target("at most", TARGET, f"<= {TARGET} %"),
                                digits=2)
