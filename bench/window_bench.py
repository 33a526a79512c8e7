#!/usr/bin/python3
"""The real program in its window under an Xvfb of its own: CPU of all its
threads (utime + stime of /proc/PID/stat, which counts every thread) while
idle, with the pencil held still in the drawing area, and while dragging a
full-area rubber band, at scale 1 and at scale 2 (a display big enough for
the program to double its pixels). Also its threads and resident memory
after start.

Usage: window_bench.py BUILD_DIR [SECONDS]. Prints a table, and for
bench/run_bench.py lines "row|what|value|unit". Measures, asserts nothing.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

TICK = os.sysconf("SC_CLK_TCK")
AREA = (71, 46, 796, 519)
PENCIL, RECTANGLE = 5, 8


def tool_at(k):
    return 10 + 26 * (k % 2) + 13, 50 + 26 * (k // 2) + 13


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def status(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return line.split()[1]
    return "?"


class Program:
    """Xvfb of the given size, a copy of the run directory, the program."""

    def __init__(self, build, screen):
        self.work = tempfile.mkdtemp(prefix="pcxpaint-wbench-")
        shutil.copytree(os.path.join(build, "run"), self.work, dirs_exist_ok=True)
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen,
                                      "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            self.env = dict(os.environ, DISPLAY=":" + f.readline().strip())
        for name in ("PCXPAINT_SCRIPT", "SDL_VIDEODRIVER"):
            self.env.pop(name, None)
        self.process = subprocess.Popen([os.path.join(build, "pcxpaint")], cwd=self.work,
                                        env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.window = self._find()
        out = self.xdo("getwindowgeometry", "--shell", self.window)
        geo = dict(line.split("=", 1) for line in out.split() if "=" in line)
        w, h = int(geo["WIDTH"]), int(geo["HEIGHT"])
        self.scale = max(1, min(w // 800, h // 600))
        self.ox, self.oy = (w - 800 * self.scale) // 2, (h - 600 * self.scale) // 2

    def _find(self):
        end = time.time() + 20
        while time.time() < end:
            found = self.xdo("search", "--onlyvisible", "--name", "pcxpaint").split()
            if found:
                time.sleep(1.5)  # let the start settle and SDL make its window for good
                return self.xdo("search", "--onlyvisible", "--name", "pcxpaint").split()[-1]
            time.sleep(0.1)
        raise RuntimeError("no window")

    def xdo(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True,
                              timeout=60).stdout

    def at(self, x, y):
        return [str(self.ox + x * self.scale + self.scale // 2),
                str(self.oy + y * self.scale + self.scale // 2)]

    def move(self, x, y):
        self.xdo("mousemove", "--window", self.window, *self.at(x, y))

    def click(self, x, y):
        self.move(x, y)
        time.sleep(0.1)
        self.xdo("click", "1")
        time.sleep(0.3)

    def cpu(self, seconds, during=None):
        """Per cent of one core over the stretch; during(seconds) runs meanwhile."""
        start_cpu, start = cpu_seconds(self.process.pid), time.time()
        if during:
            during(seconds)
        else:
            time.sleep(seconds)
        return (cpu_seconds(self.process.pid) - start_cpu) / (time.time() - start) * 100

    def close(self):
        self.process.kill()  # our own child, by its pid
        self.process.wait()
        self.xvfb.kill()
        self.xvfb.wait()
        shutil.rmtree(self.work, ignore_errors=True)


def rubber_band(p, seconds):
    """The rectangle tool's corner moved around the far corner of the area
    for the whole stretch, about 200 moves a second, button held."""
    x1, y1, x2, y2 = AREA
    args = []
    for i in range(int(seconds * 200)):
        dx, dy = (i * 7) % 40, (i * 11) % 30
        args += ["mousemove", "--window", p.window, *p.at(x2 - dx, y2 - dy), "sleep", "0.005"]
    p.move(x1 + 1, y1 + 1)
    p.xdo("mousedown", "1")
    p.xdo(*args)
    p.xdo("mouseup", "1")


def measure(build, screen, seconds):
    p = Program(build, screen)
    try:
        out = {"scale": p.scale, "threads": status(p.process.pid, "Threads"),
               "rss": int(status(p.process.pid, "VmRSS")) / 1024}
        p.move(400, 300)
        time.sleep(1)
        out["idle"] = p.cpu(seconds)
        p.click(*tool_at(PENCIL))
        p.move(400, 300)
        time.sleep(0.2)
        p.xdo("mousedown", "1")
        time.sleep(0.5)
        out["pencil"] = p.cpu(seconds)
        p.xdo("mouseup", "1")
        p.click(*tool_at(RECTANGLE))
        out["band"] = p.cpu(seconds, lambda s: rubber_band(p, s))
        return out
    finally:
        p.close()


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 5
    if shutil.which("Xvfb") is None or shutil.which("xdotool") is None:
        print("window_bench: Xvfb and xdotool needed")
        return
    rows = []
    for screen in ("1024x768x24", "2048x1536x24"):
        try:
            m = measure(build, screen, seconds)
        except (RuntimeError, OSError, subprocess.TimeoutExpired) as error:
            print(f"window_bench: {screen}: {error}")
            continue
        k = m["scale"]
        rows += [(f"window at scale {k}: threads after start", m["threads"], ""),
                 (f"window at scale {k}: resident memory after start", f"{m['rss']:.1f}", "MB"),
                 (f"window at scale {k}: CPU idle", f"{m['idle']:.2f}", "% of a core"),
                 (f"window at scale {k}: CPU pencil held still", f"{m['pencil']:.2f}", "% of a core"),
                 (f"window at scale {k}: CPU dragging a full-area rubber band", f"{m['band']:.2f}",
                  "% of a core")]
    for what, value, unit in rows:
        print(f"row|{what}|{value}|{unit}")
    for what, value, unit in rows:
        print(f"{what:60} {value:>8} {unit}")


if __name__ == "__main__":
    main()
