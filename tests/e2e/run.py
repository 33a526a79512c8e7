#!/usr/bin/python3
"""Runs the end-to-end scenarios, each in a real window on a display of its own.

    run.py --list        the names of the scenarios of the default list
    run.py --held        the scenarios held back, with the fault each shows
    run.py NAME...       runs those scenarios (all of the default list without NAME)

After each scenario the program is ended (Alt+X, and "no" to the save
question) if the scenario did not end it; it must then have ended with
status 0 and left no working file. On a failure the window and the last
snapshot are kept in e2e-failures/ of the current directory.
"""
import os
import shutil
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from scenarios import SCENARIOS, SESSION_OPTIONS, check  # noqa: E402
import menus_boxes  # noqa: E402,F401  (adds its scenarios)
import clipboard  # noqa: E402,F401  (adds its scenarios)
import record_replay  # noqa: E402,F401
from session import Failure, Session  # noqa: E402

# Scenarios kept out of the default list while the fault they show is open:
# name -> the fault.
HELD_BACK = {}


def finish(s):
    status = s.leave() if s.running() else s.wait_exit()
    check(status is not None, "the program did not end")
    check(status == 0, "the program ended with status %s: %s" % (status, s.output()))
    left = s.leftovers()
    check(not left, "working files left behind: %s" % left)


def keep(s, name):
    out = os.path.join(os.getcwd(), "e2e-failures")
    os.makedirs(out, exist_ok=True)
    try:
        if s.running():
            s.screenshot(os.path.join(out, name + "-display.png"))
        snap = s.path("Pics", "Snap.pcx")
        if os.path.exists(snap):
            shutil.copy(snap, os.path.join(out, name + "-snap.pcx"))
    except Exception as e:  # keeping evidence must not hide the failure itself
        print("  (could not keep the evidence: %s)" % e)
    return out


def run(name):
    start = time.time()
    try:
        session = Session(**SESSION_OPTIONS.get(name, {}))
    except Exception as e:
        print("ERROR %s: no session: %s" % (name, e))
        return False
    with session as s:
        try:
            SCENARIOS[name](s)
            finish(s)
        except Failure as e:
            print("FAIL %s: %s" % (name, e))
            print("  kept in %s" % keep(s, name))
            out = s.output()
            if out:
                print("  program output: " + out)
            return False
        except Exception:
            print("ERROR %s:" % name)
            traceback.print_exc()
            keep(s, name)
            return False
    print("ok %s (%.1f s)" % (name, time.time() - start))
    return True


def main(args):
    default = [n for n in SCENARIOS if n not in HELD_BACK]
    if args == ["--list"]:
        print("\n".join(default))
        return 0
    if args == ["--held"]:
        for name, fault in HELD_BACK.items():
            print("%s: %s" % (name, fault))
        return 0
    unknown = [n for n in args if n not in SCENARIOS]
    if unknown:
        print("no such scenario: " + ", ".join(unknown))
        return 2
    results = [run(n) for n in (args or default)]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
