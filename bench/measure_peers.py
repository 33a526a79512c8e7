"""pcxpaint beside the lightest paint programs Debian has, GrafX2 and
mtPaint, under the same Xvfb: memory in use after start (VmRSS), threads,
the start-up to the settled frame and the CPU at rest. The programs take
turns round by round, each round in another order. The peers are installed
by bench/install-peers.sh (make bench); one that is missing is left out and
the table says so."""
import shutil
import time

import xsession
from table import Target

ROUNDS = 5
REST_SECONDS = 5
PEERS = [("GrafX2", "grafx2"), ("mtPaint", "mtpaint")]
LIGHTEST = "mtPaint"       # the targets: at most its figures


def one_run(bench, env, name, command, samples):
    started = xsession.pcxpaint(bench.build, env) if command is None else xsession.peer(bench.build, env, command)
    try:
        if started.startup is None:
            raise RuntimeError(f"{name} did not show a settled frame")
        s = samples.setdefault(name, {"startup": [], "memory": [], "threads": [], "rest": []})
        s["startup"].append(started.startup)
        s["memory"].append(xsession.status(started.pid, "VmRSS") / 1024)
        s["threads"].append(xsession.status(started.pid, "Threads"))
        time.sleep(0.5)
        s["rest"].append(xsession.cpu_percent(started.pid, REST_SECONDS))
    finally:
        xsession.finish(started)


def rows(bench, samples, skipped):
    ours = samples.get("pcxpaint")
    if ours is None:
        bench.table.missing("pcxpaint beside its peers", "pcxpaint did not start")
        return
    measures = [("memory in use after start (VmRSS)", "memory", "MB", 1),
                ("threads after start", "threads", "", 0),
                ("start-up to the settled frame", "startup", "ms", 0),
                (f"CPU at rest, all threads, {REST_SECONDS} s", "rest", "% of a core", 2)]
    for peer, _ in PEERS:
        if peer in skipped:
            bench.table.missing(f"{peer} beside pcxpaint", skipped[peer])
    for what, key, unit, digits in measures:
        for peer, _ in PEERS:
            if peer in skipped:
                continue
            target = None
            if peer == LIGHTEST and key in ("memory", "startup"):
                target = Target("within", 1, f"<= {peer}'s")
            if key == "rest":
                target = Target("at most", 1, "<= 1 %")
            bench.table.compare(f"{what}, beside {peer}", ours[key], unit, peer, samples[peer][key], target,
                                digits=digits)


def measure(bench):
    skipped = {}
    programs = [("pcxpaint", None)]
    for peer, command in PEERS:
        if shutil.which(command) is None:
            skipped[peer] = "not installed (bench/install-peers.sh could not install it)"
        else:
            programs.append((peer, command))
    if shutil.which("Xvfb") is None:
        bench.table.missing("pcxpaint beside its peers", "Xvfb needed")
        return
    samples = {}
    with xsession.Xvfb() as x:
        env = x.env()
        for r in range(ROUNDS):
            order = programs[r % len(programs):] + programs[:r % len(programs)]
            for name, command in order:
                try:
                    one_run(bench, env, name, command, samples)
                except Exception as error:
                    skipped.setdefault(name, f"failed: {error}")
    for name in list(skipped):
        samples.pop(name, None)
    rows(bench, samples, skipped)
