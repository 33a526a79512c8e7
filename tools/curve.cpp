// The curve tool: three drags build a cubic Bezier curve. The curve waits in
// Bez between the drags, with its latest preview left on the screen.
#include "shell/graphics.h"
#include "toolbar/colorhnd.h"
#include "tools/bezier.h"
#include "tools/function.h"

// First drag: the end points, shown as a rubber-band line that stays.
static void CurveEnds(int x, int y) {
  int ox, oy;
  DrLine(x, y, &ox, &oy);
  Bez.Enable(x, y, ox, oy);
}

// Second drag: both control points follow the pointer.
static void CurveBend(int CurColor, int x, int y) {
  int x1, y1, x2, y2, x3, y3, x4, y4;
  Bez.Get(x1, y1, x2, y2, x3, y3, x4, y4);
  fg_mousevis(0);
  int BkColor = ColorHnd.GetBackColor();
  fg_setcolor(CurColor ^ BkColor);
  fg_move(x1, y1);
  fg_drawx(x4, y4);
  int ox = x, oy = y, z = 1;
  DrawBezier(x1, y1, ox, oy, ox, oy, x4, y4, 0);
  while (z == 1) {
    fg_mousepos(&x, &y, &z);
    if (x == ox && y == oy) continue;
    DrawBezier(x1, y1, ox, oy, ox, oy, x4, y4, 0);
    DrawBezier(x1, y1, x, y, x, y, x4, y4, 0);
    ox = x;
    oy = y;
  }
  fg_mousevis(1);
  Bez.Add(ox, oy);
}

// Third drag: the second control point alone; the release draws the curve.
static void CurveFinish(int x, int y) {
  int x1, y1, x2, y2, x3, y3, x4, y4;
  Bez.Get(x1, y1, x2, y2, x3, y3, x4, y4);
  fg_mousevis(0);
  DrawBezier(x1, y1, x2, y2, x3, y3, x4, y4, 0);
  int ox = x, oy = y, z = 1;
  DrawBezier(x1, y1, x2, y2, ox, oy, x4, y4, 0);
  while (z == 1) {
    fg_mousepos(&x, &y, &z);
    if (x == ox && y == oy) continue;
    DrawBezier(x1, y1, x2, y2, ox, oy, x4, y4, 0);
    DrawBezier(x1, y1, x2, y2, x, y, x4, y4, 0);
    ox = x;
    oy = y;
  }
  Bez.Disable();
  // Every pixel the last preview toggled is a sample of this curve.
  DrawBezier(x1, y1, x2, y2, x, y, x4, y4, 1);
  fg_mousevis(1);
}

void DrawCurve(int x, int y) {
  int CurColor = ColorHnd.GetForeColor();
  int n = Bez.Enabled();
  if (n == 0)
    CurveEnds(x, y);
  else if (n == 2)
    CurveBend(CurColor, x, y);
  else
    CurveFinish(x, y);
}
