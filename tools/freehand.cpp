// The freehand tools: pencil, eraser, brush, spray and colour pick.
#include <cstdlib>

#include "canvas/click.h"
#include "kit/console.h"
#include "shell/geometry.h"
#include "shell/graphics.h"
#include "shell/guards.h"
#include "toolbar/brush.h"
#include "toolbar/colorhnd.h"
#include "tools/function.h"
#include "tools/rubberband.h"
#include "tools/stroke.h"

namespace {

constexpr int Side = 10;  // a square of 11 x 11 pixels: x..x+10, y..y+10

// More than one pixel away in some direction: a point would leave a gap.
bool Jump(int ox, int oy, int x, int y) { return abs(ox - x) > 1 || abs(oy - y) > 1; }

void Line(int x1, int y1, int x2, int y2) {
  fg_move(x1, y1);
  fg_draw(x2, y2);
}

// The eraser and the square brush paint a square this way: its outline,
// then its rows but the last (which the outline already has).
void PaintSquare(int x, int y) {
  fg_box(x, x + Side, y, y + Side);
  for (int k = 0; k < Side; k++) Line(x, y + k, x + Side, y + k);
}

// The black outline that shows where the square is; painted over again
// when the square moves on or the drag ends.
void Marker(int x, int y, int color) {
  fg_setcolor(0);
  fg_box(x, x + Side, y, y + Side);
  fg_setcolor(color);
}

// One brush print at (x, y) in the kit's colour: the square, or the stroke
// falling to the right or to the left.
void BrushPrint(int St, int x, int y) {
  if (St == 0)
    PaintSquare(x, y);
  else if (St == 1)
    Line(x, y, x + Side, y + Side);
  else if (St == 2)
    Line(x, y, x - Side, y + Side);
}

}  // namespace

// Every drag loop below starts with the button down: the dispatcher calls a
// tool on a press.

void DrawPencil(int x, int y) {
  int CurColor = ColorHnd.GetForeColor();
  fg_setcolor(CurColor);
  int ox = x, oy = y, z;
  PointerHidden hidden;
  do {
    // Fast movement is bridged by a line so the stroke stays connected.
    if (Jump(ox, oy, x, y))
      Line(ox, oy, x, y);
    else
      fg_point(x, y);
    ox = x;
    oy = y;
    fg_mousepos(&x, &y, &z);
    ShowDragPosition(x, y);
  } while (z != 0);
}

// The squares along the way from one poll to the next are all erased, and
// the last one whole at the release, marker and all.
void DrawEraser(int x, int y) {
  int BkColor = ColorHnd.GetBackColor();
  PointerHidden hidden;
  fg_setcolor(BkColor);
  fg_box(x, x + Side, y, y + Side);
  fg_rect(x, x + Side, y, y + Side);
  int ox = x, oy = y, z = 1;
  while (z == 1) {
    fg_mousepos(&x, &y, &z);
    if (x == ox && y == oy) continue;
    ShowDragPosition(x, y);
    StampAlong(ox, oy, x, y, PaintSquare);
    Marker(x, y, BkColor);
    ox = x;
    oy = y;
  }
  PaintSquare(ox, oy);
}

// The brush is printed at every point on the way from one poll to the next.
void DrawBrush(int x, int y) {
  int CurColor = ColorHnd.GetForeColor();
  fg_setcolor(CurColor);
  int ox = x, oy = y, z;
  PointerHidden hidden;
  int St = PBStyle.GetStyle();
  do {
    StampAlong(ox, oy, x, y, [St](int px, int py) { BrushPrint(St, px, py); });
    if (St == 0) Marker(x, y, CurColor);
    ox = x;
    oy = y;
    fg_mousepos(&x, &y, &z);
    ShowDragPosition(x, y);
  } while (z != 0);
  if (St == 0) fg_box(ox, ox + Side, oy, oy + Side);  // takes the marker off
}

void DrawSprayPaint(int x, int y) {
  ColourKept colour;
  fg_setcolor(ColorHnd.GetForeColor());
  PointerHidden hidden;
  seed_random(static_cast<unsigned>(seconds_now()));  // the time, as a recording replays it
  int z;
  do {
    Spray(x, y);
    fg_mousepos(&x, &y, &z);
    ShowDragPosition(x, y);
  } while (z != 0);
}

// A random walk of ten dots; both coordinates step the same way, so a burst
// spreads along the falling diagonal.
void Spray(int x, int y) {
  for (int i = 0; i < 10; i++) {
    int sgn = next_random();
    if (sgn % 2 != 0) {
      x -= next_random() % 4;
      y -= next_random() % 4;
    } else {
      x += next_random() % 4;
      y += next_random() % 4;
    }
    fg_point(x, y);
  }
}

void DrawGetColor(int x, int y) {
  int z;
  __gz.Get(z);
  int c;
  {
    PointerHidden hidden;
    c = fg_getpixel(x, y);
  }
  if (c == -1) return;
  // The palette draws its indicator outside the drawing area.
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  if (z == 1)
    ColorHnd.SetForeColor(c);
  else if (z == 2)
    ColorHnd.SetBackColor(c);
}
