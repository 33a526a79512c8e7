// The curve that waits between the curve tool's drags, and the sampled
// cubic Bezier curve that draws its previews and its final form.
#include "tools/bezier.h"

#include <cmath>
#include <vector>

#include "shell/geometry.h"
#include "shell/graphics.h"
#include "shell/guards.h"
#include "toolbar/colorhnd.h"

Bezier Bez;

// The points are left alone (the global one starts with them at 0).
Bezier::Bezier() : no(0), PreviewColor(0) {}

void Bezier::Enable(int x, int y, int xx, int yy) {
  no = 2;
  x1 = x;
  y1 = y;
  x4 = xx;
  y4 = yy;
}

void Bezier::Add(int x, int y) {
  x2 = x;
  y2 = y;
  x3 = x;
  y3 = y;
  no = 3;
}

void Bezier::Disable() { no = 0; }

int Bezier::Enabled() { return no; }

void Bezier::Get(int& _x1, int& _y1, int& _x2, int& _y2, int& _x3, int& _y3, int& _x4, int& _y4) {
  _x1 = x1;
  _y1 = y1;
  _x2 = x2;
  _y2 = y2;
  _x3 = x3;
  _y3 = y3;
  _x4 = x4;
  _y4 = y4;
}

// A curve with its end points only has no control points of its own yet (they
// are an earlier curve's, or 0), and the screen shows it as the straight line
// of the first drag: that line is what gets drawn. The kit's line covers the
// exclusive-or one pixel for pixel, so nothing of the preview remains.
void Bezier::Draw() {
  if (no == 2) {
    fg_setcolor(ColorHnd.GetForeColor());
    fg_move(x1, y1);
    fg_draw(x4, y4);
    return;
  }
  DrawBezier(x1, y1, x2, y2, x3, y3, x4, y4, 1);
}

void Bezier::Finish() {
  if (no == 0) return;
  Draw();
  Disable();
}

void FinishCurve() {
  if (Bez.Enabled() == 0) return;
  PointerHidden hidden;
  ColourKept colour;
  AreaClip area;
  Bez.Finish();
}

namespace {

// The four points' weights at one sample of t: rounded to double for the
// quick sum, and exact for the samples it cannot decide.
struct Quick {
  double a, b, c, d;
};
struct Exact {
  long double a, b, c, d;
};
struct Weights {
  std::vector<Quick> quick;
  std::vector<Exact> exact;
};

// The weights of every sample, once for the run. t is kept in single
// precision and stepped by a double constant; the rounding gives 1001
// samples, the last just short of t = 1. Each weight is formed with the very
// operations of the cubic written out with powl, so a point costs a few
// products and sums instead of eight powl calls, and is the same.
const Weights& SampleWeights() {
  static const Weights weights = [] {
    Weights w;
    for (float t = 0; t <= 1; t = t + 0.001) {
      long double T = t, u = 1 - T;
      long double a = powl(u, 3), b = 3 * T * powl(u, 2), c = 3 * powl(T, 2) * u, d = powl(T, 3);
      w.quick.push_back({(double)a, (double)b, (double)c, (double)d});
      w.exact.push_back({a, b, c, d});
    }
    return w;
  }();
  return weights;
}

// Far wider than the error of the sum in double for any coordinate a
// screen can hold, far narrower than a pixel.
constexpr double NearAWhole = 1e-9;
// Added and taken away again, it rounds a double of magnitude below 2^51 to
// the nearest whole number, with no call.
constexpr double Rounder = 0x1.8p52;

// The sum is formed in extended precision and rounded once to a double:
// four rounded double terms can fall just below a coordinate that all four
// points share and truncate to the pixel before it, so a curve of equal
// points would smear over four pixels. The sum in double decides every
// sample that lies clear of a whole number, which is where truncating either
// sum gives the same pixel; only the others are summed in full.
inline int Coordinate(const Weights& w, int i, int p1, int p2, int p3, int p4) {
  const Quick& q = w.quick[i];
  const double quick = q.a * p1 + q.b * p2 + q.c * p3 + q.d * p4;
  if (std::fabs(quick - ((quick + Rounder) - Rounder)) > NearAWhole) return (int)quick;
  const Exact& e = w.exact[i];
  return (int)(double)(e.a * p1 + e.b * p2 + e.c * p3 + e.d * p4);
}

}  // namespace

int BezierCoordinate(int i, int p1, int p2, int p3, int p4) {
  return Coordinate(SampleWeights(), i, p1, p2, p3, p4);
}

int BezierSampleCount() { return static_cast<int>(SampleWeights().quick.size()); }

void BezierSamples(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int* xs,
                   int* ys) {
  const Weights& w = SampleWeights();
  const int samples = static_cast<int>(w.quick.size());
  for (int i = 0; i < samples; ++i) {
    xs[i] = Coordinate(w, i, x1, x2, x3, x4);
    ys[i] = Coordinate(w, i, y1, y2, y3, y4);
  }
}

void DrawBezier(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int no) {
  int CurColor = ColorHnd.GetForeColor();
  int BkColor = ColorHnd.GetBackColor();
  fg_setcolor(no == 0 ? (CurColor ^ BkColor) : CurColor);
  PlotBezier(x1, y1, x2, y2, x3, y3, x4, y4, no);
}

void PlotBezier(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int no) {
  const Weights& w = SampleWeights();
  const int samples = static_cast<int>(w.quick.size());
  for (int i = 0; i < samples; ++i) {
    const int x = Coordinate(w, i, x1, x2, x3, x4), y = Coordinate(w, i, y1, y2, y3, y4);
    if (no == 0)
      fg_pointx(x, y);
    else
      fg_point(x, y);
  }
}
