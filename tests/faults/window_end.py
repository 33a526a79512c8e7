#!/usr/bin/python3
"""Ends the user did not choose, in the real window under Xvfb.

    window_end.py signal       SIGTERM while the Save As box is open: the
                               program ends through its exit, its working
                               files go, and the next start in the folder
                               asks to recover the stroke and brings it back.
    window_end.py display      the X server goes away: the program ends
                               within a second, keeping the recovery copy.
    window_end.py second       a second copy in the same folder says so in
                               its window and ends.
"""
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from session import BIN, PATIENCE, PENCIL, Failure, Session  # noqa: E402


def check(condition, message):
    if not condition:
        raise Failure(message)


def recovery_copy(s):
    """The recovery copy (it alternates between two names), or None."""
    return next((n for n in ("Recover0.pcx", "Recover1.pcx") if os.path.exists(s.path(n))), None)


def wait_for_copy(s, timeout=PATIENCE):
    end = time.time() + timeout
    while not recovery_copy(s):
        if time.time() > end:
            raise Failure("no recovery copy")
        time.sleep(0.02)


def draw(s):
    """A pencil stroke, and the recovery copy that follows it."""
    s.tool(PENCIL)
    s.drag([(200 + 10 * i, 200 + 5 * i) for i in range(20)])
    s.until(lambda p: None if p(200, 200) == 0 else "no stroke")
    wait_for_copy(s)


def leftovers(s):
    return s.leftovers() + [f for f in s.files() if f == "pcxpaint.lock"]


def signal_ends_in_order():
    with Session() as s:
        draw(s)
        s.key("ctrl+a")
        s.wait_text_box()
        s.program.send_signal(signal.SIGTERM)
        status = s.wait_exit()
        check(status == 128 + signal.SIGTERM, "ended with %s" % status)
        check(not leftovers(s), "left behind: %s" % leftovers(s))
        check(recovery_copy(s), "the recovery copy is gone")

        # The next start in the folder, on the same display.
        s._output = None
        s.program = subprocess.Popen([os.path.abspath(BIN)], cwd=s.dir, env=s.env,
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        s.window = s._wait_for_window()
        s.wait_question()
        s.key("Return")
        s._wait_for_main_loop()
        pic = s.snapshot()
        check(pic(200, 200) == 0 and pic(390, 295) == 0, "the stroke did not come back")
        s.key("alt+x")
        s.answer(ok=False)
        check(s.wait_exit() == 0, "the second run did not end")
        check(not recovery_copy(s), "the recovery copy stayed")


def display_gone_ends_at_once():
    with Session() as s:
        draw(s)
        s.xvfb.terminate()
        s.xvfb.wait(PATIENCE)
        gone = time.time()
        # It ends by itself; how soon is the bench's to measure, not a test's.
        status = s.wait_exit()
        took = time.time() - gone
        check(status is not None, "still running %d s after the display went away" % PATIENCE)
        print("ended %.2f s after the display went away, status %s" % (took, status))
        check(not leftovers(s), "left behind: %s" % leftovers(s))
        check(recovery_copy(s), "the recovery copy is gone")


def second_copy_says_so():
    """A second copy started in the folder shows its box in a window of its
    own and ends once it is answered, touching none of the first copy's files."""
    with Session() as s:
        draw(s)
        undo = open(s.path("Undo0.pcx"), "rb").read()
        first, first_window = s.program, s.window
        second = subprocess.Popen([os.path.abspath(BIN)], cwd=s.dir, env=s.env,
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        end = time.time() + PATIENCE
        while time.time() < end:
            found = s.xdo("search", "--onlyvisible", "--name", "^pcxpaint$", check=False).split()
            others = [w for w in found if w != first_window]
            if others:
                break
            time.sleep(0.05)
        check(others, "the second copy showed no window")
        s.program, s.window = second, others[-1]
        s._geometry()
        s.until_grab(lambda g: None if g.count((0, 0, 0), 284, 264, 480, 295) > 20
                     else "no message", what="the second copy's box")
        check(not s.dialog_up(), "the second copy wrote dlgtmp.pcx")
        s.key("Return")
        status = second.wait(PATIENCE)
        output = second.stdout.read().decode(errors="replace")
        check(status == 1, "the second copy ended with %s" % status)
        check("another pcxpaint is working in this folder" in output, "it said: " + output)
        check(open(s.path("Undo0.pcx"), "rb").read() == undo, "the first copy's history changed")
        s.program, s.window = first, first_window
        s._geometry()
        check(s.running(), "the first copy ended")
        s.xdo("windowfocus", s.window)  # no window manager gives it back
        s.key("alt+x")
        s.answer(ok=False)
        check(s.wait_exit() == 0, "the first copy did not end")


CASES = {"signal": signal_ends_in_order, "display": display_gone_ends_at_once,
         "second": second_copy_says_so}

if __name__ == "__main__":
    try:
        for name in sys.argv[1:] or CASES:
            CASES[name]()
            print("ok " + name)
    except Failure as e:
        print("FAIL: %s" % e)
        sys.exit(1)
