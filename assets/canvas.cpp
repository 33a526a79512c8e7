/*
 * Draws shapes and pixel art into row-by-row arrays of palette indices. The canvas shapes all end
 * in Canvas::point, which does the clipping for them, while Art checks bounds in its own at and
 * set. The free functions at the end build a new Art from an old one and leave the source
 * unchanged.
 */
#include "canvas.h"

#include <cstdlib>

int Art::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Clear;
  return pixels[size_t(y) * width + x];
}

void Art::set(int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  pixels[size_t(y) * width + x] = colour;
}

Canvas::Canvas(int w, int h, int colour)
    : width(w), height(h), pixels(size_t(w) * h, uint8_t(colour)) {}

void Canvas::point(int x, int y, int colour) {
  // A negative colour is dropped as well; cast to uint8_t, Clear would turn into index 255.
  if (x < 0 || y < 0 || x >= width || y >= height || colour < 0) return;
  pixels[size_t(y) * width + x] = uint8_t(colour);
}

int Canvas::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return -1;
  return pixels[size_t(y) * width + x];
}

void Canvas::rect(int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) point(x, y, colour);
}

void Canvas::box(int x1, int y1, int x2, int y2, int colour) {
  rect(x1, y1, x2, y1, colour);
  rect(x1, y2, x2, y2, colour);
  rect(x1, y1, x1, y2, colour);
  rect(x2, y1, x2, y2, colour);
}

void Canvas::line(int x1, int y1, int x2, int y2, int colour) {
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  // Bresenham's error term, with dy kept negative; one pass may step x, y or both. From (0, 0) to
  // (3, 1) it starts at 2 and the points are (0, 0), (1, 0), (2, 1), (3, 1).
  int err = dx + dy;
  for (;;) {
    point(x1, y1, colour);
    if (x1 == x2 && y1 == y2) return;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

// Pixel centres within r + 0.5 of the centre: round discs without spikes.
static bool inside(int dx, int dy, int r) {
  // Both sides are scaled by four to stay in integers, and taking off 2 * r trims the corners: for
  // r = 1 the limit is 7, so (1, 0) at 4 is in and (1, 1) at 8 is out.
  return 4 * (dx * dx + dy * dy) <= (2 * r + 1) * (2 * r + 1) - 2 * r;
}

void Canvas::disc(int cx, int cy, int r, int colour) {
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx)
      if (inside(dx, dy, r)) point(cx + dx, cy + dy, colour);
}

void Canvas::ring(int cx, int cy, int r, int colour) {
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      if (!inside(dx, dy, r)) continue;
      // A disc pixel is on the rim when one of its four direct neighbours is not in the disc, so a
      // ring stays within the disc of the same r.
      bool edge = !inside(dx + 1, dy, r) || !inside(dx - 1, dy, r) || !inside(dx, dy + 1, r) ||
                  !inside(dx, dy - 1, r);
      if (edge) point(cx + dx, cy + dy, colour);
    }
}

void Canvas::dither(int x1, int y1, int x2, int y2, int a, int b) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) point(x, y, (x + y) % 2 ? b : a);
}

void Canvas::draw(const Art& art, int x, int y, int colour) {
  for (int j = 0; j < art.height; ++j)
    for (int i = 0; i < art.width; ++i) {
      int c = art.at(i, j);
      if (c != Clear) point(x + i, y + j, colour != Clear ? colour : c);
    }
}

void Canvas::paste(const Canvas& other, int x, int y) {
  for (int j = 0; j < other.height; ++j)
    for (int i = 0; i < other.width; ++i) point(x + i, y + j, other.at(i, j));
}

Art scale2x(const Art& art) {
  Art out(art.width * 2, art.height * 2);
  for (int y = 0; y < art.height; ++y)
    for (int x = 0; x < art.width; ++x) {
      int p = art.at(x, y), a = art.at(x, y - 1), b = art.at(x + 1, y);
      int c = art.at(x - 1, y), d = art.at(x, y + 1);
      // Here a, b, c and d lie above, right, left and below. A corner takes the colour of its two
      // adjoining neighbours if they match and the other pairs differ, else p. Past the border at
      // gives Clear, so outer corners can turn transparent.
      out.set(2 * x, 2 * y, c == a && c != d && a != b ? a : p);
      out.set(2 * x + 1, 2 * y, a == b && a != c && b != d ? b : p);
      out.set(2 * x, 2 * y + 1, d == c && d != b && c != a ? c : p);
      out.set(2 * x + 1, 2 * y + 1, b == d && b != a && d != c ? d : p);
    }
  return out;
}

Art outline(const Art& art, int colour) {
  // The source pixel (x, y) lands at (x + 1, y + 1) here, so the outline must be drawn one pixel
  // up and left of the art it surrounds.
  Art out(art.width + 2, art.height + 2);
  for (int y = 0; y < art.height; ++y)
    for (int x = 0; x < art.width; ++x)
      if (art.at(x, y) != Clear)
        for (int dy = 0; dy <= 2; ++dy)
          for (int dx = 0; dx <= 2; ++dx) out.set(x + dx, y + dy, colour);
  return out;
}

Art embolden(const Art& art) {
  Art out(art.width + 1, art.height);
  for (int y = 0; y < art.height; ++y)
    for (int x = 0; x < art.width; ++x)
      if (art.at(x, y) != Clear) out.set(x, y, art.at(x, y)), out.set(x + 1, y, art.at(x, y));
  return out;
}
