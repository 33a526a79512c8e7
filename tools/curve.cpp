// The curve tool: three drags build a cubic Bezier curve. The curve waits in
// Bez between the drags, with its latest preview left on the screen.
#include "shell/graphics.h"
#include "toolbar/colorhnd.h"
#include "tools/bezier.h"
#include "tools/function.h"
#include "tools/rubberband.h"

namespace {

struct Curve {
  int x1, y1, x2, y2, x3, y3, x4, y4;
};

Curve Waiting() {
  Curve c;
  Bez.Get(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4);
  return c;
}

// The preview with its second control point at (x, y), and its first one
// there too while both follow the pointer.
void Preview(const Curve& c, bool both, int x, int y) {
  DrawBezier(c.x1, c.y1, both ? x : c.x2, both ? y : c.y2, x, y, c.x4, c.y4, 0);
}

// Follows a drag from (x, y), redrawing the preview on every movement, and
// leaves the last preview on the screen. Since any movement redraws it,
// (x, y) ends both the last polled and the last previewed position: the
// control point lands exactly where the button was let go.
void Follow(const Curve& c, bool both, int& x, int& y) {
  Preview(c, both, x, y);
  FollowDrag(x, y, DragSkip::WhileStill, [&](int px, int py) { Preview(c, both, px, py); });
}

// First drag: the end points, shown as a rubber-band line that stays.
void CurveEnds(int x, int y) {
  int ox, oy;
  DrLine(x, y, &ox, &oy);
  fg_mousevis(1);
  Bez.Enable(x, y, ox, oy);
}

// Second drag: both control points follow the pointer.
void CurveBend(int CurColor, int x, int y) {
  Curve c = Waiting();
  fg_mousevis(0);
  int BkColor = ColorHnd.GetBackColor();
  fg_setcolor(CurColor ^ BkColor);
  XorLine(c.x1, c.y1, c.x4, c.y4);
  Follow(c, true, x, y);
  fg_mousevis(1);
  Bez.Add(x, y);
}

// Third drag: the second control point alone; the release draws the curve.
void CurveFinish(int x, int y) {
  Curve c = Waiting();
  fg_mousevis(0);
  DrawBezier(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, 0);
  Follow(c, false, x, y);
  Bez.Disable();
  // Every pixel the last preview toggled is a sample of this curve.
  DrawBezier(c.x1, c.y1, c.x2, c.y2, x, y, c.x4, c.y4, 1);
  fg_mousevis(1);
}

}  // namespace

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
