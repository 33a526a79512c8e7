// The polygon tool: a chain of rubber-band edges from the press, one per
// left drag, closed and ended by a right click. It keeps control until then.
#include "shell/graphics.h"
#include "toolbar/colorhnd.h"
#include "toolbar/thick.h"
#include "tools/function.h"

void DrawPoly(int x, int y) {
  int CurColor = ColorHnd.GetForeColor();
  int BkColor = ColorHnd.GetBackColor();
  int Color = CurColor ^ BkColor;
  fg_mousevis(0);
  int startx = x, endx = x, sx = x, ox = x;
  int starty = y, endy = y, sy = y, oy = y;
  int St, z = 1;  // the dispatcher calls it on a left press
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
      if (!NotDrawn) {
        fg_move(sx, sy);
        fg_drawx(ox, oy);
      }
      fg_mousepos(&x, &y, &z);
      if (x != ox && y != oy) {
        fg_move(sx, sy);
        fg_drawx(ox, oy);
        fg_move(sx, sy);
        fg_drawx(x, y);
        ox = x;
        oy = y;
      }
      NotDrawn = 1;
    }
    if (NotDrawn) {
      fg_move(sx, sy);
      fg_drawx(ox, oy);
      CurColor = ColorHnd.GetForeColor();
      fg_setcolor(CurColor);
      St = LineStyle.GetStyle();
      DrThickLine(sx, sy, ox, oy, St);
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
        St = LineStyle.GetStyle();
        DrThickLine(endx, endy, startx, starty, St);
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
