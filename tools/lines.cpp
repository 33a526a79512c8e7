// The straight-line and rectangle tools, the rubber-band line and the rule
// that gives a segment its thickness.
#include <cstdlib>

#include "shell/graphics.h"
#include "shell/guards.h"
#include "toolbar/colorhnd.h"
#include "toolbar/thick.h"
#include "tools/function.h"
#include "tools/rubberband.h"

namespace {

void SolidCopy(int x1, int y1, int x2, int y2, int sx, int sy) {
  fg_move(x1 + sx, y1 + sy);
  fg_draw(x2 + sx, y2 + sy);
}

// The exclusive-or outline of the box spanned by two corners in any order.
void XorBox(int ax, int ay, int bx, int by) {
  int x1, x2, y1, y2;
  Corners(ax, ay, bx, by, x1, x2, y1, y2);
  fg_boxx(x1, x2, y1, y2);
}

void DashedBox(int x1, int x2, int y1, int y2) {
  fg_move(x1, y1);
  fg_dash(x1, y2, DashedLineMask);
  fg_dash(x2, y2, DashedLineMask);
  fg_dash(x2, y1, DashedLineMask);
  fg_dash(x1, y1, DashedLineMask);
}

// Grown and shrunk by g on every side.
void BoxPair(int x1, int x2, int y1, int y2, int g) {
  fg_box(x1 - g, x2 + g, y1 - g, y2 + g);
  fg_box(x1 + g, x2 - g, y1 + g, y2 - g);
}

void ThickBox(int x1, int x2, int y1, int y2, int St) {
  if (St == 0)
    DashedBox(x1, x2, y1, y2);
  else
    fg_box(x1, x2, y1, y2);
  if (St == 2 || St == 3) BoxPair(x1, x2, y1, y2, 1);
  if (St == 3) BoxPair(x1, x2, y1, y2, 2);
}

}  // namespace

void Swap(int* a, int* b) {
  int t = *a;
  *a = *b;
  *b = t;
}

void Corners(int x, int y, int xx, int yy, int& x1, int& x2, int& y1, int& y2) {
  x1 = x;
  x2 = xx;
  y1 = y;
  y2 = yy;
  if (x1 > x2) Swap(&x1, &x2);
  if (y1 > y2) Swap(&y1, &y2);
}

void XorLine(int x1, int y1, int x2, int y2) {
  fg_move(x1, y1);
  fg_drawx(x2, y2);
}

// Styles 2 and 3 add copies shifted across the segment: in x for a steep
// one, in y otherwise (a diagonal counts as flat). Dashed lines stay thin.
void DrThickLine(int x1, int y1, int x2, int y2, int St) {
  fg_move(x1, y1);
  if (St == 0)
    fg_dash(x2, y2, DashedLineMask);
  else
    fg_draw(x2, y2);
  if (St != 2 && St != 3) return;
  bool steep = abs(y1 - y2) > abs(x1 - x2);
  for (int shift = 1; shift <= St - 1; shift++) {
    int sx = steep ? shift : 0, sy = steep ? 0 : shift;
    SolidCopy(x1, y1, x2, y2, -sx, -sy);
    SolidCopy(x1, y1, x2, y2, sx, sy);
  }
}

void DrLine(int _x, int _y, int* ox, int* oy) {
  *ox = _x;
  *oy = _y;
  int CurColor = ColorHnd.GetForeColor();
  int BkColor = ColorHnd.GetBackColor();
  fg_setcolor(CurColor ^ BkColor);
  // The preview starts as the single pixel under the press, so that the
  // first erase below and the caller's final erase take off only what was
  // drawn; otherwise the press pixel would be left toggled.
  XorLine(_x, _y, _x, _y);
  FollowDrag(*ox, *oy, [&](int x, int y) { XorLine(_x, _y, x, y); });
}

void DrawLine(int x, int y) {
  int CurColor = ColorHnd.GetForeColor();
  int ox, oy;
  PointerHidden hidden;
  DrLine(x, y, &ox, &oy);
  int BkColor = ColorHnd.GetBackColor();
  fg_setcolor(CurColor ^ BkColor);
  XorLine(x, y, ox, oy);
  fg_setcolor(CurColor);
  DrThickLine(x, y, ox, oy, LineStyle.GetStyle());
}

// The rectangle tool and the clip tool share this rubber band.
void DrBox(int x, int y, int Color, int* ox, int* oy) {
  *ox = x;
  *oy = y;
  fg_setcolor(Color);
  // The preview starts as the press pixel, as for lines: a toggled press
  // pixel would otherwise stay where the outline does not cover it (the
  // dashes of a dashed rectangle or of the selection frame).
  XorBox(x, y, x, y);
  FollowDrag(*ox, *oy, [&](int nx, int ny) { XorBox(x, y, nx, ny); });
}

void DrawRect(int x, int y) {
  int CurColor = ColorHnd.GetForeColor();
  int BkColor = ColorHnd.GetBackColor();
  int ox, oy;
  PointerHidden hidden;
  DrBox(x, y, CurColor ^ BkColor, &ox, &oy);
  int x1, x2, y1, y2;
  Corners(x, y, ox, oy, x1, x2, y1, y2);
  fg_boxx(x1, x2, y1, y2);
  fg_setcolor(CurColor);
  ThickBox(x1, x2, y1, y2, LineStyle.GetStyle());
}
