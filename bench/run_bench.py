#!/usr/bin/python3
"""make bench: every benchmark of bench/ in one run, printed as one table.

Usage: run_bench.py BUILD_DIR. Runs the built benchmark programs (the PCX
codec against Pillow and memcpy, the history and the flood fill against raw
file I/O and memset, the tool previews), then, under an Xvfb of its own,
one frame's presentation in the window backend, and the real program in its
window: its CPU use while idle for 10 s (/proc/PID/stat, utime + stime) and
the time from a pointer move to the frame that shows it (latency_probe).
Every figure is measured now, on this machine; nothing is asserted.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

rows = []  # (measure, ours, reference, ratio, target, verdict)


def add(measure, ours, reference="", ratio="", target="", verdict=""):
    rows.append((measure, ours, reference, ratio, target, verdict))


def ms(value):
    return f"{value:.3f} ms"


def run(command, **kwargs):
    try:
        result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                timeout=600, **kwargs)
        return result.stdout.decode(errors="replace")
    except (OSError, subprocess.TimeoutExpired) as error:
        return f"failed: {error}"


def pcx(build):
    out = run([os.path.join(build, "bench", "pcx_bench")])
    times = {m.group(1).strip(): float(m.group(2)) / 1000.0
             for m in re.finditer(r"^\s+(memcpy|our encode|our decode|Pillow encode|Pillow decode)"
                                  r"\s+([\d.]+) us", out, re.M)}
    size = re.search(r"(\d+) x (\d+) drawing, (\d+) bytes", out)
    what = f" ({size.group(1)} x {size.group(2)}, {size.group(3)} bytes)" if size else ""
    for kind in ("encode", "decode"):
        ours = times.get(f"our {kind}")
        if ours is None:
            add(f"PCX {kind}", "not measured: " + out.strip().splitlines()[-1:][0] if out.strip() else "no output")
            continue
        pillow = times.get(f"Pillow {kind}")
        if pillow:
            faster = pillow / ours
            add(f"PCX {kind} of the drawing area{what}", ms(ours), f"Pillow {ms(pillow)}",
                f"{faster:.1f} x faster", ">= 8 x faster", "met" if faster >= 8 else "NOT met")
        else:
            add(f"PCX {kind} of the drawing area{what}", ms(ours), "Pillow not timed")
        if "memcpy" in times:
            add(f"PCX {kind} against a copy of the pixels", ms(ours), f"memcpy {ms(times['memcpy'])}",
                f"{ours / times['memcpy']:.1f} x memcpy")


def canvas(build):
    out = run([os.path.join(build, "bench", "canvas_bench")])
    found = False
    for m in re.finditer(r"^(.*?)\s+([\d.]+) ms \| (.*?)\s+([\d.]+) ms \| ratio\s+([\d.]+)", out, re.M):
        found = True
        what, ours, ref_what, ref, ratio = m.group(1).strip(), float(m.group(2)), m.group(3).strip(), \
            float(m.group(4)), float(m.group(5))
        target = verdict = ""
        if what.startswith("UndoBuf.Add"):
            target, verdict = "within 3 x", "met" if ratio <= 3 else "NOT met"
        add(what, ms(ours), f"{ref_what} {ms(ref)}", f"{ratio:.2f} x", target, verdict)
    if not found:
        add("history, flood fill, ellipse preview", "not measured", out.strip()[-200:])


def tools(build):
    out = run([os.path.join(build, "bench", "tools_bench")])
    spiral = re.search(r"spiral preview.*?: ([\d.]+) ms per accepted poll", out)
    plot = re.search(r"plotting the same points precomputed: ([\d.]+) ms; ratio ([\d.]+)", out)
    if spiral and plot:
        add("spiral preview, radius 300, per accepted poll", ms(float(spiral.group(1))),
            f"plotting its points {ms(float(plot.group(1)))}", f"{float(plot.group(2)):.2f} x")
    else:
        add("spiral preview", "not measured", out.strip()[-200:])


class Xvfb:
    """An X server of our own on a free display; ended by its pid."""

    def __init__(self):
        self.process = None
        for n in range(90, 140):
            if os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}"):
                continue
            process = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(100):
                if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                    break
                if process.poll() is not None:
                    break
                time.sleep(0.05)
            if process.poll() is None and os.path.exists(f"/tmp/.X11-unix/X{n}"):
                self.process, self.display = process, f":{n}"
                return
            if process.poll() is None:
                process.kill()
                process.wait()

    def stop(self):
        if self.process:
            self.process.kill()  # our own child, by its pid
            self.process.wait()


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def window_id(env, timeout=15):
    end = time.time() + timeout
    while time.time() < end:
        out = subprocess.run(["xdotool", "search", "--name", "^pcxpaint$"], env=env,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout.split()
        if out:
            return out[0].decode()
        time.sleep(0.1)
    return None


def in_window(build):
    if shutil.which("Xvfb") is None or shutil.which("xdotool") is None:
        add("frame, idle CPU, input to frame", "not measured: Xvfb and xdotool needed")
        return
    x = Xvfb()
    if x.process is None:
        add("frame, idle CPU, input to frame", "not measured: Xvfb did not start")
        return
    env = dict(os.environ, DISPLAY=x.display)
    env.pop("SDL_VIDEODRIVER", None)
    try:
        out = run([os.path.join(build, "bench", "frame_bench")], env=env)
        frame_rows = [line.split("|") for line in out.splitlines() if line.startswith("row|")]
        for _, what, ours, ref_what, ref in frame_rows:
            ours, ref = float(ours), float(ref)
            target = verdict = ""
            if what.startswith("present"):
                target, verdict = "under one frame", "met" if ours < ref else "NOT met"
            add(what, ms(ours), f"{ref_what} {ms(ref)}", f"{ours / ref:.2f} x", target, verdict)
        if not frame_rows:
            add("present one frame", "not measured", out.strip()[-200:])
        program(build, env)
    finally:
        x.stop()


def program(build, env):
    work = tempfile.mkdtemp(prefix="pcxpaint-bench-")
    here = os.path.join(work, "run")
    shutil.copytree(os.path.join(build, "run"), here)
    env = dict(env)
    env.pop("PCXPAINT_SCRIPT", None)
    process = subprocess.Popen([os.path.join(build, "pcxpaint")], cwd=here, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = window_id(env)
        if window is None:
            add("idle CPU, input to frame", "not measured: the window did not appear")
            return
        # Put the pointer in the drawing area, let the start-up settle.
        subprocess.run(["xdotool", "mousemove", "--window", window, "400", "300"], env=env)
        time.sleep(3)
        start_cpu, start = cpu_seconds(process.pid), time.time()
        time.sleep(10)
        used = (cpu_seconds(process.pid) - start_cpu) / (time.time() - start) * 100
        add("idle CPU of the program in its window, 10 s", f"{used:.2f} % of a core", "", "",
            "under 3 %", "met" if used < 3 else "NOT met")
        probe = os.path.join(build, "bench", "latency_probe")
        out = run([probe, window, "60"], env=env) if os.path.exists(probe) else "no probe built"
        m = re.search(r"latency\|([\d.]+)\|([\d.]+)\|([\d.]+)\|(\d+)\|(\d+)", out)
        if m:
            median, p90, worst = float(m.group(1)), float(m.group(2)), float(m.group(3))
            add(f"pointer move to the frame showing it ({m.group(4)} moves, {m.group(5)} missed)",
                f"median {median:.2f} ms", f"p90 {p90:.2f} ms, max {worst:.2f} ms",
                f"{median / (1000 / 60):.2f} x a frame", "under 16.7 ms",
                "met" if median < 1000 / 60 else "NOT met")
        else:
            add("pointer move to the frame showing it", "not measured", out.strip()[-200:])
    finally:
        subprocess.run(["xdotool", "key", "alt+x"], env=env, stderr=subprocess.DEVNULL)
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()  # our own child, by its pid
            process.wait()
        shutil.rmtree(work, ignore_errors=True)


def table():
    head = ("measure", "ours", "reference", "ratio", "target", "met?")
    widths = [max(len(str(r[i])) for r in rows + [head]) for i in range(6)]
    def fmt(r):
        return "| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |"
    print(fmt(head))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print(fmt(r))


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    print(f"pcxpaint benchmarks, {os.cpu_count()} cores, {time.strftime('%Y-%m-%d %H:%M')}", flush=True)
    pcx(build)
    canvas(build)
    tools(build)
    in_window(build)
    table()


if __name__ == "__main__":
    main()
