// The clip tool: a rubber-band rectangle that becomes the selection, marked by
// a black dashed frame drawn into the picture. The frame goes again with the
// undo step that ends the selection.
#include "canvas/funhnd.h"
#include "shell/graphics.h"
#include "toolbar/colorhnd.h"
#include "tools/function.h"

// The box spanned by two corners, in order.
static void Corners(int x, int y, int xx, int yy, int& x1, int& x2, int& y1, int& y2) {
  x1 = x < xx ? x : xx;
  x2 = x < xx ? xx : x;
  y1 = y < yy ? y : yy;
  y2 = y < yy ? yy : y;
}

// Dragging beyond the drawing area still selects only inside it.
static void CutToArea(int& x1, int& x2, int& y1, int& y2) {
  if (x1 < 71) x1 = 71;
  if (y1 < 46) y1 = 46;
  if (x2 > 796) x2 = 796;
  if (y2 > 519) y2 = 519;
}

static void DashedFrame(int x1, int x2, int y1, int y2) {
  fg_move(x1, y1);
  fg_dash(x1, y2, 0x2222);
  fg_dash(x2, y2, 0x2222);
  fg_dash(x2, y1, 0x2222);
  fg_dash(x1, y1, 0x2222);
}

void DrawClip(int x, int y) {
  int ox = x, oy = y, nx, ny, z = 1, x1, x2, y1, y2;
  // The frame is black whatever the fore colour, so the rubber band is the
  // back colour's exclusive-or.
  int CurColor = 0;
  int BkColor = ColorHnd.GetBackColor();
  int Color = CurColor ^ BkColor;
  fg_setcolor(Color);
  fg_mousevis(0);
  // The rubber band starts as the press pixel, so that the first erase and
  // the last one take off only what was drawn: the frame's dashes do not
  // cover the corners, and a toggled press pixel would stay in the picture.
  fg_boxx(x, x, y, y);
  while (z == 1) {
    fg_mousepos(&nx, &ny, &z);
    if (nx == ox || ny == oy) continue;
    Corners(x, y, ox, oy, x1, x2, y1, y2);
    fg_boxx(x1, x2, y1, y2);
    Corners(x, y, nx, ny, x1, x2, y1, y2);
    fg_boxx(x1, x2, y1, y2);
    ox = nx;
    oy = ny;
  }
  fg_setcolor(Color);
  Corners(x, y, ox, oy, x1, x2, y1, y2);
  fg_boxx(x1, x2, y1, y2);
  CutToArea(x1, x2, y1, y2);
  fg_setcolor(CurColor);
  DashedFrame(x1, x2, y1, y2);
  Clp.Enable(x1, y1);
  Clp.Add(x2, y2);
  fg_mousevis(1);
}
