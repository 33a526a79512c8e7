"""pcxpaint in a web page (make web), in Debian's chromium, headless, beside
the program in its window: the page's start to its first frame and to its
settled screen (the window's start to its settled frame under Xvfb, round
by round), one frame's presentation (indices to RGBA and putImageData), the
time from a pointer move to the frame after it, and the browser's CPU at
rest and during a drag against the same browser on an empty page
(bench/web_bench.mjs)."""
import json
import os
import shutil
import subprocess

import xsession
from measure_window import FRAME_MS
from table import Target

ROUNDS = int(os.environ.get("BENCH_WEB_ROUNDS", 3))
SCALE = 2
SCREEN = (1700, 1300)       # the window's scale 2, as the page's viewport
HERE = os.path.dirname(os.path.abspath(__file__))


def page_round(web_dir):
    # The tests' session finds the screen's layout beside the run directory.
    env = dict(os.environ, PCXPAINT_RUN_DIR=os.path.join(os.path.dirname(web_dir), "run"))
    out = subprocess.run(["node", os.path.join(HERE, "web_bench.mjs"), web_dir, str(SCALE)],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=180, check=True,
                         env=env)
    return json.loads(out.stdout.decode().strip().splitlines()[-1])


def window_startup(bench, env):
    started = xsession.pcxpaint(bench.build, env)
    try:
        return started.startup
    finally:
        xsession.finish(started)


def measure(bench):
    t = bench.table
    web_dir = os.path.join(bench.build, "web")
    if not os.path.exists(os.path.join(web_dir, "pcxpaint.wasm")):
        t.missing("the web page", "not built (make web)")
        return
    if shutil.which("node") is None or not os.path.exists("/usr/bin/chromium"):
        t.missing("the web page", "node and chromium needed")
        return
    rounds, window = [], []
    with xsession.Xvfb(*SCREEN) as x:
        for _ in range(ROUNDS):
            rounds.append(page_round(web_dir))
            if x.process is not None:
                window.append(window_startup(bench, x.env()))
    pick = lambda key: [r[key] for r in rounds]  # noqa: E731
    t.compare("page: start to first frame, chromium headless", pick("first"), "ms", digits=0)
    window = [w for w in window if w is not None]
    t.compare("page: start to the settled screen", pick("settled"), "ms",
              "window: start to settled frame, Xvfb", window if len(window) == len(rounds) else None,
              digits=0)
    t.compare("page: present one frame (indices to RGBA, putImageData)",
              [v for r in rounds for v in r["present"]], "ms", "60 Hz frame budget", FRAME_MS,
              Target("within", 1, "under one frame"))
    latencies = [v for r in rounds for v in r["latencies"]]
    moves = sum(r["moves"] for r in rounds)
    t.compare(f"page: pointer move to the frame after it, at rest ({len(latencies)} of {moves} moves)",
              latencies, "ms", "a 60 Hz frame", FRAME_MS, Target("within", 1, "under one frame"))
    t.compare("page: CPU at rest, the whole browser", pick("cpu"), "% of a core",
              "the same browser on an empty page", pick("blank"), digits=2)
    # The aim is a difference, not a ratio: an empty page's share is near 0.
    t.compare("page: CPU at rest above the empty page, round by round",
              [r["cpu"] - r["blank"] for r in rounds], "% of a core", digits=2,
              target=Target("at most", 1, "<= 1 % of a core"))
    t.compare("page: CPU dragging a rectangle's rubber band, the whole browser (125 moves/s)",
              pick("drag"), "% of a core", "the same moves injected into an empty page",
              pick("blankDrag"), digits=2)
