// The drawing primitives: points, lines (plain, exclusive-or, dashed),
// rectangles, outlines and the pixel read. Everything is cut to the clipping
// rectangle; all bounds are inclusive.
#include <cstdlib>
#include <vector>

#include "kit/internal.h"
#include "shell/graphics.h"

using kit::State;
using kit::state;

namespace {

enum class Op { Set, Xor };

inline void plot(State& s, int x, int y, Op op) {
  if (!kit::in_clip(s, x, y)) return;
  uint8_t& p = s.screen[y * kit::ScreenWidth + x];
  const uint8_t v = op == Op::Set ? static_cast<uint8_t>(s.color)
                                  : static_cast<uint8_t>(p ^ s.color);
  // A pixel drawn over itself (a pencil held still) needs no frame.
  if (v == p) {
    s.damage.drawn(x, y);
    return;
  }
  p = v;
  s.damage.mark(x, y);
}

// Calls f(i, x, y) for each pixel i of the line from (x1, y1) to (x2, y2),
// counted from (x1, y1). The pixels are those of a Bresenham line drawn
// from the end with the smaller x (the upper one when x is equal), so the
// line is the same whichever end it starts from.
template <class F>
void line_pixels(long x1, long y1, long x2, long y2, F f) {
  bool reversed = x2 < x1 || (x2 == x1 && y2 < y1);
  long ax = reversed ? x2 : x1, ay = reversed ? y2 : y1;
  long bx = reversed ? x1 : x2, by = reversed ? y1 : y2;
  long dx = bx - ax, dy = std::labs(by - ay);
  long sy = by >= ay ? 1 : -1;
  long n = (dx > dy ? dx : dy) + 1;
  long x = ax, y = ay;
  if (dx >= dy) {
    long err = 2 * dy - dx;
    for (long i = 0; i < n; ++i) {
      f(reversed ? n - 1 - i : i, x, y);
      if (err > 0) {
        y += sy;
        err -= 2 * dx;
      }
      err += 2 * dy;
      ++x;
    }
  } else {
    long err = 2 * dx - dy;
    for (long i = 0; i < n; ++i) {
      f(reversed ? n - 1 - i : i, x, y);
      if (err > 0) {
        ++x;
        err -= 2 * dy;
      }
      err += 2 * dx;
      y += sy;
    }
  }
}

void line_to(int x, int y, Op op) {
  State& s = state();
  line_pixels(s.pos_x, s.pos_y, x, y, [&](long, long px, long py) {
    if (px >= 0 && py >= 0 && px < kit::ScreenWidth && py < kit::ScreenHeight)
      plot(s, static_cast<int>(px), static_cast<int>(py), op);
  });
  s.pos_x = x;
  s.pos_y = y;
}

void outline(int minx, int maxx, int miny, int maxy, Op op) {
  if (minx > maxx || miny > maxy) return;
  State& s = state();
  for (int x = minx; x <= maxx; ++x) {
    plot(s, x, miny, op);
    if (maxy != miny) plot(s, x, maxy, op);
  }
  for (int y = miny + 1; y <= maxy - 1; ++y) {
    plot(s, minx, y, op);
    if (maxx != minx) plot(s, maxx, y, op);
  }
}

}  // namespace

void fg_draw(int x, int y) { line_to(x, y, Op::Set); }
void fg_drawx(int x, int y) { line_to(x, y, Op::Xor); }

void fg_dash(int x, int y, int mask) {
  State& s = state();
  line_pixels(s.pos_x, s.pos_y, x, y, [&](long i, long px, long py) {
    if (((mask >> (15 - i % 16)) & 1) == 0) return;
    if (px >= 0 && py >= 0 && px < kit::ScreenWidth && py < kit::ScreenHeight)
      plot(s, static_cast<int>(px), static_cast<int>(py), Op::Set);
  });
  s.pos_x = x;
  s.pos_y = y;
}

void fg_point(int x, int y) { plot(state(), x, y, Op::Set); }

void fg_pointx(int x, int y) { plot(state(), x, y, Op::Xor); }

void fg_rect(int minx, int maxx, int miny, int maxy) {
  State& s = state();
  if (minx < s.clip_minx) minx = s.clip_minx;
  if (maxx > s.clip_maxx) maxx = s.clip_maxx;
  if (miny < s.clip_miny) miny = s.clip_miny;
  if (maxy > s.clip_maxy) maxy = s.clip_maxy;
  if (minx > maxx || miny > maxy) return;
  for (int y = miny; y <= maxy; ++y) {
    uint8_t* row = s.screen + y * kit::ScreenWidth;
    for (int x = minx; x <= maxx; ++x) row[x] = static_cast<uint8_t>(s.color);
  }
  s.damage.mark(minx, maxx, miny, maxy);
}

void fg_box(int minx, int maxx, int miny, int maxy) { outline(minx, maxx, miny, maxy, Op::Set); }
void fg_boxx(int minx, int maxx, int miny, int maxy) { outline(minx, maxx, miny, maxy, Op::Xor); }

int fg_getpixel(int x, int y) {
  if (x < 0 || y < 0 || x >= kit::ScreenWidth || y >= kit::ScreenHeight) return -1;
  return state().screen[y * kit::ScreenWidth + x];
}
