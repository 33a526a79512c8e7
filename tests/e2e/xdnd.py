"""Dropping a file on a window as a file manager does: the drag-and-drop
protocol of X (XDND), spoken by a small client of our own through Xlib.

The client owns the drag's selection, sends the target window Enter,
Position and Drop, hands over the file's URI when the target asks for it,
and waits for Finished."""
import ctypes
import ctypes.util
import time
import urllib.parse

from session import PATIENCE, _ClientMessage

ClientMessage, SelectionRequest = 33, 30
PropModeReplace = 0
XA_ATOM = 4


class _SelectionRequest(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("owner", ctypes.c_ulong),
                ("requestor", ctypes.c_ulong), ("selection", ctypes.c_ulong),
                ("target", ctypes.c_ulong), ("property", ctypes.c_ulong), ("time", ctypes.c_ulong)]


class _Selection(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("requestor", ctypes.c_ulong),
                ("selection", ctypes.c_ulong), ("target", ctypes.c_ulong),
                ("property", ctypes.c_ulong), ("time", ctypes.c_ulong)]


class _XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", _ClientMessage),
                ("xselectionrequest", _SelectionRequest), ("xselection", _Selection),
                ("pad", ctypes.c_long * 24)]


def _xlib():
    x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XCreateSimpleWindow.restype = ctypes.c_ulong
    x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + \
        [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                             ctypes.POINTER(_XEvent)]
    x.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
                                  ctypes.c_int, ctypes.c_int, ctypes.c_char_p, ctypes.c_int]
    x.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long,
                                     ctypes.c_long, ctypes.c_int, ctypes.c_ulong,
                                     ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
                                     ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                     ctypes.POINTER(ctypes.c_void_p)]
    x.XFree.argtypes = [ctypes.c_void_p]
    x.XPending.argtypes = [ctypes.c_void_p]
    x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_XEvent)]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return x


class DropFailed(Exception):
    pass


def drop_file(display, window, path, x_root, y_root, timeout=PATIENCE):
    """Drops the file at path on window, the pointer at (x_root, y_root) of
    the screen; returns once the target said it finished."""
    x = _xlib()
    d = x.XOpenDisplay(display.encode())
    if not d:
        raise DropFailed("cannot open display " + display)
    atom = {name: x.XInternAtom(d, name.encode(), 0) for name in (
        "XdndAware", "XdndEnter", "XdndPosition", "XdndStatus", "XdndDrop", "XdndFinished",
        "XdndLeave", "XdndSelection", "XdndActionCopy", "text/uri-list")}
    target = int(window)
    source = x.XCreateSimpleWindow(d, x.XDefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0)
    try:
        version = _aware(x, d, target, atom["XdndAware"])
        if version is None:
            raise DropFailed("the window does not take drops (no XdndAware)")
        version = min(version, 5)
        x.XSetSelectionOwner(d, atom["XdndSelection"], source, 0)
        uri = ("file://" + urllib.parse.quote(path) + "\r\n").encode()

        def send(kind, *data):
            e = _XEvent()
            e.xclient.type = ClientMessage
            e.xclient.window = target
            e.xclient.message_type = atom[kind]
            e.xclient.format = 32
            e.xclient.data[0] = source
            for i, v in enumerate(data, start=1):
                e.xclient.data[i] = v
            x.XSendEvent(d, target, 0, 0, ctypes.byref(e))
            x.XFlush(d)

        send("XdndEnter", version << 24, atom["text/uri-list"], 0, 0)
        send("XdndPosition", 0, (x_root << 16) | y_root, 0, atom["XdndActionCopy"])
        status = _wait(x, d, timeout, lambda e: e.type == ClientMessage and
                       e.xclient.message_type == atom["XdndStatus"])
        if status is None:
            raise DropFailed("no XdndStatus from the window")
        if not status.xclient.data[1] & 1:
            send("XdndLeave")
            raise DropFailed("the window refused the drop")
        send("XdndDrop", 0, 0)

        def answer(e):
            if e.type == SelectionRequest:
                r = e.xselectionrequest
                x.XChangeProperty(d, r.requestor, r.property, atom["text/uri-list"], 8,
                                  PropModeReplace, uri, len(uri))
                reply = _XEvent()
                reply.xselection.type = 31  # SelectionNotify
                reply.xselection.requestor = r.requestor
                reply.xselection.selection = r.selection
                reply.xselection.target = r.target
                reply.xselection.property = r.property
                reply.xselection.time = r.time
                x.XSendEvent(d, r.requestor, 0, 0, ctypes.byref(reply))
                x.XFlush(d)
                return False
            return e.type == ClientMessage and e.xclient.message_type == atom["XdndFinished"]
        if _wait(x, d, timeout, answer) is None:
            raise DropFailed("no XdndFinished from the window")
    finally:
        x.XDestroyWindow(d, source)
        x.XCloseDisplay(d)


def _aware(x, d, window, prop):
    kind, fmt = ctypes.c_ulong(), ctypes.c_int()
    n, left, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
    if x.XGetWindowProperty(d, window, prop, 0, 1, 0, XA_ATOM, ctypes.byref(kind), ctypes.byref(fmt),
                            ctypes.byref(n), ctypes.byref(left), ctypes.byref(data)) != 0:
        return None
    try:
        if n.value < 1 or not data.value:
            return None
        return ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0]
    finally:
        if data.value:
            x.XFree(data)


def _wait(x, d, timeout, want):
    end = time.time() + timeout
    e = _XEvent()
    while time.time() < end:
        while x.XPending(d):
            x.XNextEvent(d, ctypes.byref(e))
            if want(e):
                return e
        time.sleep(0.01)
    return None
