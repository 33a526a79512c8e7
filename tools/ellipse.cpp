// The ellipse tool and the midpoint ellipse it draws with.
#include <cstdlib>

#include "shell/graphics.h"
#include "shell/guards.h"
#include "toolbar/colorhnd.h"
#include "tools/function.h"
#include "tools/rubberband.h"

namespace {

void Plot(int x, int y, int c) {
  if (c == 0)
    fg_pointx(x, y);
  else
    fg_point(x, y);
}

void PlotAll(float x, float y, float cx, float cy, int c) {
  EllipsePoints(static_cast<int>(x), static_cast<int>(y), static_cast<int>(cx),
                static_cast<int>(cy), c);
}

}  // namespace

void EllipsePoints(int x, int y, int cx, int cy, int c) {
  Plot(cx + x, cy + y, c);
  Plot(cx - x, cy - y, c);
  Plot(cx + x, cy - y, c);
  Plot(cx - x, cy + y, c);
}

// a, b, the centre and the running point hold whole numbers; the squares and
// the decision values are taken in double, where every value of a box on the
// screen is exact, so the decisions (and a circle's symmetry) never depend on
// rounding.
void MpEllipse(int x1, int y1, int x2, int y2, int c) {
  float a = abs(x2 - x1) / 2;
  float b = abs(y2 - y1) / 2;
  float cx = (x1 + x2) / 2;
  float cy = (y1 + y2) / 2;
  const double a2 = static_cast<double>(a) * a;
  const double b2 = static_cast<double>(b) * b;
  float x = 0, y = b;
  double d1 = b2 - a2 * b + 0.25 * a2;
  PlotAll(x, y, cx, cy, c);
  // Region 1: the flat part near the top and bottom, one column a step.
  while (b2 * (x + 1) < a2 * (y - 0.5)) {
    if (d1 < 0) {
      d1 = d1 + b2 * (2 * x + 3);
    } else {
      d1 = d1 + b2 * (2 * x + 3) + a2 * (2 - 2 * y);
      y = y - 1;
    }
    x = x + 1;
    PlotAll(x, y, cx, cy, c);
  }
  // Region 2: the steep part near the ends, one row a step.
  double d2 = b2 * (x + 0.5) * (x + 0.5) + a2 * (y - 1) * (y - 1) - a2 * b2;
  while (y > 0) {
    if (d2 < 0) {
      d2 = d2 + b2 * (2 * x + 2) + a2 * (3 - 2 * y);
      x = x + 1;
    } else {
      d2 = d2 + a2 * (3 - 2 * y);
    }
    y = y - 1;
    PlotAll(x, y, cx, cy, c);
  }
}

void DrawEllipse(int x, int y) {
  int ox = x, oy = y;
  int CurColor = ColorHnd.GetForeColor();
  int BkColor = ColorHnd.GetBackColor();
  fg_setcolor(CurColor ^ BkColor);
  PointerHidden hidden;
  FollowDrag(ox, oy, [&](int nx, int ny) { MpEllipse(x, y, nx, ny, 0); });
  // Drawn over the last preview, the final ellipse covers every pixel that
  // the preview toggled, so the preview needs no erasing of its own.
  fg_setcolor(CurColor);
  MpEllipse(x, y, ox, oy, 1);
}
