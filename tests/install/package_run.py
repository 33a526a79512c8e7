"""The packaged program in its window, started from an empty folder: a pencil
stroke, saved as Pics/pkg.pcx, a fill left unsaved, and the saved picture
opened again. PCXPAINT_BIN names the program."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from scenarios import WHITE, check, same_area, stroke, until_saved  # noqa: E402
from session import FILL, Session  # noqa: E402

with Session(empty=True) as s:
    own = [f for f in s.files() if f in ("fscr8x6.pcx", "Icons", "Txt")]
    check(not own, "the program's own files are in its folder: %s" % own)
    stroke(s)                                  # fails unless the tools and icons were found
    s.key("ctrl+a")
    s.enter_name("pkg")
    drawn = s.snapshot()
    until_saved(s, "pkg", drawn)
    s.colour(1, 0)
    s.tool(FILL)
    s.click(300, 300)                          # the white area filled: an unsaved change
    s.until(lambda p: None if p(300, 300) != WHITE else "no fill")
    s.key("ctrl+o")
    s.answer(ok=False)                         # "Save now?" No: the fill is dropped
    s.enter_name("pkg")
    s.until(lambda p: same_area(p, drawn.area_bytes()), what="the saved picture opened")
    check(s.leave() == 0, "the program did not end with status 0: " + s.output())
    left = [f for f in s.files() if f != "Pics"]
    check(not left, "left behind: %s" % left)
print("the packaged program drew, saved and opened a picture")
