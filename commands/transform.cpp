#include "commands/transform.h"

#include <cmath>
#include <new>

#include "shell/geometry.h"
#include "shell/graphics.h"

RegionPixels::RegionPixels(const Region& _R)
    : R(_R),
      Pixels(new (std::nothrow) unsigned char[static_cast<size_t>(_R.Width()) * _R.Height()]) {}

void RegionPixels::Read() { fg_getrect(R.Left, R.Right, R.Top, R.Bottom, Pixels.get()); }

namespace {

// Along one axis: for each destination position, the offset of the source
// pixel whose block covers it last (-1 where none does). The bounds are
// computed exactly as a block's are. Returns the last position covered, or
// Start - 1.
int Spans(int Start, int Count, float Sc, int Edge, int* Source) {
  for (int d = Start; d <= Edge; ++d) Source[d] = -1;
  int last = Start - 1;
  for (int k = 0; k < Count; ++k) {
    float p = Start + k * Sc;
    float m = (k + 1) * Sc;
    float e = Start + m;
    for (int d = static_cast<int>(p); d < e && d <= Edge; ++d) {
      Source[d] = k;
      if (d > last) last = d;
    }
  }
  return last;
}

}  // namespace

void DrawScaled(const RegionPixels& p, float Sc) {
  const Region& r = p.R;
  int Col[ScreenRight + 1], Row[ScreenBottom + 1];
  const int right = Spans(r.Left, r.Width(), Sc, AreaRight, Col);
  const int bottom = Spans(r.Top, r.Height(), Sc, AreaBottom, Row);
  unsigned char line[ScreenRight + 1];
  for (int ky = r.Top; ky <= bottom && right >= r.Left; ++ky) {
    if (Row[ky] < 0) continue;
    fg_getrect(r.Left, right, ky, ky, line);
    for (int kx = r.Left; kx <= right; ++kx)
      if (Col[kx] >= 0) line[kx - r.Left] = static_cast<unsigned char>(p.At(Col[kx], Row[ky]));
    fg_putrect(r.Left, right, ky, ky, line);
  }
  fg_setcolor(p.At(r.Width() - 1, r.Height() - 1));
}

void DrawTurned(const RegionPixels& p, float ang) {
  const Region& r = p.R;
  float cx = (r.Right + r.Left) / 2;
  float cy = (r.Bottom + r.Top) / 2;
  double c = cos(static_cast<double>(ang)), s = sin(static_cast<double>(ang));
  for (int x = r.Left; x <= r.Right; ++x)
    for (int y = r.Top; y <= r.Bottom; ++y) {
      float dx = x - cx, dy = y - cy;
      float mx = c * dx - s * dy;
      float my = s * dx + c * dy;
      fg_setcolor(p.At(x - r.Left, y - r.Top));
      fg_point(static_cast<int>(mx + cx), static_cast<int>(my + cy));
    }
}
