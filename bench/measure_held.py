"""pcxpaint in its window under Xvfb, at scale 1 and 2: the CPU of all its
threads and their wake-ups at rest and with a tool held still (the pencil
pressed without moving, a rectangle's rubber band held), in the same
rounds. Nothing happens then, so nothing should run: mtPaint's 0.00 % of a
core and no wake-up is the mark."""
import os
import time

import xsession
from measure_window import RECT_TOOL, scaled_displays
from xsession import at
from table import Target

ROUNDS = int(os.environ.get("BENCH_WINDOW_ROUNDS", 3))
SECONDS = 10
PENCIL_TOOL = (49, 115)                # the middle of the pencil's button
SPRAY_TOOL = (49, 219)                 # the spray's, which keeps spraying while held
HELD_AT = (400, 300)
TARGET = 0.05                          # per cent of a core, at rest and held still
WAKEUPS = 0                            # in the SECONDS


def held(env, pid, window, scale, tool):
    """CPU while the tool is pressed at HELD_AT and left there."""
    xsession.xdotool(env, "mousemove", "--window", window, *at(scale, tool), "click", 1)
    xsession.xdotool(env, "mousemove", "--window", window, *at(scale, (HELD_AT[0] - 150, HELD_AT[1] - 100)),
                     "mousedown", 1)
    xsession.xdotool(env, "mousemove", "--window", window, *at(scale, HELD_AT))
    time.sleep(0.5)
    try:
        return xsession.rest_use(pid, SECONDS)
    finally:
        xsession.xdotool(env, "mouseup", 1)
        time.sleep(0.2)


def one_round(bench, env, scale, samples):
    with xsession.program_window(bench.build, env) as (program, window):
        xsession.xdotool(env, "mousemove", "--window", window, *at(scale, HELD_AT))
        time.sleep(0.5)
        uses = {"rest": xsession.rest_use(program.pid, SECONDS),
                "pencil": held(env, program.pid, window, scale, PENCIL_TOOL),
                "band": held(env, program.pid, window, scale, RECT_TOOL),
                "spray": held(env, program.pid, window, scale, SPRAY_TOOL)}
        for key, (cpu, woken) in uses.items():
            samples.setdefault(key, []).append(cpu)
            samples.setdefault(key + " wakeups", []).append(woken)


def measure(bench):
    for scale, env in scaled_displays(bench, "a tool held still in the window"):
        samples = {}
        for _ in range(ROUNDS):
            one_round(bench, env, scale, samples)
        for key, what in (("rest", "at rest"), ("pencil", "with the pencil pressed and held still"),
                          ("band", "with a rectangle's rubber band held still")):
            bench.table.compare(f"CPU {what}, all threads, scale {scale}, {SECONDS} s", samples[key],
                                "% of a core", target=Target("at most", TARGET, f"<= {TARGET} %"),
                                digits=2)
            bench.table.compare(f"wake-ups {what}, all threads, scale {scale}, {SECONDS} s",
                                samples[key + " wakeups"], "", target=Target("at most", WAKEUPS, "none"),
                                digits=0)
        # Not at rest: the spray builds up at the pace of its polls, one burst each.
        bench.table.compare(f"CPU with the spray held still, all threads, scale {scale}, {SECONDS} s",
                            samples["spray"], "% of a core", digits=2)
        bench.table.compare(f"wake-ups with the spray held still (a burst each), scale {scale}, {SECONDS} s",
                            samples["spray wakeups"], "", digits=0)
