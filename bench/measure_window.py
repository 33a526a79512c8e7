"""pcxpaint in its window under Xvfb, at scale 1 and 2: one frame's
presentation on the calling thread (frame_bench), the program's CPU, all
threads, at rest and while a full-area rubber band is dragged, and the time
from a pointer move to the frame that shows it, at rest and during the
drag (latency_probe). At scale 1 mtPaint takes turns with it, round by
round: started as a user starts it (its command alone, a home of its own;
no splash), its window maximised on the same screen, and a rubber band
dragged with its own rectangle selection (the tool it starts with) over its
new 640 x 480 picture at 100 %; its pointer move to the frame showing the
band is timed at the same places from the press as ours."""
import os
import shutil
import time

import gbench
import xsession
from xsession import at
from table import Target

ROUNDS = int(os.environ.get("BENCH_WINDOW_ROUNDS", 3))
SECONDS = 5          # of each CPU measure
MOVES = 40           # of each latency measure
DRAG_HZ = 125        # pointer moves a second while dragging, a common mouse's rate
# The screen sizes that make the program take each scale (it leaves room for
# a frame and a title bar).
SCREENS = {1: (1280, 1024), 2: (1700, 1300)}
LINE_TOOL = (23, 141)                  # the middle of the line tool's button
RECT_TOOL = (23, 167)                  # the middle of the rectangle tool's button
AREA_CORNER = (72, 47)                 # just inside the drawing area's upper left corner
CPU_TARGET = {1: 5, 2: 8}              # per cent of a core while dragging
FRAME_MS = 1000 / 60
PEER = "mtpaint"
# Where mtPaint, maximised at 1280 x 1024, shows its new picture's upper
# left corner; the band is pressed just inside it, and the probe's places
# are taken from there as from our area's corner.
PEER_PICTURE = (365, 295)
PEER_PRESS = (PEER_PICTURE[0] + 5, PEER_PICTURE[1] + 5)
PEER_ORIGIN = (PEER_PRESS[0] - AREA_CORNER[0], PEER_PRESS[1] - AREA_CORNER[1])


def latency(bench, env, window, samples, when):
    """Adds the time of each move seen to samples['latency WHEN'] and the
    moves not seen within a second to samples['missed WHEN']."""
    seen, missed = xsession.probe_times(bench.build, env, window, MOVES)
    samples.setdefault(f"latency {when}", []).extend(seen)
    samples[f"missed {when}"] = samples.get(f"missed {when}", 0) + (MOVES if missed is None else missed)


def one_round(bench, env, scale, samples):
    with xsession.program_window(bench.build, env) as (program, window):
        xsession.xdotool(env, "mousemove", "--window", window, *at(scale, (400, 300)))
        time.sleep(0.5)
        samples.setdefault("rest", []).append(xsession.cpu_percent(program.pid, SECONDS))
        latency(bench, env, window, samples, "rest")
        xsession.xdotool(env, "mousemove", "--window", window, *at(scale, RECT_TOOL), "click", 1)
        xsession.xdotool(env, "mousemove", "--window", window, *at(scale, AREA_CORNER), "mousedown", 1)
        time.sleep(0.2)
        drag = xsession.cpu_percent(program.pid, SECONDS, lambda: xsession.latency_probe(
            bench.build, env, window, "sweep", SECONDS, DRAG_HZ))
        samples.setdefault("drag", []).append(drag)
        latency(bench, env, window, samples, "drag")
        xsession.xdotool(env, "mouseup", 1)


def peer_window(env, pid):
    """mtPaint's main window (not its settings toolbar), by its title."""
    end = time.monotonic() + 15
    while time.monotonic() < end:
        for window in xsession.xdotool(env, "search", "--onlyvisible", "--pid", pid).split():
            if xsession.xdotool(env, "getwindowname", window).startswith("mtPaint"):
                return window
        time.sleep(0.05)
    return None


def peer_round(bench, env, samples):
    started = xsession.peer(bench.build, env, PEER)
    try:
        window = peer_window(env, started.pid)
        if window is None:
            raise RuntimeError("mtPaint's window did not appear")
        xsession.xdotool(env, "windowsize", window, 1280, 1024)
        time.sleep(0.5)
        xsession.xdotool(env, "mousemove", "--window", window, *PEER_PRESS, "mousedown", 1)
        time.sleep(0.2)
        seen, missed = xsession.probe_times(bench.build, env, window, MOVES, "at", *PEER_ORIGIN)
        samples.setdefault("peer drag", []).extend(seen)
        samples["peer missed"] = samples.get("peer missed", 0) + (MOVES if missed is None else missed)
        xsession.xdotool(env, "mouseup", 1)
    finally:
        xsession.finish(started)


