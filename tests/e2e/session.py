"""A real pcxpaint window under its own Xvfb display, driven by xdotool.

Each Session owns one X server, one copy of the run directory and one
program; sessions of parallel tests never share a display.

Looking happens two ways: snapshot() is the program's own F9 picture of its
screen (palette indices, read with Pillow), grab() is what the X server
shows in the window (RGB). While a menu or a dialog box holds the program in
its own loop the keyboard shortcuts do not run, so the waits for those use
grab().
"""
import ctypes
import ctypes.util
import io
import json
import os
import shutil
import subprocess
import tempfile
import time

from PIL import Image

BIN = os.environ.get("PCXPAINT_BIN", "build/pcxpaint")
RUN_DIR = os.environ.get("PCXPAINT_RUN_DIR", "build/run")

# Where things are on the 800 x 600 screen: the layout the generator writes
# beside the run directory from the program's own table. Before a build
# there is none, and the places are None: enough to list the scenarios.
LAYOUT_FILE = os.path.join(os.path.dirname(os.path.abspath(RUN_DIR)), "layout.json")
LAYOUT = None
if os.path.exists(LAYOUT_FILE):
    with open(LAYOUT_FILE) as _f:
        LAYOUT = json.load(_f)


def _middle(rect):
    left, top, right, bottom = rect
    return (left + right) // 2, (top + bottom) // 2


def _place(make):
    return make(LAYOUT) if LAYOUT is not None else None


