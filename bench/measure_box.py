"""pcxpaint in its window under Xvfb: the time from Enter in a box to the
command's result on screen. Open's name box is confirmed with Enter (sent
as a key event through XTest); the box goes, the picture is read and drawn,
and one pixel of the drawing area outside the box is read back (XGetImage)
until it shows the picture. Two pictures alternate (a blank one and the
whole screen's snapshot), so each Open changes that pixel. The time covers
the box's end, Open's work and the frame; a frame held back by the frame
throttle would add up to a display frame."""
import ctypes
import ctypes.util
import os
import shutil
import time

import xsession
from table import Target

ROUNDS = int(os.environ.get("BENCH_BOX_ROUNDS", 12))
WATCH = (76, 76)        # in the drawing area, left of and above every box
TIMEOUT = 2.0


class Display:
    """Our own connection: keys through XTest, one pixel through XGetImage."""

    def __init__(self, name):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.t = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XStringToKeysym.restype = ctypes.c_ulong
        self.x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XGetImage.restype = ctypes.c_void_p
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.t.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.d = self.x.XOpenDisplay(name.encode())
        if not self.d:
            raise RuntimeError("cannot open display " + name)

    def key(self, name):
        code = self.x.XKeysymToKeycode(self.d, self.x.XStringToKeysym(name.encode()))
        self.t.XTestFakeKeyEvent(self.d, code, 1, 0)
        self.t.XTestFakeKeyEvent(self.d, code, 0, 0)
        self.x.XFlush(self.d)

    def pixel(self, window, x, y):
        image = self.x.XGetImage(self.d, int(window), x, y, 1, 1, 0xFFFFFF, 2)  # ZPixmap
        if not image:
            return None
        data = ctypes.cast(image + 16, ctypes.POINTER(ctypes.c_void_p))[0]  # XImage.data
        return ctypes.cast(data, ctypes.POINTER(ctypes.c_uint32))[0] & 0xFFFFFF  # (a few bytes leak)

    def close(self):
        self.x.XCloseDisplay(self.d)


def enter_to_result(disp, window, before):
    """Milliseconds from Enter to the watched pixel leaving its colour."""
    start = time.monotonic()
    disp.key("Return")
    while time.monotonic() - start < TIMEOUT:
        if disp.pixel(window, *WATCH) != before:
            return (time.monotonic() - start) * 1000
    return None


def open_box(env, window, disp, name):
    xsession.xdotool(env, "key", "--window", window, "ctrl+o")
    time.sleep(0.3)
    xsession.xdotool(env, "type", "--delay", "20", name)
    time.sleep(0.3)
    return disp.pixel(window, *WATCH)


def measure(bench):
    if shutil.which("Xvfb") is None or shutil.which("xdotool") is None:
        bench.table.missing("Enter in a box to the result", "Xvfb and xdotool needed")
        return
    with xsession.Xvfb(1280, 1024) as x:
        env = x.env()
        program = xsession.pcxpaint(bench.build, env)
        disp = Display(x.display)
        took = []
        try:
            window = xsession.window_of(env, program.pid)
            if window is None:
                raise RuntimeError("the window did not appear")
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
                before = open_box(env, window, disp, "Snap" if i % 2 == 0 else "blank")
                ms = enter_to_result(disp, window, before)
                if ms is not None:
                    took.append(ms)
                time.sleep(0.3)
        finally:
            disp.close()
            xsession.finish(program)
    if not took:
        bench.table.missing("Enter in Open's box to the picture on screen", "the picture never showed")
        return
    bench.table.compare(f"Enter in Open's box to the picture on screen ({len(took)} of {ROUNDS} seen)",
                        took, "ms", "a 60 Hz frame", 1000 / 60, Target("within", 1, "under one frame"))
