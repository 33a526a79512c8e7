"""The end-to-end scenarios: what a user does in the real window and what the
user would then check, in the program's own F9 snapshot, in the pictures it
saved and in the files it leaves behind.

Each entry of SCENARIOS is a function of one Session. The runner (run.py)
ends the program afterwards if the scenario has not, and checks for every
scenario that it ended with status 0 and left no working file.
"""
import math
import os
import shutil
import time

from PIL import Image, ImageChops, ImageDraw

from session import (ABOUT_OK, AREA, AREA_H, AREA_W, BACK_SHOWN, BRUSH, COLOR_DRAW, CURVE,
                     DIALOG_CANCEL, ELLIPSE, ERASER, EXIT_BUTTON, FILL, FORE_SHOWN, LAYOUT, LINE, PATIENCE,
                     PENCIL, PICK, POLYGON, RECT, SELECT, SPIRAL, SPRAY, TEXT, Failure, in_selector,
                     swatch_at, tool_at)

BLACK, WHITE, GREY, BLUE = 0, 255, 243, 75

SCENARIOS = {}     # name -> function, in the order of definition
SESSION_OPTIONS = {}  # name -> what its Session is made with, when not the default


def scenario(fn):
    SCENARIOS[fn.__name__] = fn
    return fn


def check(condition, message):
    if not condition:
        raise Failure(message)


def first(*problems):
    """The first complaint of several checks, or None."""
    for p in problems:
        if p:
            return p
    return None


# --- gestures -----------------------------------------------------------------

def path(*vertices, step=5):
    """Points every few pixels along a polyline, the vertices included."""
    points = [vertices[0]]
    for (ax, ay), (bx, by) in zip(vertices, vertices[1:]):
        n = max(1, int(max(abs(bx - ax), abs(by - ay)) / step))
        for i in range(1, n + 1):
            points.append((round(ax + (bx - ax) * i / n), round(ay + (by - ay) * i / n)))
    return points


