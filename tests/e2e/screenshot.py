#!/usr/bin/python3
"""Draws a small picture in the real window and writes the window, 800 x 600,
as a PNG: the README's screenshot (make screenshot).

    screenshot.py OUTPUT.png
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from scenarios import path, rectangle, rubber  # noqa: E402
from session import (ELLIPSE, FILL, LINE, POLYGON, SPRAY, TEXT, Session,  # noqa: E402
                     tool_at)


def fill(s, x, y, swatch):
    s.colour(*swatch)
    s.tool(FILL)
    s.click(x, y)


def draw(s):
    # Sky and meadow.
    s.colour(0, 0)
    s.tool(LINE)
    s.drag(rubber(71, 400, 796, 405))
    fill(s, 400, 200, (13, 1))
    fill(s, 400, 480, (9, 0))
    # The sun.
    s.colour(0, 0)
    s.tool(ELLIPSE)
    s.drag(rubber(620, 70, 720, 170))
    fill(s, 670, 120, (5, 0))
    # A house with its roof.
    rectangle(s, 200, 260, 380, 410)
    fill(s, 290, 330, (3, 0))
    rectangle(s, 270, 340, 310, 410)
    fill(s, 290, 380, (1, 0))
    rectangle(s, 220, 290, 250, 320)
    fill(s, 235, 305, (1, 1))
    s.colour(0, 0)
    s.tool(POLYGON)
    s.drag(rubber(190, 260, 290, 180))
    s.click(390, 260)
    s.click(390, 260, button=3)
    fill(s, 290, 230, (6, 0))
    # A cloud of spray, and the name on the meadow.
    s.colour(0, 1)
    s.tool(SPRAY)
    for x, y in path((430, 100), (520, 110), (560, 90), step=10):
        s.move(x, y)
        s.down()
        time.sleep(0.05)
        s.up()
    s.colour(0, 0)
    s.tool(TEXT)
    s.click(520, 470)
    s.enter_name("pcxpaint", cursor=0)
    s.wait_no_dialog()
    # The line tool current, its thickness panel up, the pointer on a tool.
    s.tool(LINE)
    s.move(*tool_at(ELLIPSE))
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
