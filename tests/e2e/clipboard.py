"""Scenarios of the desktop's clipboard: Copy in the program read by xclip in
its true colours, a picture put there by xclip pasted in the program's
palette, a selection large enough to travel in parts (INCR), a clipboard of
text only, owners that never answer or vanish, and the picture handed to a
clipboard manager at the end. Importing this module
adds them to SCENARIOS."""
import ctypes
import io
import os
import random
import subprocess
import threading
import time

from PIL import Image

from scenarios import AREA_W, AREA_H, block, check, copied_block, first, scenario, select
from session import AREA, PATIENCE
from xdnd import SelectionRequest, _XEvent, _xlib

SelectionNotify = 31

# What one X request carries without BIG-REQUESTS: more than this travels in parts.
ONE_REQUEST = 65535 * 4


def xclip(s, *args, data=None):
    done = subprocess.run(["xclip", "-selection", "clipboard"] + list(args), env=s.env,
                          input=data, capture_output=True, timeout=PATIENCE)
    return done


def read_png(s):
    """The CLIPBOARD as image/png, as another program pastes it."""
    done = xclip(s, "-t", "image/png", "-o")
    check(done.returncode == 0, "xclip could not read image/png: %s" % done.stderr.decode())
    return done.stdout


class Offer:
    """xclip serving data on the CLIPBOARD until ended (-quiet: in the foreground)."""

    def __init__(self, s, data, kind):
        self.p = subprocess.Popen(["xclip", "-selection", "clipboard", "-quiet", "-t", kind, "-i"],
                                  env=s.env, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        self.p.stdin.write(data)
        self.p.stdin.close()
        end = time.time() + PATIENCE                     # until it holds the selection
        while xclip(s, "-t", "TARGETS", "-o").stdout.find(kind.encode()) < 0:
            check(time.time() < end and self.p.poll() is None, "xclip did not take the clipboard")
            time.sleep(0.05)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.p.poll() is None:
            self.p.kill()
        self.p.wait()


def same_colours(png, pic, box):
    """None when the PNG shows the F9 snapshot's box in its true colours."""
    image = Image.open(io.BytesIO(png)).convert("RGB")
    x1, y1, x2, y2 = box
    if image.size != (x2 - x1 + 1, y2 - y1 + 1):
        return "the clipboard's picture is %d x %d" % image.size
    for x, y, v in pic.pixels(*box):
        if image.getpixel((x - x1, y - y1)) != pic.rgb(v):
            return "(%d, %d) is %s on the clipboard, %s on the screen" % (
                x, y, image.getpixel((x - x1, y - y1)), pic.rgb(v))
    return None


def nearest(palette, rgb):
    """The palette's nearest colour by the program's rule: lowest index on ties."""
    return min(range(256), key=lambda i: (sum((a - b) ** 2 for a, b in zip(palette[i], rgb)), i))


def pasted(pic, image, at_x, at_y, step=1):
    """None when the snapshot shows image, mapped to the palette, at (at_x,
    at_y); every step-th pixel of every step-th row looked at."""
    w, h = image.size
    cache = {}
    for y in range(0, h, step):
        for x in range(0, w, step):
            rgb = image.getpixel((x, y))
            if rgb not in cache:
                cache[rgb] = nearest(pic.palette, rgb)
            if pic(at_x + x, at_y + y) != cache[rgb]:
                return "(%d, %d) is %d, the picture's %s maps to %d" % (
                    at_x + x, at_y + y, pic(at_x + x, at_y + y), rgb, cache[rgb])
    return None


def paste_here(s, x, y):
    s.key("ctrl+v")
    s.move(x - 10, y - 10)
    s.move(x, y)
    s.click(x, y)


def corner(x, y, image):
    """Where a picture pasted with the pointer at (x, y) has its upper-left
    corner: the pointer at its middle, as Paste counts it."""
    w, h = image.size
    return x - (w - 1) // 2, y - (h - 1) // 2


@scenario
def clipboard_copy_out(s):
    block(s)
    select(s, 140, 140, 200, 190)
    s.key("ctrl+c")
    pic = s.snapshot()
    targets = xclip(s, "-t", "TARGETS", "-o").stdout.decode().split()
    check("image/png" in targets, "the clipboard offers %s" % targets)
    png = read_png(s)
    problem = same_colours(png, pic, (140, 140, 200, 190))
    check(problem is None, "Copy: %s" % problem)
    # Cut offers the picture before it is cleared.
    select(s, 145, 145, 195, 185)
    s.key("ctrl+x")
    s.until(lambda p: None if p(170, 165) == 255 else "the cut left the block", what="Cut")
    check(same_colours(read_png(s), pic, (145, 145, 195, 185)) is None, "Cut offers other pixels")


@scenario
def clipboard_copy_out_in_parts(s):
    # A picture of noise in the palette's colours: its PNG needs several requests.
    rng = random.Random(7)
    noise = Image.new("P", (AREA_W, AREA_H))
    noise.putpalette([v for c in s.snapshot().palette[:256] for v in c])
    noise.putdata([rng.randrange(256) for _ in range(AREA_W * AREA_H)])
    noise.save(s.path("Pics", "noise.pcx"))
    s.key("ctrl+o")
    s.enter_name("noise")
    pic = s.until(lambda p: None if p(AREA[0], AREA[1]) == noise.getpixel((0, 0)) else "not open")
    select(s, *AREA)
    s.key("ctrl+c")
    pic = s.until(lambda p: None if p(AREA[0], AREA[1]) == noise.getpixel((0, 0))
                  else "the frame is still drawn")
    png = read_png(s)
    check(len(png) > ONE_REQUEST, "the PNG is %d bytes: one request carries it" % len(png))
    problem = same_colours(png, pic, AREA)
    check(problem is None, "the picture in parts: %s" % problem)


def photo(w, h, noise=0):
    """A picture in colours of its own, not the palette's; noise makes its
    PNG as large as a photo's."""
    rng = random.Random(w * h)
    image = Image.new("RGB", (w, h))
    image.putdata([(x * 255 // w, y * 255 // h, (x * 7 + y * 3 + rng.randrange(noise + 1)) & 255)
                   for y in range(h) for x in range(w)])
    return image


def png_bytes(image):
    out = io.BytesIO()
    image.save(out, "PNG")
    return out.getvalue()


@scenario
def clipboard_paste_in(s):
    block(s)
    select(s, 140, 140, 200, 190)
    s.key("ctrl+c")                                       # ours first, theirs newer
    s.until(lambda p: None if p(140, 140) == 255 else "the frame is still drawn")
    image = photo(60, 40)
    with Offer(s, png_bytes(image), "image/png"):
        paste_here(s, 400, 300)
        pic = s.until(lambda p: pasted(p, image, *corner(400, 300, image)),
                      what="the picture of xclip")
        check(p_unchanged(pic), "the block moved")
    # Ours is the newest again after a Copy: Paste shows it.
    select(s, 140, 140, 200, 190)
    s.key("ctrl+c")
    s.until(lambda p: None if p(140, 140) == 255 else "the frame is still drawn")
    paste_here(s, 600, 400)
    s.until(lambda p: copied_block(p, 570, 375), what="our own copy after our Copy")


def p_unchanged(pic):
    return pic(150, 150) == 0 and pic(170, 165) == 208


@scenario
def clipboard_paste_in_large(s):
    # A picture larger than the drawing area and than xclip sends at once (a
    # quarter of the largest request, 4 MB): in parts (INCR), cut to the
    # area, at its upper-left corner wherever the pointer is.
    image = Image.frombytes("RGB", (1600, 1200), random.Random(3).randbytes(1600 * 1200 * 3))
    data = png_bytes(image)
    check(len(data) > 16777212 // 4, "the PNG is only %d bytes" % len(data))
    with Offer(s, data, "image/png"):
        paste_here(s, 400, 300)
        s.until(lambda p: pasted(p, image.crop((0, 0, AREA_W, AREA_H)), AREA[0], AREA[1], step=5),
                what="the large picture")


@scenario
def clipboard_paste_in_bmp(s):
    image = photo(30, 20)
    out = io.BytesIO()
    image.save(out, "BMP")
    with Offer(s, out.getvalue(), "image/bmp"):
        paste_here(s, 300, 200)
        s.until(lambda p: pasted(p, image, *corner(300, 200, image)), what="the BMP of xclip")


@scenario
def clipboard_text_only(s):
    block(s)
    select(s, 140, 140, 200, 190)
    s.key("ctrl+c")
    s.until(lambda p: None if p(140, 140) == 255 else "the frame is still drawn")
    with Offer(s, b"some words", "UTF8_STRING"):
        paste_here(s, 500, 350)
        s.until(lambda p: first(p_unchanged_or(p), copied_block(p, 470, 325)),
                what="our own copy beside a text")


def p_unchanged_or(p):
    return None if p_unchanged(p) else "the block moved"


class Owner(threading.Thread):
    """Holds the CLIPBOARD with an X client of its own; at the first request
    it either stays silent or vanishes (closes its connection)."""

    def __init__(self, display, vanish):
        super().__init__(daemon=True)
        self.x = _xlib()
        self.d = self.x.XOpenDisplay(display.encode())
        self.vanish = vanish
        self.asked = threading.Event()
        self.stop = threading.Event()
        root = self.x.XDefaultRootWindow(self.d)
        self.w = self.x.XCreateSimpleWindow(self.d, root, 0, 0, 1, 1, 0, 0, 0)
        clipboard = self.x.XInternAtom(self.d, b"CLIPBOARD", 0)
        self.x.XSetSelectionOwner(self.d, clipboard, self.w, 0)
        self.x.XGetSelectionOwner.restype = ctypes.c_ulong
        self.x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        check(self.x.XGetSelectionOwner(self.d, clipboard) == self.w, "no hold of the clipboard")
        self.x.XFlush(self.d)

    def run(self):
        e = _XEvent()
        while not self.stop.is_set():
            if self.x.XPending(self.d) == 0:
                time.sleep(0.01)
                continue
            self.x.XNextEvent(self.d, ctypes.byref(e))
            if e.type == SelectionRequest:
                self.asked.set()
                if self.vanish:
                    self.x.XCloseDisplay(self.d)
                    self.d = None
                    return

    def end(self):
        self.stop.set()
        self.join(PATIENCE)
        if self.d:
            self.x.XCloseDisplay(self.d)


def falls_back(s, vanish):
    block(s)
    select(s, 140, 140, 200, 190)
    s.key("ctrl+c")
    s.until(lambda p: None if p(140, 140) == 255 else "the frame is still drawn")
    owner = Owner(s.env["DISPLAY"], vanish)
    owner.start()
    try:
        paste_here(s, 500, 350)
        check(owner.asked.wait(PATIENCE), "the program never asked the clipboard's owner")
        s.until(lambda p: copied_block(p, 470, 325),
                what="our own copy after an owner that %s" % ("vanished" if vanish else "hung"))
    finally:
        owner.end()


@scenario
def clipboard_owner_silent(s):
    falls_back(s, vanish=False)


@scenario
def clipboard_owner_vanishes(s):
    falls_back(s, vanish=True)


class Manager(threading.Thread):
    """A clipboard manager as desktops run one: holds CLIPBOARD_MANAGER and,
    asked for SAVE_TARGETS by a program that ends, takes its CLIPBOARD as
    image/png into a property of its own, then answers."""

    def __init__(self, display):
        super().__init__(daemon=True)
        x = self.x = _xlib()
        x.XConvertSelection.argtypes = [ctypes.c_void_p] + [ctypes.c_ulong] * 5
        self.d = x.XOpenDisplay(display.encode())
        self.w = x.XCreateSimpleWindow(self.d, x.XDefaultRootWindow(self.d), 0, 0, 1, 1, 0, 0, 0)
        self.atom = {n: x.XInternAtom(self.d, n.encode(), 0) for n in (
            "CLIPBOARD_MANAGER", "SAVE_TARGETS", "CLIPBOARD", "image/png", "KEPT")}
        x.XSetSelectionOwner(self.d, self.atom["CLIPBOARD_MANAGER"], self.w, 0)
        x.XFlush(self.d)
        self.kept = None
        self.done = threading.Event()

    def next_event(self, want, timeout=PATIENCE):
        e = _XEvent()
        end = time.time() + timeout
        while time.time() < end:
            while self.x.XPending(self.d):
                self.x.XNextEvent(self.d, ctypes.byref(e))
                if want(e):
                    return e
            time.sleep(0.01)
        return None

    def run(self):
        x, a = self.x, self.atom
        e = self.next_event(lambda e: e.type == SelectionRequest and
                            e.xselectionrequest.target == a["SAVE_TARGETS"])
        if e is None:
            return
        r = e.xselectionrequest
        request = (r.requestor, r.selection, r.target, r.property, r.time)
        x.XConvertSelection(self.d, a["CLIPBOARD"], a["image/png"], a["KEPT"], self.w, 0)
        x.XFlush(self.d)
        if self.next_event(lambda e: e.type == SelectionNotify) is not None:
            kind, fmt = ctypes.c_ulong(), ctypes.c_int()
            n, left, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
            x.XGetWindowProperty(self.d, self.w, a["KEPT"], 0, 1 << 20, 1, 0, ctypes.byref(kind),
                                 ctypes.byref(fmt), ctypes.byref(n), ctypes.byref(left),
                                 ctypes.byref(data))
            if data.value:
                self.kept = ctypes.string_at(data, n.value)
                x.XFree(data)
        reply = _XEvent()
        reply.xselection.type = SelectionNotify
        (reply.xselection.requestor, reply.xselection.selection, reply.xselection.target,
         reply.xselection.property, reply.xselection.time) = request
        x.XSendEvent(self.d, request[0], 0, 0, ctypes.byref(reply))
        x.XFlush(self.d)
        self.done.set()

    def end(self):
        self.join(PATIENCE)
        self.x.XCloseDisplay(self.d)


@scenario
def clipboard_kept_at_exit(s):
    # The picture copied last goes to the desktop's clipboard manager when
    # the program ends.
    manager = Manager(s.env["DISPLAY"])
    manager.start()
    try:
        block(s)
        select(s, 140, 140, 200, 190)
        s.key("ctrl+c")
        pic = s.until(lambda p: None if p(140, 140) == 255 else "the frame is still drawn")
        s.key("alt+x", settle=0.05)
        s.answer(ok=False)                               # not saved: the picture goes
        check(s.wait_exit() == 0, "the program did not end well: %s" % s.output())
        check(manager.done.wait(PATIENCE), "the program never asked the manager to keep its picture")
        check(manager.kept is not None, "the manager got no picture")
        problem = same_colours(manager.kept, pic, (140, 140, 200, 190))
        check(problem is None, "the kept picture: %s" % problem)
    finally:
        manager.end()
