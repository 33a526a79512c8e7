"""pcxpaint beside the lightest paint programs Debian has, GrafX2 and
mtPaint, under the same Xvfb: memory in use after start (VmRSS), threads,
the start-up to the settled frame, and the CPU and wake-ups at rest. The
programs take turns round by round, each round in another order. Each
starts as a user starts it: its command alone, with a home of its own as on
a first start; GrafX2 then shows its splash box, which stays (it is part of
its first frame), mtPaint has none; each row says which. The peers are
installed by bench/install-peers.sh (make bench); one that is missing is
left out and the table says so."""
import shutil
import time

import xsession
from table import Target

ROUNDS = 5
REST_SECONDS = 10
PEERS = [("GrafX2", "grafx2"), ("mtPaint", "mtpaint")]
# What each shows first when started as a user starts it.
SPLASH = {"GrafX2": "its splash box kept", "mtPaint": "no splash"}
LIGHTEST = "mtPaint"       # the targets: at most its figures
REST_TARGET = 0.05         # per cent of a core at rest


def one_run(bench, env, name, command, samples):
    started = xsession.pcxpaint(bench.build, env) if command is None else xsession.peer(bench.build, env, command)
    try:
        if started.startup is None:
            raise RuntimeError(f"{name} did not show a settled frame")
        s = samples.setdefault(name, {"startup": [], "memory": [], "threads": [], "rest": [],
                                      "wakeups": []})
        s["startup"].append(started.startup)
        s["memory"].append(xsession.status(started.pid, "VmRSS") / 1024)
        s["threads"].append(xsession.status(started.pid, "Threads"))
        time.sleep(0.5)
        cpu, woken = xsession.rest_use(started.pid, REST_SECONDS)
        s["rest"].append(cpu)
        s["wakeups"].append(woken)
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
                (f"CPU at rest, all threads, {REST_SECONDS} s", "rest", "% of a core", 2),
                (f"wake-ups at rest, all threads, {REST_SECONDS} s", "wakeups", "", 0)]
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
                target = Target("at most", REST_TARGET, f"<= {REST_TARGET} %")
            if key == "wakeups":
                target = Target("at most", 0, "none")
            bench.table.compare(f"{what}, beside {peer} ({SPLASH[peer]})", ours[key], unit, peer,
                                samples[peer][key], target, digits=digits)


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
