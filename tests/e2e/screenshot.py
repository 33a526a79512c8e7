#!/usr/bin/python3
"""Draws a small picture in the real window and writes the window, 800 x 600,
as a PNG: the README's screenshot (make screenshot).

    screenshot.py OUTPUT.png
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from scenarios import path, rubber  # noqa: E402
from session import (CURVE, ELLIPSE, FILL, LINE, POLYGON, RECT, SPIRAL, SPRAY, TEXT,  # noqa: E402
                     Session, tool_at)


def fill(s, x, y, swatch):
    s.colour(*swatch)
    s.tool(FILL)
    s.click(x, y)


def outline(s, k, x1, y1, x2, y2):
    s.tool(k)
    s.drag(rubber(x1, y1, x2, y2))


def draw(s):
    s.colour(0, 0)
    outline(s, LINE, 71, 400, 796, 401)                 # the horizon
    outline(s, RECT, 200, 250, 380, 400)                # a house
    outline(s, RECT, 270, 330, 310, 400)
    outline(s, RECT, 220, 280, 255, 315)
    outline(s, RECT, 325, 280, 360, 315)
    s.tool(POLYGON)                                     # its roof, closed by the wall
    s.drag(rubber(200, 250, 290, 170))
    s.click(380, 250)
    s.click(380, 250, button=3)
    outline(s, ELLIPSE, 620, 70, 720, 170)              # the sun
    outline(s, ELLIPSE, 420, 340, 520, 400)             # a bush
    for x, y, swatch in [(400, 100, (11, 1)), (400, 480, (4, 0)), (670, 120, (3, 1)),
                         (230, 370, (8, 1)), (290, 370, (13, 0)), (237, 297, (10, 1)),
                         (342, 297, (10, 1)), (290, 220, (2, 0)), (470, 370, (9, 0))]:
        fill(s, x, y, swatch)
    s.colour(13, 0)                                     # a path to the door
    s.tool(CURVE)
    s.drag(rubber(290, 403, 420, 515))
    s.drag(path((340, 450), (250, 470)))
    s.drag(path((380, 480), (470, 440)))
    s.colour(0, 0)                                      # a snail
    s.tool(SPIRAL)
    s.drag(rubber(640, 470, 660, 486))
    s.colour(0, 1)                                      # a cloud
    s.tool(SPRAY)
    for x, y in path((430, 100), (520, 110), (560, 90), step=10):
        s.move(x, y)
        s.down()
        time.sleep(0.05)
        s.up()
    s.colour(0, 0)
    s.tool(TEXT)
    s.click(90, 510)
    s.enter_name("pcxpaint", cursor=0)
    s.wait_no_dialog()
    s.colour(2, 1)
    s.tool(LINE)                                        # its thickness panel up
    s.move(*tool_at(CURVE))                             # and a tool's help shown
    time.sleep(0.3)


def main(out):
    with Session() as s:
        draw(s)
        s.snapshot()                    # everything drawn and shown
        time.sleep(0.2)
        g = s.grab()
        window = g.image.crop((s.ox, s.oy, s.ox + 800 * s.scale, s.oy + 600 * s.scale))
        if s.scale > 1:
            window = window.resize((800, 600))
        os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
        window.save(out)
        s.key("alt+x", settle=0.02)
        s.answer(ok=False)
        s.wait_exit()
    print("wrote " + out)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    main(sys.argv[1])
