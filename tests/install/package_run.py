"""The packaged program in its window, started from an empty folder: a pencil
stroke, saved as Pics/pkg.pcx, then a new picture and the saved one opened
again. PCXPAINT_BIN names the program, PCXPAINT_RUN_DIR the empty folder."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from scenarios import BLACK, WHITE, check, stroke, until_saved  # noqa: E402
from session import Session  # noqa: E402

with Session() as s:
    own = [f for f in s.files() if f != "Pics"]
    check(not own, "the folder was not empty: %s" % own)
    stroke(s)                                  # fails unless the tools and icons were found
    s.key("ctrl+a")
    s.enter_name("pkg")
    drawn = s.snapshot()
    until_saved(s, "pkg", drawn)
    s.menu(0, 1)                               # New: saved, so no question
    s.until(lambda p: None if p(500, 400) == WHITE else "New left the stroke")
    s.key("ctrl+o")
    s.enter_name("pkg")
    s.until(lambda p: None if p(500, 400) == BLACK else "the picture did not come back")
    s.key("alt+x")
    check(s.wait_exit() == 0, "the program did not end with status 0: " + s.output())
    left = [f for f in s.files() if f != "Pics"]
    check(not left, "left behind: %s" % left)
print("the packaged program drew, saved and opened a picture")
