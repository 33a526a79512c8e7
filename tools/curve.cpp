// The curve tool: three drags build a cubic Bezier curve. The curve waits in
// Bez between the drags, with its latest preview left on the screen.
#include <vector>

#include "shell/graphics.h"
#include "shell/guards.h"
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

// The preview with its second control point at the moving end, and its
// first one there too while both follow the pointer, in the kit's colour.
// It keeps the samples it last drew, so erasing them computes nothing.
class Preview {
 public:
  Preview(const Curve& _c, bool _both) : c(_c), both(_both) {}
  void operator()(int x, int y) {
    if (!drawn || x != at_x || y != at_y) Sample(x, y);
    for (std::size_t k = 0; k < xs.size(); ++k) fg_pointx(xs[k], ys[k]);
  }

 private:
  void Sample(int x, int y) {
    int cx = both ? x : c.x2, cy = both ? y : c.y2;
    xs.resize(BezierSampleCount());
    ys.resize(xs.size());
    BezierSamples(c.x1, c.y1, cx, cy, x, y, c.x4, c.y4, xs.data(), ys.data());
    drawn = true;
    at_x = x;
    at_y = y;
  }

  Curve c;
  bool both;
  bool drawn = false;
  int at_x = 0, at_y = 0;
  std::vector<int> xs, ys;
};

// Follows a drag from (x, y), redrawing the preview on every movement, and
// leaves the last preview on the screen; (x, y) ends where the button was
// let go, so the control point lands exactly there.
void Follow(const Curve& c, bool both, int& x, int& y) {
  Preview preview(c, both);
  preview(x, y);
  FollowDrag(x, y, [&](int px, int py) { preview(px, py); });
}

// The colours may have changed since the last drag: the preview on the
// screen goes in the colour it was drawn in, the new one comes in today's.
int PreviewColourNow() { return ColorHnd.GetForeColor() ^ ColorHnd.GetBackColor(); }

// First drag: the end points, shown as a rubber-band line that stays.
void CurveEnds(int x, int y) {
  int Color = PreviewColourNow();
  int ox, oy;
  {
    PointerHidden hidden;
    DrLine(x, y, &ox, &oy);
  }
  Bez.Enable(x, y, ox, oy);
  Bez.PreviewColor = Color;
}

// Second drag: both control points follow the pointer.
void CurveBend(int x, int y) {
  Curve c = Waiting();
  int Color = PreviewColourNow();
  {
    PointerHidden hidden;
    fg_setcolor(Bez.PreviewColor);
    XorLine(c.x1, c.y1, c.x4, c.y4);
    fg_setcolor(Color);
    Follow(c, true, x, y);
  }
  Bez.Add(x, y);
  Bez.PreviewColor = Color;
}

// Third drag: the second control point alone; the release draws the curve.
void CurveFinish(int x, int y) {
  Curve c = Waiting();
  PointerHidden hidden;
  fg_setcolor(Bez.PreviewColor);
  PlotBezier(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, 0);
  fg_setcolor(PreviewColourNow());
  Follow(c, false, x, y);
  Bez.Disable();
  // Every pixel the last preview toggled is a sample of this curve.
  DrawBezier(c.x1, c.y1, c.x2, c.y2, x, y, c.x4, c.y4, 1);
}

}  // namespace

void DrawCurve(int x, int y) {
  int n = Bez.Enabled();
  if (n == 0)
    CurveEnds(x, y);
  else if (n == 2)
    CurveBend(x, y);
  else
    CurveFinish(x, y);
}
