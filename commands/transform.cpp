#include "commands/transform.h"

#include <algorithm>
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
    // With Start 10, Count 3 and Sc 1.5, positions 10 to 14 get sources 0, 1, 1, 2, 2: block 1
    // starts at 11.5, truncated to 11, and takes it from block 0.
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
  // A factor of 0 covers nothing, so both ends stay before the region and no row is drawn.
  for (int ky = r.Top; ky <= bottom && right >= r.Left; ++ky) {
    if (Row[ky] < 0) continue;
    fg_getrect(r.Left, right, ky, ky, line);
    for (int kx = r.Left; kx <= right; ++kx)
      if (Col[kx] >= 0) line[kx - r.Left] = static_cast<unsigned char>(p.At(Col[kx], Row[ky]));
    fg_putrect(r.Left, right, ky, ky, line);
  }
  fg_setcolor(p.At(r.Width() - 1, r.Height() - 1));
}

namespace {

// The cosine and sine of the turn: exact for a multiple of 90 degrees, so
// that such a turn moves every pixel to a pixel; otherwise those of the
// angle in radians as the command has always formed it.
void Turn(float Degrees, double& c, double& s) {
  if (std::fmod(Degrees, 90.0f) == 0.0f) {
    static const int Cos[4] = {1, 0, -1, 0}, Sin[4] = {0, 1, 0, -1};
    const int quarter = static_cast<int>(std::fmod(Degrees / 90.0, 4.0));
    c = Cos[quarter];
    s = Sin[quarter];
    return;
  }
  const float ang = Degrees * 3.141592653582927 / 180.0f;
  c = cos(static_cast<double>(ang));
  s = sin(static_cast<double>(ang));
}

// The box the turned region can cover, cut to the drawing area; false when
// nothing of it is left.
bool TurnedBox(const Region& r, double cx, double cy, double c, double s, Region& box) {
  double lo_x = cx, hi_x = cx, lo_y = cy, hi_y = cy;
  for (double x : {double(r.Left), r.Right + 1.0})
    for (double y : {double(r.Top), r.Bottom + 1.0}) {
      const double mx = cx + c * (x - cx) - s * (y - cy), my = cy + s * (x - cx) + c * (y - cy);
      lo_x = std::min(lo_x, mx), hi_x = std::max(hi_x, mx);
      lo_y = std::min(lo_y, my), hi_y = std::max(hi_y, my);
    }
  box.Left = std::max(AreaLeft, static_cast<int>(std::floor(lo_x)) - 1);
  box.Right = std::min(AreaRight, static_cast<int>(std::ceil(hi_x)) + 1);
  box.Top = std::max(AreaTop, static_cast<int>(std::floor(lo_y)) - 1);
  box.Bottom = std::min(AreaBottom, static_cast<int>(std::ceil(hi_y)) + 1);
  return box.Left <= box.Right && box.Top <= box.Bottom;
}

}  // namespace

void DrawTurned(const RegionPixels& p, float Degrees) {
  const Region& r = p.R;
  double c, s;
  Turn(Degrees, c, s);
  // The centre of the region itself; pixel x covers x to x + 1.
  const double cx = (r.Left + r.Right + 1) / 2.0, cy = (r.Top + r.Bottom + 1) / 2.0;
  Region box;
  if (!TurnedBox(r, cx, cy, c, s, box)) return;
  unsigned char line[ScreenRight + 1];
  int last = -1;
  for (int ty = box.Top; ty <= box.Bottom; ++ty) {
    fg_getrect(box.Left, box.Right, ty, ty, line);
    for (int tx = box.Left; tx <= box.Right; ++tx) {
      // The source point that turns onto this pixel's centre.
      const double mx = tx + 0.5 - cx, my = ty + 0.5 - cy;
      const int sx = static_cast<int>(std::floor(cx + c * mx + s * my));
      const int sy = static_cast<int>(std::floor(cy - s * mx + c * my));
      if (sx < r.Left || sx > r.Right || sy < r.Top || sy > r.Bottom) continue;
      last = p.At(sx - r.Left, sy - r.Top);
      line[tx - box.Left] = static_cast<unsigned char>(last);
    }
    fg_putrect(box.Left, box.Right, ty, ty, line);
  }
  if (last >= 0) fg_setcolor(last);
}