def rubber(x1, y1, x2, y2):
    """A drag in a dozen diagonal steps, ending exactly at (x2, y2)."""
    n = max(1, min(12, abs(x2 - x1), abs(y2 - y1)))
    return [(x1 + (x2 - x1) * i // n if x2 >= x1 else x1 - (x1 - x2) * i // n,
             y1 + (y2 - y1) * i // n if y2 >= y1 else y1 - (y1 - y2) * i // n)
            for i in range(n + 1)]


def select(s, x1, y1, x2, y2):
    s.tool(SELECT)
    s.drag(rubber(x1, y1, x2, y2))


def rectangle(s, x1, y1, x2, y2):
    s.tool(RECT)
    s.drag(rubber(x1, y1, x2, y2))


def block(s):
    """A black-framed block filled with colour 208 at x 150..190, y 150..180."""
    rectangle(s, 150, 150, 190, 180)
    s.colour(1, 0)                      # 208
    s.tool(FILL)
    s.click(170, 165)
    s.colour(0, 0)                      # black again
    return s.until(lambda p: None if p(170, 165) == 208 else "the block is not filled")


def flood_area(s, column, row):
    """The whole drawing area in one swatch's colour, by the flood fill."""
    colour = COLOR_DRAW[2 * column + row]
    s.colour(column, row)
    s.tool(FILL)
    s.click(600, 400)
    s.colour(0, 0)
    s.until(lambda p: None if not p.where_not(colour) else "the area is not filled")
    return colour


def stroke(s, y=400):
    """A pencil stroke low in the drawing area."""
    s.tool(PENCIL)
    s.drag(path((500, y), (700, y + 40)))
    s.until(lambda p: None if p(500, y) == BLACK else "no pencil stroke")


# --- looking ------------------------------------------------------------------

def seg_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    if dx == 0 and dy == 0:
        return math.hypot(px - ax, py - ay)
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def near(pic, x, y, colour, r=1):
    return any(pic(x + i, y + j) == colour for i in range(-r, r + 1) for j in range(-r, r + 1))


def on_polyline(pic, vertices, colour=BLACK, tolerance=1.5, closed=False):
    """None when the polyline is drawn in colour and nothing else in the area is."""
    segments = list(zip(vertices, vertices[1:]))
    if closed:
        segments.append((vertices[-1], vertices[0]))
    for (ax, ay), (bx, by) in segments:
        for x, y in path((ax, ay), (bx, by), step=3):
            if not near(pic, x, y, colour):
                return "nothing drawn near (%d, %d) on the edge (%d, %d)-(%d, %d)" % (
                    x, y, ax, ay, bx, by)
    for x, y, v in pic.pixels(*AREA):
        if v == WHITE:
            continue
        if v != colour:
            return "colour %d at (%d, %d)" % (v, x, y)
        if min(seg_distance(x, y, *a, *b) for a, b in segments) > tolerance:
            return "a stray pixel at (%d, %d), off the shape" % (x, y)
    return None


def only(pic, colour, box, background=WHITE):
    """None when box holds only colour and the rest of the area only background."""
    x1, y1, x2, y2 = box
    for x, y, v in pic.pixels(*AREA):
        inside = x1 <= x <= x2 and y1 <= y <= y2
        want = colour if inside else background
        if v != want:
            return "(%d, %d) is %d, not %d" % (x, y, v, want)
    return None


def differs(got, expected, what):
    """None when two pictures of the drawing area (726 x 474 indices, row by
    row) are the same, else where they first differ."""
    if got == expected:
        return None
    for i, (a, b) in enumerate(zip(got, expected)):
        if a != b:
            return "%s differs first at (%d, %d): %d, not %d" % (
                what, AREA[0] + i % AREA_W, AREA[1] + i // AREA_W, a, b)
    return "%s has the wrong size" % what


def same_area(pic, expected, what="the drawing area"):
    return differs(pic.area_bytes(), expected, what)


def picture_file(s, name):
    """A picture the program saved: its 726 x 474 indices and its palette."""
    file = s.path("Pics", name + ".pcx")
    check(os.path.exists(file),
          "Pics/%s.pcx was not written (Pics holds %s)" % (name, s.pictures()))
    image = Image.open(file)
    image.load()
    check(image.size == (AREA_W, AREA_H), "Pics/%s.pcx is %dx%d" % ((name,) + image.size))
    check(image.mode == "P", "Pics/%s.pcx is no palette picture" % name)
    return image.tobytes(), image.getpalette()[:768]


def holds(s, name, pic):
    """None when Pics/name.pcx holds the drawing area of pic, in its colours."""
    pixels, palette = picture_file(s, name)
    if palette != pic.image.getpalette()[:768]:
        return "Pics/%s.pcx has another palette than the screen" % name
    return differs(pixels, pic.area_bytes(), "Pics/%s.pcx" % name)


def until_saved(s, name, pic, timeout=PATIENCE):
    """Waits until Pics/name.pcx holds the drawing area of pic."""
    end = time.time() + timeout
    while True:
        try:
            problem = holds(s, name, pic)
        except (Failure, OSError, SyntaxError) as e:
            problem = str(e)
        if problem is None:
            return
        if time.time() > end:
            raise Failure(problem)
        time.sleep(0.1)


def fixture(s, name, draw):
    """A picture made by Pillow in the program's palette, for Open to read."""
    palette = s.snapshot().image.getpalette()
    image = Image.new("P", (AREA_W, AREA_H), WHITE)
    image.putpalette(palette)
    draw(ImageDraw.Draw(image))
    image.save(s.path("Pics", name + ".pcx"))
    return image.tobytes()


def stripes(d):
    d.rectangle([0, 0, 362, 473], fill=208)
    d.rectangle([363, 0, 725, 473], fill=64)
    d.line([0, 0, 725, 473], fill=BLACK)
    d.ellipse([300, 150, 420, 300], outline=WHITE, fill=142)


def squares(d):
    for i in range(0, 726, 40):
        for j in range(0, 474, 40):
            d.rectangle([i, j, i + 19, j + 19], fill=COLOR_DRAW[(i // 40 + j // 40) % 28])


def nothing_saved(s):
    pics = [p for p in s.pictures() if p != "Snap.pcx"]
    check(not pics, "pictures were saved: %s" % pics)


# --- the tools ----------------------------------------------------------------

@scenario
def tool_pencil(s):
    stroke_points = [(150, 150), (250, 200), (300, 300), (200, 330)]
    s.drag(path(*stroke_points))
    s.until(lambda p: on_polyline(p, stroke_points), what="the pencil stroke")


def connected(p, start, end, colour=BLACK):
    """None when start and end are joined by 8-connected pixels of colour."""
    if p(*start) != colour:
        return "the press point (%d, %d) is not drawn" % start
    if p(*end) != colour:
        return "the release point (%d, %d) is not drawn" % end
    seen, todo = {start}, [start]
    while todo:
        x, y = todo.pop()
        for i in (-1, 0, 1):
            for j in (-1, 0, 1):
                q = (x + i, y + j)
                if q not in seen and AREA[0] <= q[0] <= AREA[2] and \
                        AREA[1] <= q[1] <= AREA[3] and p(*q) == colour:
                    seen.add(q)
                    todo.append(q)
    if end not in seen:
        return "the stroke is broken between (%d, %d) and (%d, %d)" % (start + end)
    return None


FAST_CORNERS = [(120, 100), (420, 160), (180, 330), (700, 480)]


def one_stroke(p):
    """None when the black pixels are one stroke from the press to the release."""
    problem = connected(p, FAST_CORNERS[0], FAST_CORNERS[-1])
    if problem:
        return problem
    # Polls may see the pointer only now and then: the stroke is continuous,
    # it need not pass every corner.
    hull = (min(x for x, y in FAST_CORNERS), min(y for x, y in FAST_CORNERS),
            max(x for x, y in FAST_CORNERS), max(y for x, y in FAST_CORNERS))
    for x, y in p.where_not(WHITE):
        if p(x, y) != BLACK or not (hull[0] <= x <= hull[2] and hull[1] <= y <= hull[3]):
            return "(%d, %d) is %d, away from the stroke" % (x, y, p(x, y))
    return None


@scenario
def fast_pencil_drag(s):
    # Jumps of 40 pixels with no pause but xdotool's own between them; the
    # hand stops before it lets go.
    s.move(*FAST_CORNERS[0])
    s.down()
    for p in path(*FAST_CORNERS, step=40)[1:]:
        s.move(*p, settle=0)
    time.sleep(0.05)
    s.up()
    s.until(one_stroke, what="the fast stroke")


@scenario
def burst_drag(s):
    # The whole drag in one xdotool run: the press is to be seen where it
    # happened, before the moves after it, and the release after the moves
    # before it.
    steps = [("move", *FAST_CORNERS[0]), ("down", 1)]
    steps += [("move", *p) for p in path(*FAST_CORNERS, step=40)[1:]]
    steps.append(("up", 1))
    s.burst(*steps)
    s.until(one_stroke, what="the stroke of a drag sent at once")


@scenario
def tool_line(s):
    s.tool(LINE)
    s.drag(rubber(150, 120, 450, 320))

    def line(p):
        problem = on_polyline(p, [(150, 120), (450, 320)], tolerance=1.0)
        if problem:
            return problem
        if p(150, 120) != BLACK or p(450, 320) != BLACK:
            return "an end point is missing"
        # Style 1 is one pixel wide: one pixel per column of a flat line.
        if not 295 <= len(p.where(BLACK)) <= 305:
            return "%d pixels, not one per column" % len(p.where(BLACK))
        # The thickness panel is up, its second sample chosen.
        if p(*in_selector(6, 28)) != BLUE or p(*in_selector(6, 12)) != GREY:
            return "the thickness panel does not show style 1 chosen"
        return None
    s.until(line, what="the line")


@scenario
def tool_rectangle(s):
    rectangle(s, 400, 300, 200, 150)            # dragged up and to the left

    def rect(p):
        for x, y, v in p.pixels(*AREA):
            edge = (x in (200, 400) and 150 <= y <= 300) or (y in (150, 300) and 200 <= x <= 400)
            if v != (BLACK if edge else WHITE):
                return "(%d, %d) is %d" % (x, y, v)
        return None
    s.until(rect, what="the rectangle")


@scenario
def tool_ellipse(s):
    s.tool(ELLIPSE)
    s.drag(rubber(200, 150, 400, 300))
    cx, cy, a, b = 300, 225, 100, 75

    def ellipse(p):
        for x, y in ((cx, cy - b), (cx, cy + b), (cx - a, cy), (cx + a, cy)):
            if p(x, y) != BLACK:
                return "the extreme point (%d, %d) is not drawn" % (x, y)
        for x, y in p.where_not(WHITE):
            if p(x, y) != BLACK:
                return "colour %d at (%d, %d)" % (p(x, y), x, y)
            e = math.hypot((x - cx) / a, (y - cy) / b)
            if abs(e - 1) > 0.03:
                return "(%d, %d) lies off the ellipse" % (x, y)
        # Closed all round: every degree of the outline has a pixel nearby.
        for deg in range(0, 360, 3):
            t = math.radians(deg)
            if not near(p, round(cx + a * math.cos(t)), round(cy + b * math.sin(t)), BLACK, 2):
                return "a gap in the outline at %d degrees" % deg
        return None
    s.until(ellipse, what="the ellipse")


def bezier(p1, p2, p3, p4):
    out, t = [], 0.0
    while t <= 1:
        u = 1 - t
        out.append(tuple(u ** 3 * a + 3 * t * u * u * b + 3 * t * t * u * c + t ** 3 * d
                         for a, b, c, d in zip(p1, p2, p3, p4)))
        t += 0.001
    return out


@scenario
def tool_curve(s):
    # Low in the area, clear of where the dialog boxes print.
    p1, p4, c, d = (120, 470), (520, 500), (220, 400), (420, 420)
    s.tool(CURVE)
    s.drag(rubber(*p1, *p4))                            # the end points
    s.drag(path((320, 485), c))                         # bends the line
    s.drag(path((380, 480), d))                         # moves the second control point
    samples = bezier(p1, c, d, p4)

    def curve(p):
        if p(*p1) != BLACK:
            return "the curve does not start at the first press"
        for x, y in samples[::50]:
            if not near(p, int(x), int(y), BLACK):
                return "nothing near the curve's point (%d, %d)" % (x, y)
        points = {(int(x), int(y)) for x, y in samples}
        for x, y in p.where_not(WHITE):
            if p(x, y) != BLACK:
                return "colour %d at (%d, %d)" % (p(x, y), x, y)
            if not any((x + i, y + j) in points for i in (-1, 0, 1) for j in (-1, 0, 1)):
                return "(%d, %d) lies off the curve: a preview left behind?" % (x, y)
        if p(320, 485) != WHITE:
            return "the straight line of the first drag is still there"
        return None
    s.until(curve, what="the curve")


@scenario
def tool_polygon(s):
    a, b, c = (150, 150), (350, 180), (250, 350)
    s.tool(POLYGON)
    s.drag(rubber(*a, *b))
    s.click(*c)
    s.click(*c, button=3)                               # the right button closes it
    s.until(lambda p: on_polyline(p, [a, b, c], closed=True), what="the closed polygon")
    # The tool has ended: the next press draws with the polygon tool anew.
    s.drag(rubber(500, 400, 600, 450))
    s.click(600, 450, button=3)
    s.until(lambda p: None if near(p, 550, 425, BLACK) else "no new polygon",
            what="a second polygon")


def spiral(cx, cy, ox, oy):
    # Single-precision steps, as the tool takes them; the few pixels where
    # rounding differs are what the checks' tolerance is for.
    import ctypes
    f = lambda v: ctypes.c_float(v).value
    ra = f(math.hypot(ox - cx, oy - cy))
    r = a = x = y = 0.0
    points = []
    while r <= ra:
        points.append((cx + int(x), cy - int(y)))
        x, y = f(r * math.cos(a)), f(r * math.sin(a))
        a = f(a + 0.01)
        r = f(r + f(0.05))
    return points, ra


@scenario
def tool_spiral(s):
    cx, cy, ex, ey = 400, 280, 460, 330
    s.tool(SPIRAL)
    s.drag(rubber(cx, cy, ex, ey))
    points, ra = spiral(cx, cy, ex, ey)
    wanted = set(points)

    def drawn(p):
        if p(cx, cy) != BLACK:
            return "the centre is not drawn"
        missing = [q for q in wanted if not near(p, *q, BLACK)]
        if len(missing) > len(wanted) // 50:
            return "%d of %d points of the spiral missing, e.g. %s" % (
                len(missing), len(wanted), missing[:3])
        for x, y in p.where_not(WHITE):
            if math.hypot(x - cx, y - cy) > ra + 2:
                return "(%d, %d) lies beyond the spiral's radius" % (x, y)
            if not any((x + i, y + j) in wanted for i in (-1, 0, 1) for j in (-1, 0, 1)):
                return "(%d, %d) lies off the spiral: the radius line left behind?" % (x, y)
        return None
    s.until(drawn, what="the spiral")


@scenario
def tool_fill(s):
    rectangle(s, 200, 150, 400, 300)
    s.colour(1, 0)                                      # 208
    s.tool(FILL)
    s.click(300, 225)
    s.colour(5, 1)                                      # 119
    s.click(600, 400)

    def filled(p):
        for x, y, v in p.pixels(*AREA):
            edge = (x in (200, 400) and 150 <= y <= 300) or (y in (150, 300) and 200 <= x <= 400)
            inside = 200 < x < 400 and 150 < y < 300
            want = BLACK if edge else 208 if inside else 119
            if v != want:
                return "(%d, %d) is %d, not %d" % (x, y, v, want)
        return None
    s.until(filled, what="the two filled regions")


@scenario
def tool_text(s):
    s.tool(TEXT)
    s.click(150, 300)
    s.enter_name("Hello", cursor=0)

    def text(p):
        ink = p.where_not(WHITE)
        if not ink:
            return "no text printed"
        for x, y in ink:
            if p(x, y) != BLACK:
                return "colour %d at (%d, %d)" % (p(x, y), x, y)
            if not (150 <= x < 190 and 284 <= y <= 300):
                return "(%d, %d) lies outside the five characters above the press" % (x, y)
        for i in range(5):
            if not any(150 + 8 * i <= x < 158 + 8 * i for x, y in ink):
                return "character %d is blank" % (i + 1)
        return None
    s.until(text, what="the text")


@scenario
def tool_text_cancelled(s):
    s.tool(TEXT)
    s.click(150, 300)
    s.wait_text_box(cursor=0)
    s.type("Gone", settle=0.05)
    s.click(*DIALOG_CANCEL)
    s.wait_no_dialog()
    s.until(lambda p: None if not p.where_not(WHITE) else "something was drawn",
            what="the untouched picture")


@scenario
def tool_spray(s):
    s.tool(SPRAY)
    s.move(400, 300)
    s.down()

    # Held until the window shows dots: how many a time brings depends on
    # the machine. Counted above and left of the press, where the arrow,
    # which reaches right and down from it, never is.
    def sprayed(g):
        n = g.count((0, 0, 0), 370, 270, 399, 330) + g.count((0, 0, 0), 400, 270, 430, 299)
        return None if n >= 12 else "%d dots" % n
    s.until_grab(sprayed, what="the spray's dots while held")
    s.up()

    def dots(p):
        ink = p.where_not(WHITE)
        if len(ink) < 10:
            return "only %d dots" % len(ink)
        for x, y in ink:
            if p(x, y) != BLACK:
                return "colour %d at (%d, %d)" % (p(x, y), x, y)
            if abs(x - 400) > 30 or abs(y - 300) > 30:
                return "a dot at (%d, %d), farther than 30 pixels from the press" % (x, y)
        return None
    s.until(dots, what="the spray")


@scenario
def tool_colour_pick(s):
    colour = flood_area(s, 4, 0)                        # 64; the fore colour black again
    s.tool(PICK)
    s.click(400, 300)                                   # left: the fore colour
    s.until(lambda p: None if (p(*FORE_SHOWN), p(*BACK_SHOWN)) == (colour, WHITE)
            else "fore %d, back %d shown" % (p(*FORE_SHOWN), p(*BACK_SHOWN)),
            what="the picked fore colour")
    s.click(400, 300, button=3)                         # right: the back colour
    s.until(lambda p: first(None if (p(*FORE_SHOWN), p(*BACK_SHOWN)) == (colour, colour)
                            else "fore %d, back %d shown" % (p(*FORE_SHOWN), p(*BACK_SHOWN)),
                            None if not p.where_not(colour) else "the picture changed"),
            what="the picked back colour")
    # Another colour than the one in force: black from a rectangle's edge.
    s.colour(0, 0)
    rectangle(s, 200, 150, 300, 250)
    s.tool(PICK)
    s.click(200, 200, button=3)
    s.until(lambda p: None if p(*BACK_SHOWN) == BLACK else "back %d shown" % p(*BACK_SHOWN),
            what="black picked as the back colour")


@scenario
def tool_eraser(s):
    s.drag(path((150, 305), (350, 305)))                # a pencil line
    s.colour(2, 1, button=2)                            # the back colour 142
    s.tool(ERASER)
    s.drag(path((200, 300), (260, 300), step=4))

    def erased(p):
        for x in range(150, 351):
            want = 142 if 200 <= x <= 266 else BLACK if x < 200 or x > 270 else None
            if want is not None and p(x, 305) != want:
                return "(%d, 305) is %d, not %d" % (x, p(x, 305), want)
        for x, y, v in p.pixels(200, 300, 266, 310):
            if v != 142:
                return "(%d, %d) in the erased band is %d" % (x, y, v)
        # The last square's outline is the back colour: no black marker stays.
        for x, y in p.where(BLACK):
            if y != 305:
                return "black at (%d, %d): the eraser's marker stayed" % (x, y)
        return None
    s.until(erased, what="the erased band")


@scenario
def tool_brush(s):
    s.tool(BRUSH)
    s.colour(6, 0)                                      # 4
    s.drag(path((300, 200), (400, 200), step=5))

    def brushed(p):
        if p(*in_selector(16, 11)) != BLUE or p(*in_selector(25, 20)) != WHITE:
            return "the brush panel does not show the square brush chosen"
        for x, y, v in p.pixels(310, 201, 395, 208):
            if v != 4:
                return "(%d, %d) in the stroke is %d" % (x, y, v)
        for x, y in p.where_not(WHITE):
            if p(x, y) != 4:
                return "colour %d at (%d, %d): the square's marker stayed?" % (p(x, y), x, y)
            if not (300 <= x <= 410 and 200 <= y <= 210):
                return "(%d, %d) lies outside the stroke" % (x, y)
        return None
    s.until(brushed, what="the brush stroke")


def dashed_frame(p, x1, y1, x2, y2):
    sides = {"top": [(x, y1) for x in range(x1, x2 + 1)],
             "bottom": [(x, y2) for x in range(x1, x2 + 1)],
             "left": [(x1, y) for y in range(y1, y2 + 1)],
             "right": [(x2, y) for y in range(y1, y2 + 1)]}
    frame = set()
    for name, points in sides.items():
        frame.update(points)
        share = sum(1 for q in points if p(*q) == BLACK) / len(points)
        if not 0.15 <= share <= 0.35:
            return "the %s side is %d%% black, not dashed one in four" % (name, share * 100)
    for x, y in p.where_not(WHITE):
        if (x, y) not in frame or p(x, y) != BLACK:
            return "(%d, %d) is %d, off the dashed frame" % (x, y, p(x, y))
    return None


@scenario
def tool_select(s):
    s.colour(1, 0)                      # the frame is black whatever the fore colour
    select(s, 200, 150, 400, 300)
    s.until(lambda p: dashed_frame(p, 200, 150, 400, 300), what="the selection frame")
    # The next press with a tool takes the frame away before it draws.
    s.tool(PENCIL)
    s.click(600, 450)
    s.until(lambda p: None if p.where_not(WHITE) == [(600, 450)]
            else "left: %s" % p.where_not(WHITE)[:5], what="the frame removed")


def all_of(p, points, colour, what):
    """None when every point has the colour, else the first one that has not."""
    for x, y in points:
        if p(x, y) != colour:
            return "%s: (%d, %d) is %d, not %d" % (what, x, y, p(x, y), colour)
    return None


def dashed_side(p, points, what):
    share = sum(1 for q in points if p(*q) == BLACK) / len(points)
    return None if 0.15 <= share <= 0.35 else "%s is %d%% black, not dashed" % (what, share * 100)


def row(x1, x2, y):
    return [(x, y) for x in range(x1, x2 + 1)]


def column(x, y1, y2):
    return [(x, y) for y in range(y1, y2 + 1)]


@scenario
def tools_follow_the_hand(s):
    # Rubber bands end where the button is let go, also after a purely
    # horizontal or vertical movement.
    s.tool(LINE)
    s.drag(path((100, 80), (300, 80)))
    s.drag(path((90, 100), (90, 280)))
    s.tool(RECT)
    s.drag(path((150, 120), (250, 200), (330, 200)))
    s.drag(path((400, 120), (480, 180), (480, 260)))
    # A square polygon clicked at its four corners closes.
    s.tool(POLYGON)
    for corner in [(150, 300), (300, 300), (300, 450), (150, 450)]:
        s.click(*corner)
    s.click(150, 450, button=3)
    # Fast strokes: one poll sees the press, the next the far end.
    s.tool(BRUSH)
    s.burst(("move", 600, 100), ("down", 1), ("move", 600, 300), ("up", 1))
    s.colour(2, 1, button=2)                            # the back colour 142
    s.tool(ERASER)
    s.burst(("move", 700, 100), ("down", 1), ("move", 700, 300), ("up", 1))
    s.tool(SELECT)
    s.drag(path((400, 320), (500, 400), (560, 400)))

    def drawn(p):
        return first(all_of(p, row(100, 300, 80), BLACK, "the horizontal line"),
                     all_of(p, column(90, 100, 280), BLACK, "the vertical line"),
                     all_of(p, column(330, 120, 200) + row(150, 330, 120), BLACK,
                            "the rectangle ended sideways"),
                     all_of(p, row(400, 480, 260) + column(480, 120, 260), BLACK,
                            "the rectangle ended downwards"),
                     all_of(p, column(150, 300, 450), BLACK, "the polygon's closing edge"),
                     all_of(p, [(x, y) for x in range(600, 611) for y in range(100, 311)], BLACK,
                            "the brush stroke"),
                     all_of(p, [(x, y) for x in range(700, 711) for y in range(100, 311)], 142,
                            "the eraser stroke"),
                     dashed_side(p, column(560, 320, 400), "the selection's right side"),
                     dashed_side(p, row(400, 560, 320), "the selection's top"))
    s.until(drawn, what="the shapes")

    s.drag(path((420, 420), (500, 470), (500, 510)))
    s.until(lambda p: first(dashed_side(p, row(420, 500, 510), "the new selection's bottom"),
                            dashed_side(p, column(420, 420, 510), "the new selection's left")),
            what="the selection ended downwards")


# --- the menus, by mouse and by Alt keys ----------------------------------------

@scenario
def menu_file_new(s):
    stroke(s)
    s.menu(0, 1)
    s.answer(ok=False)                                  # "Save?" - no
    s.until(lambda p: None if not p.where_not(WHITE) else "the area is not blank",
            what="the new picture")
    nothing_saved(s)


@scenario
def menu_file_open(s):
    picture = fixture(s, "stripes", stripes)
    s.menu(0, 2)
    s.enter_name("stripes")
    pic = s.until(lambda p: same_area(p, picture), what="the opened picture")
    check(pic(70, 300) == BLACK and pic(300, 45) == BLACK and pic(300, 520) == BLACK,
          "the frame around the picture is not drawn")


@scenario
def menu_file_save_as(s):
    rectangle(s, 200, 150, 400, 300)
    stroke(s)
    s.menu(0, 4)
    s.enter_name("shot1")
    pic = s.snapshot()
    until_saved(s, "shot1", pic)
    # Onto the same name: the program asks before it overwrites.
    stamp = os.stat(s.path("Pics", "shot1.pcx")).st_mtime_ns
    s.tool(FILL)
    s.click(300, 225)
    s.menu(0, 4)
    s.enter_name("shot1")
    s.answer(ok=False)
    s.wait_no_dialog()
    s.snapshot()
    check(os.stat(s.path("Pics", "shot1.pcx")).st_mtime_ns == stamp,
          "the file was overwritten after Cancel")
    s.menu(0, 4)
    s.enter_name("shot1")
    s.answer(ok=True)
    s.wait_no_dialog()
    until_saved(s, "shot1", s.snapshot())


@scenario
def menu_file_save(s):
    stroke(s)
    s.menu(0, 3)                                        # no name yet: asks for one
    s.enter_name("one")
    until_saved(s, "one", s.snapshot())
    rectangle(s, 200, 150, 400, 300)
    s.menu(0, 3)                                        # now under its name, no box
    pic = s.until(lambda p: None if p(200, 150) == BLACK else "no rectangle")
    until_saved(s, "one", pic)
    check(not s.dialog_up(), "a box is open after Save")


@scenario
def menu_file_exit(s):
    s.menu(0, 5)
    check(s.wait_exit() == 0, "the program did not end after File, Exit")
    nothing_saved(s)


def copied_block(p, at_x, at_y, source=None):
    """The block's rectangle 140..200 x 140..190, as source shows it (by
    default p itself), with its upper-left corner at (at_x, at_y)."""
    source = source or p
    for y in range(140, 191):
        for x in range(140, 201):
            got, want = p(at_x + x - 140, at_y + y - 140), source(x, y)
            if got != want:
                return "(%d, %d) is %d, the block's (%d, %d) is %d" % (
                    at_x + x - 140, at_y + y - 140, got, x, y, want)
    return None


def block_intact(p):
    if p(150, 150) != BLACK or p(170, 165) != 208 or p(190, 180) != BLACK:
        return "the block is not there"
    if p(140, 140) != WHITE or p(200, 190) != WHITE:
        return "the selection frame is still drawn"
    return None


def block_gone(p):
    if any(v != WHITE for x, y, v in p.pixels(140, 140, 200, 190)):
        return "the selection still holds something"
    return None


def paste_at(s, x, y, how="menu"):
    if how == "menu":
        s.menu(1, 3)
    else:
        s.key("ctrl+v")
    s.move(x - 10, y - 10)
    s.move(x, y)
    s.click(x, y)


@scenario
def menu_edit_copy_paste(s):
    block(s)
    select(s, 140, 140, 200, 190)
    s.menu(1, 2)                                        # Copy
    s.until(block_intact, what="the picture after Copy")
    paste_at(s, 500, 350)
    # The pointer holds the middle of the picture: 60 x 50 around (500, 350).
    s.until(lambda p: first(block_intact(p), copied_block(p, 470, 325)),
            what="the pasted block")


@scenario
def menu_edit_cut(s):
    before = block(s)
    select(s, 140, 140, 200, 190)
    s.menu(1, 1)                                        # Cut
    s.until(block_gone, what="the picture after Cut")
    paste_at(s, 500, 350)
    s.until(lambda p: first(block_gone(p), copied_block(p, 470, 325, before)),
            what="the cut block pasted")


@scenario
def menu_edit_undo_redo(s):
    s.drag(path((150, 150), (300, 200)))
    s.drag(path((150, 300), (300, 350)))
    s.menu(1, 4)                                        # Undo
    s.until(lambda p: on_polyline(p, [(150, 150), (300, 200)]), what="one undo step")
    s.menu(1, 4)
    s.until(lambda p: None if not p.where_not(WHITE) else "the first stroke is still there",
            what="two undo steps")
    s.menu(1, 5)                                        # Redo
    s.until(lambda p: on_polyline(p, [(150, 150), (300, 200)]), what="one redo step")


@scenario
def menu_edit_clear(s):
    stroke(s)
    s.colour(2, 1, button=2)                            # the back colour 142
    s.menu(1, 6)
    s.until(lambda p: None if not p.where_not(142) else "the area is not all 142",
            what="the cleared area")


@scenario
def menu_image_resize(s):
    rectangle(s, 200, 200, 210, 210)
    before = s.snapshot()
    select(s, 195, 195, 215, 215)
    s.menu(2, 1)
    s.enter_name("2", cursor=0)
    # Each pixel of the selection becomes a 2 x 2 block from its upper-left corner.
    expected = bytearray(before.area_bytes())
    for k in range(21):
        for l in range(21):
            for x in range(195 + 2 * k, 197 + 2 * k):
                for y in range(195 + 2 * l, 197 + 2 * l):
                    expected[(y - AREA[1]) * AREA_W + x - AREA[0]] = before(195 + k, 195 + l)
    s.until(lambda p: same_area(p, bytes(expected)), what="the picture scaled by 2")


@scenario
def menu_image_rotate(s):
    s.drag(path((180, 250), (220, 250), step=2))        # a flat pencil line
    select(s, 170, 210, 230, 290)
    s.menu(2, 2)
    s.enter_name("90", cursor=0)

    def upright(p):
        ink = p.where_not(WHITE)
        if len({y for x, y in ink}) < 35:
            return "the turned line is %d pixels high" % len({y for x, y in ink})
        for x, y in ink:
            if p(x, y) != BLACK or not (198 <= x <= 201 and 228 <= y <= 272):
                return "(%d, %d) is %d, off the upright line" % (x, y, p(x, y))
        return None
    s.until(upright, what="the line turned by 90 degrees")


@scenario
def menu_image_clip_in(s):
    colour = flood_area(s, 4, 0)
    select(s, 200, 150, 400, 300)
    s.menu(2, 3)
    s.until(lambda p: only(p, WHITE, (200, 150, 400, 300), background=colour),
            what="the selection cleared")


@scenario
def menu_image_clip_out(s):
    colour = flood_area(s, 4, 0)
    select(s, 200, 150, 400, 300)
    s.menu(2, 4)
    s.until(lambda p: only(p, colour, (200, 150, 400, 300), background=WHITE),
            what="the picture cropped to the selection")


@scenario
def menu_help_about(s):
    rectangle(s, 200, 150, 400, 300)
    before = s.snapshot()
    s.menu(3, 1)
    s.wait_dialog()
    s.click(*ABOUT_OK)
    s.wait_no_dialog()
    s.until(lambda p: same_area(p, before.area_bytes()), what="the screen after About")


@scenario
def alt_f_new(s):
    stroke(s)
    s.menu(0, 1, by_key="alt+f")
    s.answer(ok=False)
    s.until(lambda p: None if not p.where_not(WHITE) else "the area is not blank",
            what="New by Alt+F")


@scenario
def alt_e_undo(s):
    stroke(s)
    s.menu(1, 4, by_key="alt+e")
    s.until(lambda p: None if not p.where_not(WHITE) else "the stroke is still there",
            what="Undo by Alt+E")


@scenario
def alt_t_clip_in(s):
    colour = flood_area(s, 4, 0)
    select(s, 200, 150, 400, 300)
    s.menu(2, 3, by_key="alt+t")
    s.until(lambda p: only(p, WHITE, (200, 150, 400, 300), background=colour),
            what="Clip In by Alt+T")


@scenario
def alt_h_about(s):
    rectangle(s, 200, 150, 400, 300)
    before = s.snapshot()
    s.menu(3, 1, by_key="alt+h")
    s.wait_dialog()
    s.key("Return")                                     # Enter closes the About box
    s.wait_no_dialog()
    s.until(lambda p: same_area(p, before.area_bytes()), what="the screen after About")


# --- the shortcut keys ----------------------------------------------------------

@scenario
def key_ctrl_a_save_as(s):
    rectangle(s, 200, 150, 400, 300)
    s.key("ctrl+a")
    s.enter_name("ka")
    until_saved(s, "ka", s.snapshot())


@scenario
def key_ctrl_s_f2_save(s):
    stroke(s)
    s.key("ctrl+s")
    s.enter_name("ks")
    until_saved(s, "ks", s.snapshot())
    rectangle(s, 200, 150, 400, 300)
    s.key("F2")
    pic = s.until(lambda p: None if p(200, 150) == BLACK else "no rectangle")
    until_saved(s, "ks", pic)


@scenario
def key_ctrl_o_f3_open(s):
    first_picture = fixture(s, "fa", stripes)
    second_picture = fixture(s, "fb", squares)
    s.key("ctrl+o")
    s.enter_name("fa")
    s.until(lambda p: same_area(p, first_picture), what="the picture opened by Ctrl+O")
    s.key("F3")
    s.enter_name("fb")
    s.until(lambda p: same_area(p, second_picture), what="the picture opened by F3")


@scenario
def key_ctrl_c_v(s):
    block(s)
    select(s, 140, 140, 200, 190)
    s.key("ctrl+c")
    s.until(block_intact, what="the picture after Ctrl+C")
    paste_at(s, 500, 350, how="key")
    s.until(lambda p: first(block_intact(p), copied_block(p, 470, 325)),
            what="the block pasted by Ctrl+V")


@scenario
def key_ctrl_x(s):
    block(s)
    select(s, 140, 140, 200, 190)
    s.key("ctrl+x")
    s.until(block_gone, what="the picture after Ctrl+X")
    paste_at(s, 500, 350, how="key")
    s.until(lambda p: None if p(500, 350) == 208 and p(480, 335) == BLACK
            else "the cut block is not pasted", what="the cut block pasted")


@scenario
def key_ctrl_z_y(s):
    stroke(s)
    s.key("ctrl+z")
    s.until(lambda p: None if not p.where_not(WHITE) else "the stroke is still there",
            what="Ctrl+Z")
    s.key("ctrl+y")
    s.until(lambda p: None if p(500, 400) == BLACK else "the stroke did not come back",
            what="Ctrl+Y")


@scenario
def key_f1_about(s):
    rectangle(s, 200, 150, 400, 300)
    before = s.snapshot()
    s.key("F1")
    s.wait_dialog()
    s.click(*ABOUT_OK)
    s.wait_no_dialog()
    s.until(lambda p: same_area(p, before.area_bytes()), what="the screen after F1")


@scenario
def key_f9_snapshot(s):
    s.move(400, 300)
    pic = s.snapshot(key="F9")
    check(pic.image.size == (800, 600), "the snapshot is %dx%d" % pic.image.size)
    check(pic(400, 35) == GREY and pic(400, 45) == BLACK and pic(5, 400) == GREY,
          "the snapshot does not show the frame")
    check(not pic.where_not(WHITE), "the pointer, or something else, is in the F9 snapshot")
    rectangle(s, 200, 150, 400, 300)
    s.move(600, 400)
    pic = s.snapshot(key="F9")                          # replaces the first one
    check(pic(200, 150) == BLACK, "the second snapshot does not show the rectangle")
    check(s.pictures() == ["Snap.pcx"], "Pics holds %s" % s.pictures())


@scenario
def key_f10_snapshot_with_pointer(s):
    s.move(400, 300)
    pic = s.snapshot(key="F10")
    # The arrow's tip at the pointer, its black left edge, its white inside.
    black = [(400, 300 + i) for i in range(15)]
    check(all(pic.rgb(pic(*q)) == (0, 0, 0) for q in black),
          "no pointer outline in the F10 snapshot")
    check(pic.rgb(pic(401, 303)) == (255, 255, 255), "no white inside the pointer")
    check(len(pic.where_not(WHITE)) < 11 * 18, "more than the pointer differs")
    check(not s.snapshot(key="F9").where_not(WHITE), "the pointer is in the F9 snapshot")


# --- leaving the program ----------------------------------------------------------

def leave(s, how):
    if how == "button":
        s.click(*EXIT_BUTTON, settle=0.02)
    elif how == "alt_x":
        s.key("alt+x", settle=0.02)
    elif how == "file_menu":
        s.menu(0, 5)
    elif how == "close":
        s.close_window()


def exit_clean(how):
    def run(s):
        leave(s, how)
        check(s.wait_exit() == 0, "the program did not end with status 0")
        nothing_saved(s)
    return run


def exit_unsaved(how, ok):
    def run(s):
        rectangle(s, 200, 150, 400, 300)
        pic = s.snapshot()
        leave(s, how)
        s.answer(ok)
        if ok:
            s.enter_name("bye")
        check(s.wait_exit() == 0, "the program did not end with status 0")
        if ok:
            problem = holds(s, "bye", pic)
            check(problem is None, "the picture saved on leaving: %s" % problem)
        else:
            nothing_saved(s)
    return run


for _how in ("button", "alt_x", "file_menu", "close"):
    SCENARIOS["exit_%s_saved" % _how] = exit_clean(_how)
    SCENARIOS["exit_%s_unsaved_ok" % _how] = exit_unsaved(_how, True)
    SCENARIOS["exit_%s_unsaved_cancel" % _how] = exit_unsaved(_how, False)


@scenario
def exit_save_abandoned_goes_back(s):
    """OK to the save question, then Esc in the name box: the program goes on."""
    rectangle(s, 200, 150, 400, 300)
    pic = s.snapshot()
    leave(s, "alt_x")
    s.answer(True)
    esc_goes_back(s, s.wait_text_box, pic)
    nothing_saved(s)


def esc_goes_back(s, box_up, pic):
    """Esc in the box box_up() waits for: the box goes, the program runs on, the picture is pic."""
    box_up()
    s.key("Escape")
    s.wait_no_dialog()
    check(s.running(), "Esc ended the program")
    check(s.snapshot().area_bytes() == pic.area_bytes(), "the picture changed")


def saved_rectangle(s, name, between=lambda: None):
    """A rectangle drawn and saved as name, between() run before the save; its snapshot."""
    rectangle(s, 200, 150, 400, 300)
    pic = s.snapshot()
    between()
    s.key("ctrl+a")
    s.enter_name(name)
    until_saved(s, name, pic)
    return pic


def has_recovery_copy(s):
    return any(f.startswith("Recover") and f.endswith(".pcx") for f in s.files())


def esc_at_the_question_goes_back(command):
    """Esc at "File not saved, Save now?" is no answer: the command stops, the
    picture and its recovery copy stay, and leaving asks again."""
    def run(s):
        rectangle(s, 200, 150, 400, 300)
        pic = s.snapshot()
        command(s)
        esc_goes_back(s, s.wait_question, pic)
        check(has_recovery_copy(s), "the recovery copy went: %s" % s.files())
        leave(s, "alt_x")
        s.answer(False)
        check(s.wait_exit() == 0, "the program did not end after Cancel")
        nothing_saved(s)
    return run


SCENARIOS["esc_at_the_question_exit"] = esc_at_the_question_goes_back(lambda s: leave(s, "alt_x"))
SCENARIOS["esc_at_the_question_new"] = esc_at_the_question_goes_back(lambda s: s.menu(0, 1))
SCENARIOS["esc_at_the_question_open"] = esc_at_the_question_goes_back(lambda s: s.key("ctrl+o"))


@scenario
def start_where_nothing_is_kept(s):
    """Started where Pics/ cannot be made (a file of that name), the window says
    so before a line is drawn; OK works in the desktop entry's folder."""
    s.key("alt+x", settle=0.02)
    check(s.wait_exit() == 0, "the first run did not end")

    def pics_a_file(folder):
        shutil.rmtree(os.path.join(folder, "Pics"))
        with open(os.path.join(folder, "Pics"), "w") as f:
            f.write("not a folder")
    s.restart(pics_a_file)
    s.wait_question()
    g = s.grab()
    check(g.count((0, 0, 0), 236, 262, 560, 326) > 400, "no message in the box")
    if os.environ.get("PCXPAINT_E2E_LOOK"):
        s.screenshot(os.environ["PCXPAINT_E2E_LOOK"])
    s.answer(True)
    s.work_in(s.desktop_folder())
    s._wait_for_main_loop()
    saved_rectangle(s, "kept")


@scenario
def pics_removed_while_running(s):
    """Pics/ removed under the program: the Save makes it again."""
    saved_rectangle(s, "back", lambda: shutil.rmtree(s.path("Pics")))


@scenario
def folder_removed_while_running(s):
    """The working folder removed under the program: the next change says so and
    keeps its recovery copy in the desktop entry's folder, where Save then writes."""
    rectangle(s, 200, 150, 400, 300)
    s.snapshot()
    s.key("ctrl+a")
    s.enter_name("one")
    s.wait_no_dialog()
    shutil.rmtree(s.dir)
    rectangle(s, 300, 200, 500, 350)
    s.work_in(s.desktop_folder())
    pic = s.snapshot()
    check(has_recovery_copy(s), "no recovery copy in the desktop folder: %s" % s.files())
    s.key("ctrl+s")
    until_saved(s, "one", pic)


@scenario
def exit_asks_after_undo_by_key(s):
    """Saved, then Ctrl+Z: the picture differs from its file, so Alt+X asks."""
    saved_rectangle(s, "kept")
    s.key("ctrl+z")
    s.until(lambda p: None if p(200, 150) == WHITE else "the rectangle stayed", what="the undo")
    leave(s, "alt_x")
    s.answer(False)
    check(s.wait_exit() == 0, "the program did not end with status 0")


# --- speed ------------------------------------------------------------------------

@scenario
def quick_clicks_swatches(s):
    spots = [(150 + 40 * i, 200 + 20 * i) for i in range(8)]
    swatches = [(3, 0), (5, 1), (13, 0), (7, 1), (0, 1), (10, 0), (2, 1), (0, 0)]
    steps = []
    for (column, row), spot in zip(swatches, spots):
        steps += [("move", *swatch_at(column, row)), ("click", 1), ("move", *spot), ("click", 1)]
    s.burst(*steps)

    def dots(p):
        for (column, row), (x, y) in zip(swatches, spots):
            want = COLOR_DRAW[2 * column + row]
            if p(x, y) != want:
                return "the dot at (%d, %d) is %d, not %d" % (x, y, p(x, y), want)
        return None
    s.until(dots, what="one dot in each chosen colour")


@scenario
def quick_clicks_tools(s):
    s.burst(("move", *swatch_at(4, 0)), ("click", 1),           # fore 64
            ("move", *tool_at(FILL)), ("click", 1),
            ("move", 600, 450), ("click", 1),                   # the whole area 64
            ("move", *swatch_at(6, 0)), ("click", 1),           # fore 4
            ("move", *tool_at(BRUSH)), ("click", 1),
            ("move", 200, 200), ("click", 1),                   # an 11 x 11 square of 4
            ("move", *swatch_at(2, 1)), ("click", 3),           # back 142
            ("move", *tool_at(ERASER)), ("click", 1),
            ("move", 300, 200), ("click", 1),                   # an 11 x 11 square of 142
            ("move", *tool_at(PENCIL)), ("click", 1),
            ("move", 400, 400), ("click", 1))                   # one dot of 4

    def effects(p):
        for x, y, v in p.pixels(*AREA):
            want = 4 if (200 <= x <= 210 and 200 <= y <= 210) or (x, y) == (400, 400) \
                else 142 if 300 <= x <= 310 and 200 <= y <= 210 else 64
            if v != want:
                return "(%d, %d) is %d, not %d" % (x, y, v, want)
        if p(*FORE_SHOWN) != 4 or p(*BACK_SHOWN) != 142:
            return "the colours shown are %d and %d" % (p(*FORE_SHOWN), p(*BACK_SHOWN))
        return None
    s.until(effects, what="every quick click's effect")


# --- the whole program and the window -----------------------------------------------

@scenario
def whole_program(s):
    block(s)
    s.tool(ELLIPSE)
    s.drag(rubber(400, 250, 600, 400))
    s.tool(PENCIL)
    s.drag(path((100, 450), (700, 480)))
    drawn = s.snapshot()
    s.menu(0, 4)
    s.enter_name("whole")
    until_saved(s, "whole", drawn)
    s.menu(0, 1)                                        # saved, so no question
    s.until(lambda p: None if not p.where_not(WHITE) else "the area is not blank",
            what="the new picture")
    check(not s.dialog_up(), "New asked although the picture was saved")
    s.menu(0, 2)                                        # nobody drew on it: no question
    s.enter_name("whole")
    s.until(lambda p: same_area(p, drawn.area_bytes()), what="the picture opened again")

    select(s, 140, 140, 200, 190)
    s.menu(1, 1)                                        # Cut
    s.until(block_gone, what="the picture after Cut")
    paste_at(s, 300, 300)
    s.until(lambda p: first(block_gone(p),
                            None if p(300, 300) == 208 and p(280, 285) == BLACK
                            else "the block is not pasted at (300, 300)"),
            what="the pasted block")
    s.menu(1, 4)                                        # Undo takes the paste back
    after_undo = s.until(lambda p: first(block_gone(p),
                                         None if p(300, 300) == WHITE else "the paste stayed"),
                         what="the paste undone")

    s.key("alt+x", settle=0.02)
    s.answer(ok=True)                                   # saved under its name, no box
    check(s.wait_exit() == 0, "the program did not end with status 0")
    problem = holds(s, "whole", after_undo)
    check(problem is None, "the last picture saved on leaving: %s" % problem)


@scenario
def window(s):
    check((s.ww, s.wh) == (800 * s.scale, 600 * s.scale),
          "the window is %dx%d" % (s.ww, s.wh))
    s.move(740, 590)                                    # the pointer out of the way
    pic = snapshot_off_the_area(s)
    g = s.grab()
    rgb = pic.rgb
    for (x, y), index, what in [((400, 35), GREY, "the menu bar"), ((5, 400), GREY, "the tool bar"),
                                ((400, 45), BLACK, "the line under the menu bar"),
                                ((70, 300), BLACK, "the drawing area's left edge"),
                                ((400, 300), WHITE, "the drawing area"),
                                ((400, 550), GREY, "the palette band"),
                                ((559, 590), BLACK, "a status line separator"),
                                (FORE_SHOWN, BLACK, "the fore colour"),
                                (BACK_SHOWN, WHITE, "the back colour")]:
        check(g(x, y) == rgb(index), "%s at (%d, %d) shows %s, not %s" % (
            what, x, y, g(x, y), rgb(index)))
    for i in range(28):
        x, y = swatch_at(i // 2, i % 2)
        check(g(x, y) == rgb(COLOR_DRAW[i]), "swatch %d shows %s, not %s" % (
            i, g(x, y), rgb(COLOR_DRAW[i])))
    # Every pixel of the window is the snapshot's colour, but for the pointer.
    expected = pic.image.convert("RGB")
    pointer = (740, 590, 752, 600)

    def same(g):
        shown = g.image.crop((s.ox, s.oy, s.ox + 800 * s.scale, s.oy + 600 * s.scale))
        if s.scale > 1:
            shown = shown.resize((800, 600), Image.NEAREST)
        shown.paste(expected.crop(pointer), pointer[:2])
        box = ImageChops.difference(shown, expected).getbbox()
        if box is None:
            return None
        return "the window shows %s at (%d, %d), the screen holds %s" % (
            shown.getpixel(box[:2]), box[0], box[1], expected.getpixel(box[:2]))
    s.until_grab(same, what="the window to show the screen")
    # Closing the window asks to save the unsaved picture.
    stroke(s)
    s.close_window()
    s.answer(ok=False)
    check(s.wait_exit() == 0, "closing the window did not end the program with status 0")
    nothing_saved(s)


# --- the window on the desktop ------------------------------------------------

def title(s):
    return s.xdo("getwindowname", s.window).strip()


def until_title(s, want, timeout=PATIENCE):
    end = time.time() + timeout
    while title(s) != want:
        if time.time() > end:
            raise Failure("the title is %r, not %r" % (title(s), want))
        time.sleep(0.05)


@scenario
def window_title(s):
    until_title(s, "pcxpaint")
    stroke(s)
    until_title(s, "*pcxpaint")
    s.key("ctrl+a")                                     # Save as
    s.enter_name("house")
    until_title(s, "house.pcx - pcxpaint")
    stroke(s, y=300)
    until_title(s, "*house.pcx - pcxpaint")
    s.key("F2")
    until_title(s, "house.pcx - pcxpaint")


def resize(s, w, h):
    s.xdo("windowsize", s.window, str(w), str(h))
    s.until_grab(lambda g: None if g.image.size == (w, h) else "the window is %dx%d" % g.image.size,
                 what="the window at %dx%d" % (w, h))


def snapshot_off_the_area(s):
    """A snapshot once the pointer's move off the drawing area was seen: the
    position field is cleared then, so the screen stays as snapshotted."""
    field = tuple(LAYOUT["position_field"])
    return s.until(lambda p: None if not p.where(BLACK, field) else "the position is shown",
                   what="the pointer off the drawing area")


def shown_at(x, y, place):
    """The window pixel of a screen pixel, the view at place (x, y, w, h)."""
    px, py, pw, ph = place
    return px + (2 * x + 1) * pw // 1600, py + (2 * y + 1) * ph // 1200


def screen_at(wx, wy, place):
    px, py, pw, ph = place
    return (2 * (wx - px) + 1) * 800 // (2 * pw), (2 * (wy - py) + 1) * 600 // (2 * ph)


@scenario
def window_shrunk(s):
    place = (0, 0, 600, 450)
    resize(s, 600, 450)
    s.xdo("mousemove", "--window", s.window, *map(str, shown_at(740, 590, place)))
    pic = snapshot_off_the_area(s)
    # The whole screen, each window pixel the average of the screen pixels it
    # shows, but for the pointer.
    # (Three times larger, then every 4 x 4 block averaged: the exact area average.)
    expected = pic.image.convert("RGB").resize((2400, 1800), Image.NEAREST).reduce(4)

    def whole(g):
        diff = ImageChops.difference(g.image, expected)
        diff.paste((0, 0, 0), (550, 437, 600, 450))
        worst = max(hi for _, hi in diff.getextrema())
        return None if worst <= 3 else "the window differs from the screen by %d" % worst
    s.until_grab(whole, what="the whole screen in 600x450")

    def click_at_window(wx, wy, button=1):
        s.xdo("mousemove", "--window", s.window, str(wx), str(wy))
        time.sleep(0.05)
        s.xdo("click", str(button))
        time.sleep(0.15)
    # A click on a swatch picks that swatch.
    for column, row in ((5, 1), (12, 0)):
        click_at_window(*shown_at(*swatch_at(column, row), place))
        want = COLOR_DRAW[2 * column + row]
        s.until(lambda p: None if p(*FORE_SHOWN) == want else "the fore colour is %d" % p(*FORE_SHOWN),
                what="swatch (%d, %d) picked" % (column, row))
    click_at_window(*shown_at(*swatch_at(0, 0), place))
    # The pencil marks the screen pixel the window pixel maps back to.
    click_at_window(*shown_at(*tool_at(PENCIL), place))
    wx, wy = 301, 200
    click_at_window(wx, wy)
    x, y = screen_at(wx, wy, place)
    s.until(lambda p: None if p.where(BLACK) == [(x, y)] else "black at %s" % p.where(BLACK)[:5],
            what="the pencil's point at (%d, %d)" % (x, y))
    # Enlarged again to a whole factor: the screen as it is, black bars beside it.
    resize(s, 900, 600)                                  # inside the display, so it is all grabbed
    g = s.grab()
    check(g.image.getpixel((20, 300)) == (0, 0, 0), "no black bar at the left")
    ox, oy = 50, 0
    check(g.image.getpixel((ox + x, oy + y)) == (0, 0, 0), "the point is not at scale 1")
    check(g.image.getpixel((ox + 400, oy + 35)) == pic.rgb(GREY), "the menu bar is not in place")
    # Between whole factors (5/4): each window pixel the area average of the
    # screen enlarged by 2 that it covers, which is the average of the same
    # screen pixels as when enlarged by 5 and every 4 x 4 block averaged.
    s.xdo("windowmove", s.window, "0", "0")             # all of it inside the display
    resize(s, 1000, 750)
    place = (0, 0, 1000, 750)
    pointer = shown_at(740, 590, place)
    s.xdo("mousemove", "--window", s.window, *map(str, pointer))
    pic = snapshot_off_the_area(s)
    expected = pic.image.convert("RGB").resize((4000, 3000), Image.NEAREST).reduce(4)

    def filled(g):
        diff = ImageChops.difference(g.image, expected)
        diff.paste((0, 0, 0), (pointer[0] - 2, pointer[1] - 2, pointer[0] + 20, pointer[1] + 28))
        worst = max(hi for _, hi in diff.getextrema())
        return None if worst <= 3 else "the window differs from the averaged screen by %d" % worst
    s.until_grab(filled, what="the screen filling 1000x750")
    s._geometry()                                        # for the runner's way out


@scenario
def window_drop(s):
    from xdnd import drop_file
    block(s)
    drawn = s.snapshot()
    s.key("ctrl+a")
    s.enter_name("house")
    until_saved(s, "house", drawn)
    outside = s.dir + " elsewhere"                       # beside the run directory
    os.makedirs(outside, exist_ok=True)
    try:
        far = os.path.join(outside, "a picture.pcx")
        with open(s.path("Pics", "house.pcx"), "rb") as f, open(far, "wb") as g:
            g.write(f.read())
        centre = (s.wx + s.ww // 2, s.wy + s.wh // 2)
        drop_file(s.env["DISPLAY"], s.window, far, *centre)   # saved: no question
        s.until(lambda p: same_area(p, drawn.area_bytes()), what="the dropped picture")
        until_title(s, "pcxpaint")                       # a file from elsewhere keeps no name
        stroke(s)
        until_title(s, "*pcxpaint")
        drop_file(s.env["DISPLAY"], s.window, s.path("Pics", "house.pcx"), *centre)
        s.wait_question()                                # unsaved: the question comes first
        s.answer(ok=False)
        s.until(lambda p: same_area(p, drawn.area_bytes()), what="the picture of Pics dropped")
        until_title(s, "house.pcx - pcxpaint")
    finally:
        shutil.rmtree(outside, ignore_errors=True)
