"""A real pcxpaint window under its own Xvfb display, driven by xdotool.

Each Session owns one X server, one copy of the run directory and one
program; sessions of parallel tests never share a display.
"""
import os
import shutil
import subprocess
import tempfile
import time

from PIL import Image

BIN = os.environ.get("PCXPAINT_BIN", "build/pcxpaint")
RUN_DIR = os.environ.get("PCXPAINT_RUN_DIR", "build/run")


class Session:
    def __init__(self, screen="1024x768x24"):
        self.dir = tempfile.mkdtemp(prefix="pcxpaint-e2e-")
        shutil.copytree(RUN_DIR, self.dir, dirs_exist_ok=True)
        os.makedirs(os.path.join(self.dir, "Pics"), exist_ok=True)
        self._start_x(screen)
        self.program = subprocess.Popen(
            [os.path.abspath(BIN)], cwd=self.dir, env=self.env,
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.window = self._wait_for_window()
        self._geometry()

    # --- set-up -------------------------------------------------------------

    def _start_x(self, screen):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen,
             "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=":" + number)
        self.env.pop("PCXPAINT_SCRIPT", None)

    def _wait_for_window(self, timeout=20):
        end = time.time() + timeout
        while time.time() < end:
            if self.program.poll() is not None:
                raise RuntimeError("pcxpaint ended at start: " + self.output())
            found = self.xdo("search", "--name", "^pcxpaint$", check=False).split()
            if found:
                return found[0]
            time.sleep(0.1)
        raise RuntimeError("no pcxpaint window appeared")

    def _geometry(self):
        """The window's place and the scale of its 800 x 600 picture."""
        out = self.xdo("getwindowgeometry", "--shell", self.window)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        self.wx, self.wy = int(values["X"]), int(values["Y"])
        w, h = int(values["WIDTH"]), int(values["HEIGHT"])
        self.scale = max(1, min(w // 800, h // 600))
        self.ox = (w - 800 * self.scale) // 2
        self.oy = (h - 600 * self.scale) // 2

    # --- driving ------------------------------------------------------------

    def xdo(self, *args, check=True):
        done = subprocess.run(["xdotool", *args], env=self.env, capture_output=True,
                              text=True, timeout=20)
        if check and done.returncode != 0:
            raise RuntimeError("xdotool %s: %s" % (" ".join(args), done.stderr))
        return done.stdout

    def _at(self, x, y):
        return (str(self.ox + x * self.scale + self.scale // 2),
                str(self.oy + y * self.scale + self.scale // 2))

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

    def key(self, *names, settle=0.2):
        for name in names:
            self.xdo("key", name)
            time.sleep(settle)

    def type(self, text, settle=0.2):
        self.xdo("type", "--delay", "30", text)
        time.sleep(settle)

    def close_window(self):
        self.xdo("windowclose", self.window, check=False)

    # --- looking ------------------------------------------------------------

    def path(self, *parts):
        return os.path.join(self.dir, *parts)

    def snapshot(self, timeout=5):
        """The program's own F9 snapshot of the whole screen, as a Pillow image."""
        snap = self.path("Pics", "Snap.pcx")
        before = os.stat(snap).st_mtime_ns if os.path.exists(snap) else None
        self.key("F9")
        end = time.time() + timeout
        while time.time() < end:
            if os.path.exists(snap) and os.stat(snap).st_mtime_ns != before:
                time.sleep(0.05)
                image = Image.open(snap)
                image.load()
                return image
            time.sleep(0.05)
        raise RuntimeError("no snapshot was written")

    def screenshot(self, path):
        """What the X server shows, window and all."""
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True,
                       timeout=30)
        return Image.open(path)

    def wait_exit(self, timeout=10):
        try:
            return self.program.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def output(self):
        if self.program.poll() is None or self.program.stdout is None:
            return ""
        return self.program.stdout.read().decode(errors="replace")

    def files(self):
        return sorted(os.listdir(self.dir))

    def close(self):
        if self.program.poll() is None:
            self.program.kill()
            self.program.wait()
        self.xvfb.terminate()
        try:
            self.xvfb.wait(5)
        except subprocess.TimeoutExpired:
            self.xvfb.kill()
        shutil.rmtree(self.dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
