"""A session in the real window, recorded, and its recording replayed headless.

Every tool (the spray held for a while), menus, the name box and its typing,
a dropped file, Undo and Redo, Save and Open, and a resize of the window: the
replay writes the same F9 snapshots after the same reads and the same saved
pictures, byte for byte."""
import os
import shutil
import struct
import subprocess
import tempfile
import time

from scenarios import (BRUSH, CURVE, ELLIPSE, ERASER, FILL, LINE, PENCIL, PICK, POLYGON, RECT,
                       SESSION_OPTIONS, SPIRAL, SPRAY, TEXT, check, path, rectangle, resize,
                       rubber, scenario, select, until_title)
from session import BIN, PATIENCE
from xdnd import drop_file


def digest(data):
    """The kit's digest of a recording (kit/digest.cpp)."""
    mask, prime = (1 << 64) - 1, 0x9E3779B97F4A7C15

    def mix(h, w):
        h = ((h ^ w) * prime) & mask
        return h ^ (h >> 29)
    lanes = list(range(1, 9))
    whole = len(data) // 64 * 64
    tail = data[whole:] + bytes(64 - (len(data) - whole))
    words = struct.unpack("<%dQ" % (whole // 8), data[:whole]) + struct.unpack("<8Q", tail)
    for i in range(0, len(words), 8):
        lanes = [((lanes[k] ^ words[i + k]) * prime) & mask for k in range(8)]
    h = len(data)
    for lane in lanes:
        h = mix(h, lane ^ (lane >> 29))
    return h


def every_tool(s):
    rectangle(s, 100, 70, 200, 140)
    s.colour(1, 0)
    s.tool(FILL)
    s.click(150, 105)
    s.colour(0, 0)
    s.tool(PENCIL)
    s.drag(path((230, 70), (330, 140)))
    s.tool(LINE)
    s.drag(rubber(360, 70, 460, 140))
    s.tool(ELLIPSE)
    s.drag(rubber(490, 70, 640, 140))
    s.tool(BRUSH)
    s.drag(path((660, 70), (760, 130)))
    s.tool(ERASER)
    s.drag(path((230, 100), (330, 110)))
    s.tool(SPIRAL)
    s.drag(rubber(150, 260, 200, 300))
    s.tool(CURVE)
    s.drag(rubber(260, 300, 420, 300))
    s.drag(path((340, 300), (340, 230)))
    s.drag(path((380, 300), (380, 330)))
    s.tool(POLYGON)
    s.drag(rubber(460, 220, 560, 260))
    s.click(500, 330)
    s.click(500, 330, button=3)
    s.tool(TEXT)
    s.click(600, 260)
    s.enter_name("hi", cursor=0)
    s.tool(PICK)
    s.click(150, 105, button=3)                         # the fill's colour to the back
    s.tool(SPRAY)
    s.move(650, 420)
    s.down()
    time.sleep(0.4)
    s.move(670, 430)
    time.sleep(0.2)
    s.up()
    select(s, 100, 360, 220, 460)


@scenario
def recorded_session_replays(s):
    snaps = []

    def snap():
        s.snapshot()
        with open(s.path("Pics", "Snap.pcx"), "rb") as f:
            snaps.append(f.read())
    every_tool(s)
    snap()
    s.menu(1, 4)                                        # Edit, Undo
    s.key("ctrl+y")
    snap()
    s.menu(0, 4)                                        # File, Save as
    s.enter_name("house")
    until_title(s, "house.pcx - pcxpaint")
    elsewhere = tempfile.mkdtemp(prefix="pcxpaint-e2e-drop-")
    try:
        far = os.path.join(elsewhere, "a picture.pcx")
        shutil.copy(s.path("Pics", "house.pcx"), far)
        drop_file(s.env["DISPLAY"], s.window, far, s.wx + s.ww // 2, s.wy + s.wh // 2)
        until_title(s, "pcxpaint")                      # from elsewhere: no name
    finally:
        shutil.rmtree(elsewhere)                        # the replay reads its copy
    resize(s, 900, 650)
    s._geometry()
    s.tool(PENCIL)
    s.drag(path((500, 470), (700, 500)))
    snap()
    s.key("F2")                                         # no name yet: the name box
    s.enter_name("final")
    until_title(s, "final.pcx - pcxpaint")
    s.key("ctrl+o")
    s.enter_name("house")
    until_title(s, "house.pcx - pcxpaint")
    snap()
    s.key("alt+x")
    check(s.wait_exit() == 0, "the recorded program did not end well: " + s.output())

    with open(s.recording) as f:
        recording = f.read()
    check("holds only what pcxpaint received" in recording, "the recording says not what it holds")
    for what in ("seed ", "drop ", "window 900 650", "outside "):
        check(what in recording, "no %r in the recording" % what)
    recorded = [int(line.split()[-2], 16) for line in recording.splitlines()
                if line.endswith(" Pics/Snap.pcx")]
    ours = [digest(data) for data in snaps]
    later = iter(recorded)
    check(all(any(d == r for r in later) for d in ours),
          "the F9 snapshots taken are not those the recording holds")

    replay = tempfile.mkdtemp(prefix="pcxpaint-e2e-replay-")
    try:
        done = subprocess.run([os.path.abspath(BIN), "--replay", s.recording], cwd=replay,
                              capture_output=True, text=True, timeout=5 * PATIENCE)
        check(done.returncode == 0, "the replay ended with %d: %s" % (done.returncode, done.stderr))
        check("the replay matched the recording" in done.stderr, done.stderr)
        for name in ("house.pcx", "final.pcx", "Snap.pcx"):
            with open(s.path("Pics", name), "rb") as a, \
                    open(os.path.join(replay, "Pics", name), "rb") as b:
                check(a.read() == b.read(), "the replay's Pics/%s differs" % name)
        check(sorted(os.listdir(os.path.join(replay, "Pics"))) == s.pictures(),
              "the replay left other pictures")
    finally:
        shutil.rmtree(replay, ignore_errors=True)


SESSION_OPTIONS["recorded_session_replays"] = {"record": True}