AREA = _place(lambda p: tuple(p["area"]))  # the drawing area, bounds included
AREA_W = _place(lambda p: p["area"][2] - p["area"][0] + 1)
AREA_H = _place(lambda p: p["area"][3] - p["area"][1] + 1)
EXIT_BUTTON = _place(lambda p: _middle(p["exit_button"]))
DIALOG_OK = _place(lambda p: _middle(p["dialog_ok"]))  # of the text box and the question box
DIALOG_CANCEL = _place(lambda p: _middle(p["dialog_cancel"]))
ABOUT_OK = _place(lambda p: _middle(p["about_ok"]))
TEXT_FIELD = _place(lambda p: tuple(p["dialog_text_field"]))
FORE_SHOWN = _place(lambda p: _middle(p["fore_shown"]))  # inside the fore colour's swatch
# A part of the back colour's swatch the fore one leaves free.
BACK_SHOWN = _place(lambda p: ((p["fore_shown"][2] + p["back_shown"][2]) // 2,
                               (p["fore_shown"][3] + p["back_shown"][3]) // 2))

# The palette indices of the 28 swatches, column by column, upper one first.
COLOR_DRAW = _place(lambda p: p["color_draw"])

# The tool numbers as the tool bar orders them.
SPIRAL, SELECT, ERASER, FILL, PICK, PENCIL, LINE, CURVE, RECT, ELLIPSE, BRUSH, POLYGON, TEXT, \
    SPRAY = range(14)

# How long a wait for something that must come (a window, a frame, a file,
# an exit) goes on before the test fails. Every wait ends as soon as it sees
# what it waits for, so this only bounds a hang: a busy machine (two cores,
# a sanitizer build, other builds beside) may take many seconds for one step.
PATIENCE = float(os.environ.get("PCXPAINT_TEST_PATIENCE", "90"))

# Files the program keeps only while it runs.
WORKING_FILES = ("mnusav.pcx", "dlgtmp.pcx", "CopyBuf.pcx", "PasteTmp.pcx", "tempp.dat")


def working_file(name):
    if name in WORKING_FILES or ".tmp" in name:
        return True
    for prefix in ("Undo", "Redo"):
        if name.startswith(prefix) and name.endswith(".pcx") and name[len(prefix):-4].isdigit():
            return True
    return False


def _cell_middle(grid, column, row):
    return (grid["left"] + grid["pitch"] * column + (grid["size"] + 1) // 2,
            grid["top"] + grid["pitch"] * row + (grid["size"] + 1) // 2)


def tool_at(k):
    """The middle of tool k's icon."""
    grid = LAYOUT["tool_grid"]
    return _cell_middle(grid, k % grid["columns"], k // grid["columns"])


def swatch_at(column, row):
    return _cell_middle(LAYOUT["palette_grid"], column, row)


def in_selector(dx, dy):
    """A point of the selector box, from its upper-left corner."""
    left, top = LAYOUT["selector_box"][:2]
    return left + dx, top + dy


def menu_title_at(k):
    width = LAYOUT["menu_title_width"]
    return width * k + width // 2, _middle(LAYOUT["menu_bar"])[1]


def menu_item_at(k, item):
    """The middle of item (from 1) of menu k; the items start under the bar."""
    height = LAYOUT["menu_item_height"]
    return menu_title_at(k)[0], LAYOUT["menu_bar"][3] - 1 + height * item - height // 2


MENU_ITEMS = (5, 6, 4, 1)          # File, Edit, the image menu, Help


class Picture:
    """An F9 snapshot: the screen's palette indices and the palette."""

    def __init__(self, image):
        self.image = image
        self.width, self.height = image.size
        self.data = image.tobytes()
        pal = image.getpalette() or []
        self.palette = [tuple(pal[3 * i:3 * i + 3]) for i in range(len(pal) // 3)]

    def __call__(self, x, y):
        return self.data[y * self.width + x]

    def rgb(self, index):
        return self.palette[index]

    def pixels(self, x1, y1, x2, y2):
        for y in range(y1, y2 + 1):
            row = y * self.width
            for x in range(x1, x2 + 1):
                yield x, y, self.data[row + x]

    def where(self, colour, box=AREA):
        """The points of box that hold colour."""
        return [(x, y) for x, y, v in self.pixels(*box) if v == colour]

    def where_not(self, colour, box=AREA):
        return [(x, y) for x, y, v in self.pixels(*box) if v != colour]

    def area_bytes(self):
        x1, y1, x2, y2 = AREA
        return b"".join(self.data[y * self.width + x1:y * self.width + x2 + 1]
                        for y in range(y1, y2 + 1))


class Grab:
    """What the X server shows in the window, in screen pixels of the program."""

    def __init__(self, image, session):
        self.image = image.convert("RGB")
        self.s = session

    def __call__(self, x, y):
        return self.image.getpixel(self.s.window_pixel(x, y))

    def count(self, rgb, x1, y1, x2, y2):
        return sum(1 for y in range(y1, y2 + 1) for x in range(x1, x2 + 1) if self(x, y) == rgb)


class Failure(Exception):
    pass


# --- closing the window as a window manager does ----------------------------

class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


def send_delete_window(display, window):
    """WM_DELETE_WINDOW, what a window manager sends when the user closes a window.

    Xvfb runs no window manager, and xdotool's windowclose destroys the window
    instead of asking the program, which no user can do."""
    x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                             ctypes.POINTER(_XEvent)]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    d = x.XOpenDisplay(display.encode())
    if not d:
        raise RuntimeError("cannot open display " + display)
    try:
        event = _XEvent()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = int(window)
        event.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
        x.XSendEvent(d, int(window), 0, 0, ctypes.byref(event))
        x.XFlush(d)
    finally:
        x.XCloseDisplay(d)


class Session:
    def __init__(self, screen="1024x768x24", empty=False, record=False):
        """empty: the program starts in an empty folder and must find its own
        files beside itself (an installed program). record: the program
        records the session into self.recording, beside the folder."""
        if LAYOUT is None:
            raise RuntimeError(LAYOUT_FILE + " is missing: build first (the generator writes it)")
        self.dir = tempfile.mkdtemp(prefix="pcxpaint-e2e-")
        self.recording = self.dir + ".rec" if record else None
        self.xvfb_log = self.dir + ".xvfb.log"      # beside the run directory, not in it
        # A home of the session's own: a program that must leave its folder
        # works in the desktop entry's folder there, never in the user's.
        self.home = self.dir + ".home"
        self.folders = [self.dir]
        self.xvfb = None
        self.program = None
        self._output = None
        try:
            if not empty:
                # Only the program's own files, whatever else the run directory holds.
                shutil.copy(os.path.join(RUN_DIR, "fscr8x6.pcx"), self.dir)
                for own in ("Icons", "Txt"):
                    shutil.copytree(os.path.join(RUN_DIR, own), os.path.join(self.dir, own))
                os.makedirs(os.path.join(self.dir, "Pics"), exist_ok=True)
            self._start_x(screen)
            self._start_program()
            self._wait_for_main_loop()
            # The window the program draws in now; SDL may have made it anew
            # while it set up its renderer.
            self.window = self._wait_for_window()
            self._geometry()
        except BaseException:
            self.close()
            raise

    # --- set-up -------------------------------------------------------------

    def _start_program(self):
        self._output = None
        self.program = subprocess.Popen(
            [os.path.abspath(BIN)], cwd=self.dir, env=self.env,
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self._wait_for_window()

    def restart(self, prepare):
        """Once the program has ended: prepare(folder) changes its folder, and
        it starts there again, in the same display. Its window is found; its
        main loop is not waited for (a box may stand before it)."""
        prepare(self.dir)
        self._start_program()
        self.window = self._wait_for_window()
        self._geometry()

    def desktop_folder(self):
        """The folder the desktop entry starts the program in, in this home."""
        return os.path.join(self.home, "Pictures", "pcxpaint")

    def work_in(self, folder):
        """The program now works in folder: its snapshots and files are looked for there."""
        self.dir = folder
        self.folders.append(folder)

    def _start_x(self, screen):
        # -noreset: a server resets when its last client goes and refuses
        # connections meanwhile; the xdotool runs that look for the window
        # come and go while the program is still connecting.
        read_end, write_end = os.pipe()
        with open(self.xvfb_log, "w") as log:
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen,
                 "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=log)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start: " + open(self.xvfb_log).read()[-500:])
        self.env = dict(os.environ, DISPLAY=":" + number, HOME=self.home)
        self.env.pop("XDG_CONFIG_HOME", None)
        self.env.pop("PCXPAINT_SCRIPT", None)
        self.env.pop("SDL_VIDEODRIVER", None)
        if self.recording:
            self.env["PCXPAINT_RECORD"] = self.recording

    def _wait_for_window(self, timeout=PATIENCE):
        end = time.time() + timeout
        while time.time() < end:
            if self.program.poll() is not None:
                raise RuntimeError("pcxpaint ended at start on %s: %s\nXvfb said: %s" % (
                    self.env["DISPLAY"], self.output(), open(self.xvfb_log).read()[-800:]))
            found = self.xdo("search", "--onlyvisible", "--name", "^pcxpaint$",
                             check=False).split()
            if found:
                return found[-1]
            time.sleep(0.05)
        raise RuntimeError("no pcxpaint window appeared")

    def _wait_for_main_loop(self):
        """Until the window shows the finished start screen, then the
        program's answer to one F9, which only its main loop gives.

        The window exists before it is mapped and before the program has
        built its screen; input sent earlier may go nowhere. One F9 only:
        a second one still queued would write a snapshot later, which a
        test would take for the answer to its own."""
        end = time.time() + PATIENCE
        while True:
            # The window anew each time: SDL may make it again while it sets
            # up its renderer, and its title names the picture.
            problem = "no window"
            found = self.xdo("search", "--onlyvisible", "--name", "pcxpaint$", check=False).split()
            if found:
                self.window = found[-1]
                self._geometry()
                try:
                    problem = self._start_screen(self.grab())
                except Failure as e:
                    problem = str(e)
            if problem is None:
                break
            if self.program.poll() is not None:
                raise RuntimeError("pcxpaint ended at start: " + self.output())
            if time.time() > end:
                raise RuntimeError("pcxpaint did not show its start screen: " + problem)
            time.sleep(0.05)
        try:
            self.snapshot()
        except Failure as e:
            raise RuntimeError("pcxpaint did not reach its main loop: %s %s" % (e, self.output()))

    def _start_screen(self, g):
        # The last the start draws: the position ("0,0") in the status line.
        if g.count((0, 0, 0), 561, 583, 678, 597) == 0:
            return "no position on the status line"
        return None

    def _geometry(self):
        """The window's place and the scale of its 800 x 600 picture."""
        out = self.xdo("getwindowgeometry", "--shell", self.window)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        self.wx, self.wy = int(values["X"]), int(values["Y"])
        self.ww, self.wh = int(values["WIDTH"]), int(values["HEIGHT"])
        self.scale = max(1, min(self.ww // 800, self.wh // 600))
        # The screen as large as 4:3 allows, as the program shows it; the
        # scale is whole when the window is a whole factor's size.
        if self.ww * 600 <= self.wh * 800:
            pw, ph = self.ww, self.ww * 600 // 800
        else:
            pw, ph = self.wh * 800 // 600, self.wh
        self.ox, self.oy, self.pw, self.ph = (self.ww - pw) // 2, (self.wh - ph) // 2, pw, ph

    def window_pixel(self, x, y):
        """The window pixel whose centre lies in the middle of screen pixel (x, y)."""
        return (self.ox + (2 * x + 1) * self.pw // 1600, self.oy + (2 * y + 1) * self.ph // 1200)

    # --- driving ------------------------------------------------------------

    def xdo(self, *args, check=True):
        done = subprocess.run(["xdotool", *args], env=self.env, capture_output=True,
                              text=True, timeout=PATIENCE)
        if check and done.returncode != 0:
            raise RuntimeError("xdotool %s: %s" % (" ".join(args), done.stderr))
        return done.stdout

    def _at(self, x, y):
        return tuple(map(str, self.window_pixel(x, y)))

    def move(self, x, y, settle=0.03):
        self.xdo("mousemove", "--window", self.window, *self._at(x, y))
        time.sleep(settle)

    def click(self, x, y, button=1, settle=0.15):
        """A quick click: press and release with no pause between them."""
        self.move(x, y)
        self.xdo("click", str(button))
        time.sleep(settle)

    def down(self, button=1):
        self.xdo("mousedown", str(button))
        time.sleep(0.05)

    def up(self, button=1):
        self.xdo("mouseup", str(button))
        time.sleep(0.1)

    def drag(self, points, button=1, step_pause=0.02):
        self.move(*points[0])
        self.down(button)
        for p in points[1:]:
            self.move(*p, settle=step_pause)
        self.up(button)

    def burst(self, *steps):
        """Several actions in one xdotool run, with no pause at all between them.

        Each step is ("move", x, y), ("click", button), ("down", button) or
        ("up", button)."""
        args = []
        for step in steps:
            if step[0] == "move":
                args += ["mousemove", "--window", self.window, *self._at(step[1], step[2])]
            elif step[0] == "click":
                args += ["click", str(step[1])]
            elif step[0] == "down":
                args += ["mousedown", str(step[1])]
            elif step[0] == "up":
                args += ["mouseup", str(step[1])]
            else:
                raise ValueError(step)
        self.xdo(*args)

    def key(self, *names, settle=0.2):
        for name in names:
            self.xdo("key", name)
            time.sleep(settle)

    def type(self, text, settle=0.2):
        self.xdo("type", "--delay", "30", text)
        time.sleep(settle)

    def close_window(self):
        send_delete_window(self.env["DISPLAY"], self.window)

    # --- the program's controls ---------------------------------------------

    def tool(self, k):
        self.click(*tool_at(k))

    def colour(self, column, row, button=1):
        """A swatch: the left button makes it the fore colour, the right one the back."""
        self.click(*swatch_at(column, row), button=3 if button == 2 else button)

    def menu(self, k, item, by_key=None):
        """Chooses an item of menu k, opening it by its title or by an Alt key."""
        if by_key:
            self.key(by_key, settle=0.02)
        else:
            self.move(*menu_title_at(k), settle=0.05)
            self.xdo("click", "1")
        self.wait_menu(k)
        self.move(*menu_item_at(k, item), settle=0.05)
        self.xdo("click", "1")
        self.until_grab(lambda g: "menu still open" if self._menu_shown(g, k) else None,
                        what="menu %d to close" % k, ended_ok=True)

    def _menu_shown(self, g, k):
        # The box's black right edge, its bottom edge and the line under item 1;
        # x = left + 90 lies in the drawing area even for the first menu.
        n = MENU_ITEMS[k]
        left, bottom = 100 * k, 44
        black = (0, 0, 0)
        return (g(left + 100, bottom + 10) == black and g(left + 90, bottom + 20 * n) == black
                and g(left + 90, bottom + 20) == black)

    def wait_menu(self, k, timeout=PATIENCE):
        self.until_grab(lambda g: None if self._menu_shown(g, k) else "menu %d not open" % k,
                        timeout=timeout, what="menu %d to open" % k)

    def dialog_up(self):
        return os.path.exists(self.path("dlgtmp.pcx"))

    def _text_box(self, g, cursor):
        """The text field of a text box: white, the cursor line's underscore at cursor."""
        white, black = (255, 255, 255), (0, 0, 0)
        left, top, right, bottom = TEXT_FIELD
        # Above the text's lowest rows; the underscore lies in them.
        if not all(g(x, y) == white for y in (top + 1, top + 9) for x in range(460, right, 8)):
            return False
        x = left + 8 * cursor
        return g.count(black, x, bottom - 7, x + 7, bottom + 1) > 0

    def wait_text_box(self, cursor=5, timeout=PATIENCE):
        """A text box is open with its cursor at index cursor (5 after "Pics\\")."""
        self.until_grab(lambda g: None if self.dialog_up() and self._text_box(g, cursor)
                        else "no text box", timeout=timeout, what="a text box")

    def wait_question(self, timeout=PATIENCE):
        """The question box: its message printed, no text field."""
        def shown(g):
            if not self.dialog_up():
                return "no box"
            if g.count((0, 0, 0), 284, 264, 480, 278) < 20:
                return "no message in the box"
            if self._text_box(g, 5) or self._text_box(g, 0):
                return "a text box, not a question"
            return None
        self.until_grab(shown, timeout=timeout, what="the question box")

    def wait_dialog(self, timeout=PATIENCE):
        end = time.time() + timeout
        while time.time() < end:
            if self.dialog_up():
                time.sleep(0.05)
                return
            if self.program.poll() is not None:
                raise Failure("the program ended while a box was awaited")
            time.sleep(0.02)
        raise Failure("no dialog box opened")

    def wait_no_dialog(self, timeout=PATIENCE):
        end = time.time() + timeout
        while time.time() < end:
            if not self.dialog_up():
                return
            time.sleep(0.02)
        raise Failure("the dialog box stayed open")

    def enter_name(self, name, cursor=5):
        """Types a name into the text box that opens and confirms it with Enter.

        Another box may follow at once, so this does not wait for it to go."""
        self.wait_text_box(cursor)
        if name:
            self.type(name, settle=0.05)
        self.key("Return", settle=0.05)

    def answer(self, ok):
        """Answers the question box with its OK or its Cancel button."""
        self.wait_question()
        self.click(*(DIALOG_OK if ok else DIALOG_CANCEL), settle=0.05)

    # --- looking ------------------------------------------------------------

    def path(self, *parts):
        return os.path.join(self.dir, *parts)

    def snapshot(self, timeout=PATIENCE, key="F9"):
        """The program's own F9 snapshot of the whole screen."""
        snap = self.path("Pics", "Snap.pcx")

        def stamp():
            try:
                st = os.stat(snap)
                return st.st_ino, st.st_mtime_ns, st.st_size
            except FileNotFoundError:
                return None
        before = stamp()
        self.key(key, settle=0.02)
        end = time.time() + timeout
        while time.time() < end:
            now = stamp()
            if now is not None and now != before:
                image = Image.open(snap)
                image.load()
                return Picture(image)
            if self.program.poll() is not None:
                raise Failure("the program ended: " + self.output())
            time.sleep(0.02)
        raise Failure("no snapshot was written")

    def until(self, check, timeout=PATIENCE, what="the picture"):
        """Snapshots until check(picture) gives None; its last complaint fails the test."""
        end = time.time() + timeout
        while True:
            pic = self.snapshot()
            problem = check(pic)
            if problem is None:
                return pic
            if time.time() > end:
                raise Failure("%s: %s" % (what, problem))
            time.sleep(0.1)

    def grab(self):
        done = subprocess.run(["import", "-window", self.window, "png:-"], env=self.env,
                              capture_output=True, timeout=PATIENCE)
        if done.returncode != 0:
            raise Failure("import: " + done.stderr.decode(errors="replace"))
        return Grab(Image.open(io.BytesIO(done.stdout)), self)

    def until_grab(self, check, timeout=PATIENCE, what="the window", ended_ok=False):
        end = time.time() + timeout
        while True:
            if self.program.poll() is not None:
                if ended_ok:
                    return
                raise Failure("the program ended while waiting for %s" % what)
            try:
                problem = check(self.grab())
            except Failure:
                if self.program.poll() is not None:
                    continue
                raise
            if problem is None:
                return
            if time.time() > end:
                raise Failure("waiting for %s: %s" % (what, problem))
            time.sleep(0.03)

    def screenshot(self, path):
        """What the X server shows, window and all."""
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True,
                       timeout=PATIENCE)
        return Image.open(path)

    def wait_exit(self, timeout=PATIENCE):
        try:
            return self.program.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def leave(self):
        """Alt+X, answering No when the save question comes: the exit status,
        or None when the program did not end."""
        self.key("alt+x", settle=0.02)
        end = time.time() + PATIENCE
        while self.running() and time.time() < end:
            if self.dialog_up():
                self.answer(ok=False)
                break
            time.sleep(0.05)
        return self.wait_exit()

    def running(self):
        return self.program.poll() is None

    def output(self):
        if self._output is None:
            if self.program is None or self.program.poll() is None or self.program.stdout is None:
                return ""
            self._output = self.program.stdout.read().decode(errors="replace")
        return self._output

    def files(self):
        return sorted(os.listdir(self.dir))

    def pictures(self):
        return sorted(os.listdir(self.path("Pics")))

    def leftovers(self):
        """Working files still in the directory."""
        return [f for f in self.files() if working_file(f)] + \
            ["Pics/" + f for f in self.pictures() if working_file(f)]

    def close(self):
        if self.program is not None and self.program.poll() is None:
            self.program.kill()
            self.program.wait()
        if self.xvfb is not None:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(5)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
                self.xvfb.wait()
        for folder in self.folders + [self.home]:
            shutil.rmtree(folder, ignore_errors=True)
        if self.recording:
            shutil.rmtree(self.recording + ".files", ignore_errors=True)
            if os.path.exists(self.recording):
                os.remove(self.recording)
        if os.path.exists(self.xvfb_log):
            os.remove(self.xvfb_log)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
