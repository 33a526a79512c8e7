// The polygon tool: a chain of rubber-band edges from the press, one per
// left drag, closed and ended by a right click. It keeps control until then.
#include "shell/graphics.h"
#include "toolbar/colorhnd.h"
#include "toolbar/thick.h"
#include "tools/function.h"

static void XorSegment(int x1, int y1, int x2, int y2) {
  fg_move(x1, y1);
  fg_drawx(x2, y2);
}

// An edge in the kit's colour, in the style chosen now.
static void Edge(int x1, int y1, int x2, int y2) {
  int St = LineStyle.GetStyle();
  DrThickLine(x1, y1, x2, y2, St);
}

void DrawPoly(int x, int y) {
  int CurColor = ColorHnd.GetForeColor();
  int BkColor = ColorHnd.GetBackColor();
  int Color = CurColor ^ BkColor;
  fg_mousevis(0);
  int startx = x, endx = x, sx = x, ox = x;
  int starty = y, endy = y, sy = y, oy = y;
  int z = 1;  // the dispatcher calls it on a left press
  unsigned char done = 0, MouseVisible = 0, NotDrawn = 0;
  while (!done) {
    fg_setcolor(Color);
    while (z == 1) {
      if (MouseVisible) {
        fg_mousevis(0);
        MouseVisible = 0;
      }
      // A new edge's preview starts as its vertex pixel, so that the first
      // erase and the last one take off only what was drawn; dashed edges
      // do not cover their vertices.
      if (!NotDrawn) XorSegment(sx, sy, ox, oy);
      fg_mousepos(&x, &y, &z);
      if (x != ox && y != oy) {
        XorSegment(sx, sy, ox, oy);
        XorSegment(sx, sy, x, y);
        ox = x;
        oy = y;
      }
      NotDrawn = 1;
    }
    if (NotDrawn) {
      XorSegment(sx, sy, ox, oy);
      CurColor = ColorHnd.GetForeColor();
      fg_setcolor(CurColor);
      Edge(sx, sy, ox, oy);
      sx = endx = ox;
      sy = endy = oy;
      NotDrawn = 0;
    }
    if (z == 2) {
      // A last vertex in line with the first, in x or in y, leaves the
      // chain open.
      if (endy != starty && endx != startx) {
        fg_setcolor(CurColor);
        fg_mousevis(0);
        Edge(endx, endy, startx, starty);
        fg_mousevis(1);
      }
      done = 1;
    }
    if (!MouseVisible) {
      MouseVisible = 1;
      fg_mousevis(1);
    }
    fg_mousepos(&x, &y, &z);
  }
  fg_mousevis(1);
}
