// Stamping a shape along a stroke, so a fast movement leaves no gaps.
#pragma once
#include <cstdlib>

// Calls Stamp(x, y) at every point of a path from (x1, y1) to (x2, y2),
// both ends included, that takes one step in x or in y at a time, never both:
// a one-pixel shape stamped along it (such as a diagonal line) still joins
// up, since two neighbouring stamps always touch side by side.
template <class Stamp>
void StampAlong(int x1, int y1, int x2, int y2, const Stamp& stamp) {
  int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int x = x1, y = y1;
  stamp(x, y);
  // cx and cy steps taken: x steps next while its half-step mark comes
  // earlier along the segment than y's.
  for (int cx = 0, cy = 0; cx < dx || cy < dy;) {
    if ((2 * cx + 1) * dy < (2 * cy + 1) * dx) {
      x += sx;
      ++cx;
    } else {
      y += sy;
      ++cy;
    }
    stamp(x, y);
  }
}
