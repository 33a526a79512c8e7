"""Programs in real windows for make bench: an Xvfb of our own, a program
started in it, and what /proc says of it (CPU of all its threads, memory,
threads). Every process here is our own child, ended by its pid."""
import contextlib
import os
import re
import shutil
import subprocess
import tempfile
import time

TICK = os.sysconf("SC_CLK_TCK")


class Xvfb:
    """An X server of our own on a free display, black, without a window
    manager. The screen's size sets the window's scale: the program takes
    the largest whole factor that fits."""

    def __init__(self, width=1280, height=1024):
        self.process, self.display = None, None
        for n in range(90, 190):
            if os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}"):
                continue
            process = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", f"{width}x{height}x24", "-br",
                                        "-nolisten", "tcp"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(100):
                if os.path.exists(f"/tmp/.X11-unix/X{n}") or process.poll() is not None:
                    break
                time.sleep(0.05)
            if process.poll() is None and os.path.exists(f"/tmp/.X11-unix/X{n}"):
                self.process, self.display = process, f":{n}"
                return
            stop(process)

    def env(self):
        env = dict(os.environ, DISPLAY=self.display)
        for name in ("SDL_VIDEODRIVER", "PCXPAINT_SCRIPT", "SDL_RENDER_DRIVER"):
            env.pop(name, None)
        return env

    def stop(self):
        stop(self.process)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


def stop(process, grace=3):
    """Ends our child: a request first, then by force."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=grace)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def cpu_seconds(pid):
    """User and system time of the whole process: /proc/PID/stat sums every
    thread, the ended ones included."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def cpu_percent(pid, seconds, during=None):
    """Per cent of one core over the next seconds (while during() runs, if
    given, for that long)."""
    start_cpu, start = cpu_seconds(pid), time.monotonic()
    if during:
        during()
    remaining = seconds - (time.monotonic() - start)
    if remaining > 0:
        time.sleep(remaining)
    return (cpu_seconds(pid) - start_cpu) / (time.monotonic() - start) * 100


def wakeups(pid):
    """How many times the process's threads have been put on a CPU so far
    (the third field of each /proc/PID/task/*/schedstat): each wake-up is
    one, whatever woke it."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[2])
        except (OSError, IndexError, ValueError):
            pass  # a thread that ended meanwhile
    return total


def rest_use(pid, seconds):
    """(per cent of one core, wake-ups) over the next seconds."""
    start_wakeups = wakeups(pid)
    percent = cpu_percent(pid, seconds)
    return percent, wakeups(pid) - start_wakeups


def status(pid, field):
    """A number of /proc/PID/status, e.g. VmRSS (kB) or Threads."""
    with open(f"/proc/{pid}/status") as f:
        m = re.search(rf"^{field}:\s+(\d+)", f.read(), re.M)
    return int(m.group(1)) if m else 0


def xdotool(env, *args):
    return subprocess.run(["xdotool"] + [str(a) for a in args], env=env, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, timeout=30).stdout.decode()


def window_of(env, pid, timeout=15):
    """The first visible window of the process, by its _NET_WM_PID."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        found = xdotool(env, "search", "--onlyvisible", "--pid", pid).split()
        if found:
            return found[0]
        time.sleep(0.05)
    return None


class Started:
    """A program started in the display, with the start-up to its settled
    frame measured by bench/settle_probe (the whole screen watched from
    before the start until it has been still for QUIET seconds)."""
    QUIET = 1.5

    def __init__(self, build, command, env, cwd=None, scratch=None):
        self.process, self.startup, self.scratch = None, None, scratch
        probe = subprocess.Popen([os.path.join(build, "bench", "settle_probe"), "30", str(self.QUIET)],
                                 env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        probe.stdout.readline()  # "ready": the probe has the screen as it was
        start = time.monotonic()
        self.process = subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        out = probe.communicate(timeout=60)[0]
        m = re.search(r"settled\|([\d.]+)\|", out)
        if m and self.process.poll() is None:
            self.startup = (float(m.group(1)) - start) * 1000

    @property
    def pid(self):
        return self.process.pid

    def stop(self):
        stop(self.process)


def pcxpaint(build, env):
    """pcxpaint started in a fresh copy of build/run."""
    scratch = tempfile.mkdtemp(prefix="pcxpaint-bench-")
    run = os.path.join(scratch, "run")
    shutil.copytree(os.path.join(build, "run"), run)
    return Started(build, [os.path.join(build, "pcxpaint")], env, cwd=run, scratch=scratch)


def peer(build, env, command):
    """Another program started with a home of its own, as on its first
    start: no settings of anyone's."""
    home = tempfile.mkdtemp(prefix="bench-peer-home-")
    return Started(build, [command], dict(env, HOME=home), cwd=home, scratch=home)


def finish(started):
    """Ends the program and removes its scratch directory."""
    started.stop()
    if started.scratch:
        shutil.rmtree(started.scratch, ignore_errors=True)


@contextlib.contextmanager
def program_window(build, env):
    """pcxpaint started as by pcxpaint(), with its window's id; ended after."""
    program = pcxpaint(build, env)
    try:
        window = window_of(env, program.pid)
        if window is None:
            raise RuntimeError("the window did not appear")
        yield program, window
    finally:
        finish(program)


def at(scale, point):
    """A point of the 800 x 600 screen in a window at the scale."""
    return point[0] * scale, point[1] * scale


def latency_probe(build, env, *args, timeout=120):
    """What bench/latency_probe printed, run with args."""
    command = [os.path.join(build, "bench", "latency_probe")] + [str(a) for a in args]
    return subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          timeout=timeout).stdout.decode()


def probe_times(build, env, window, *args):
    """The milliseconds latency_probe saw for window and args, and how many
    it did not see: ([T1, T2, ...], missed), missed None when it printed nothing."""
    m = re.search(r"latency\|(\d+)\|(\d+)\|([\d. ]*)", latency_probe(build, env, window, *args))
    if m is None:
        return [], None
    return [float(t) for t in m.group(3).split()], int(m.group(2))