def frame_rows(bench, env, scale):
    times = gbench.repeated(bench.build, "frame", env=env)
    if "frame/present" not in times:
        bench.table.missing(f"present one frame, scale {scale}", "no window for frame_bench")
        return
    bench.table.compare(f"present one frame, scale {scale}, the calling thread alone", times["frame/present"],
                        "ms", "60 Hz frame budget", FRAME_MS,
                        Target("within", 1, "under one frame"))
    if "frame/present-band" in times:
        bench.table.compare(f"present a rubber-band step's changed edges, scale {scale}, the calling thread alone",
                            times["frame/present-band"], "ms", "the whole frame", times["frame/present"])
    if scale == 1:
        bench.table.compare("index-to-RGB conversion alone", times["frame/convert"], "ms",
                            "memcpy of the 1.92 MB RGB frame", times["frame/memcpy"])
        if "frame/scale-1920x1181" in times:
            bench.table.compare("the whole screen scaled into a maximised 1920 x 1181 window (averaged from scale 2)",
                                times["frame/scale-1920x1181"], "ms",
                                "the same at the whole factor 2 (1600 x 1200)", times["frame/scale-1600x1200"],
                                Target("at most", FRAME_MS, "under one frame"))


def program_rows(bench, scale, s):
    t = bench.table
    t.compare(f"CPU at rest, all threads, scale {scale}, {SECONDS} s", s["rest"], "% of a core",
              target=Target("at most", 0.05, "<= 0.05 %"), digits=2)
    t.compare(f"CPU dragging a full-area rubber band, all threads, scale {scale}, {DRAG_HZ} moves/s",
              s["drag"], "% of a core", target=Target("at most", CPU_TARGET[scale], f"<= {CPU_TARGET[scale]} %"),
              digits=2)
    for when in ("rest", "drag"):
        took = s.get(f"latency {when}", [])
        what = f"pointer move to the frame showing it, {'at rest' if when == 'rest' else 'during the drag'}, " \
               f"scale {scale} ({ROUNDS} x {MOVES} moves, {s[f'missed {when}']} missed)"
        if not took:
            t.missing(what, "no move was seen")
            continue
        t.compare(what, took, "ms", "a 60 Hz frame", FRAME_MS,
                  Target("within", 1, "under one frame"))
    peer = s.get("peer drag")
    if scale == 1 and peer is not None:
        took = s.get("latency drag", [])
        what = f"drag: move to the band's frame, scale 1, beside mtPaint's selection " \
               f"({ROUNDS} x {MOVES} moves, {s['missed drag']}+{s['peer missed']} missed)"
        if not took or not peer:
            t.missing(what, "no move was seen")
        else:
            t.compare(what, took, "ms", "mtPaint", peer, Target("within", 1, "<= mtPaint's"))


def scaled_displays(bench, what):
    """(scale, env) of an Xvfb display sized for the window at each scale,
    each stopped before the next starts; a row saying why for what cannot
    be measured."""
    if shutil.which("Xvfb") is None or shutil.which("xdotool") is None:
        bench.table.missing(what, "Xvfb and xdotool needed")
        return
    for scale, (w, h) in SCREENS.items():
        with xsession.Xvfb(w, h) as x:
            if x.process is None:
                bench.table.missing(f"{what}, scale {scale}", "Xvfb did not start")
                continue
            yield scale, x.env()


def measure(bench):
    for scale, env in scaled_displays(bench, "the program in its window"):
        frame_rows(bench, env, scale)
        samples = {}
        peer = scale == 1 and shutil.which(PEER) is not None
        if scale == 1 and not peer:
            bench.table.missing("a drag's frame beside mtPaint", "mtPaint not installed")
        for r in range(ROUNDS):
            turns = [lambda: one_round(bench, env, scale, samples)]
            if peer:
                turns.append(lambda: peer_round(bench, env, samples))
            for turn in turns[r % len(turns):] + turns[:r % len(turns)]:
                turn()
        program_rows(bench, scale, samples)
