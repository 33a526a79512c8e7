// A picture being drawn: palette indices row by row, and the few shapes the
// pictures are made of. Whatever falls outside the picture is cut away, so
// the drawing code never has to clip by hand.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Pixel art and lettering: like a canvas, but a pixel may be transparent.
constexpr int Clear = -1;

struct Art {
  int width = 0, height = 0;
  std::vector<int> pixels;  // palette indices or Clear
  Art() = default;
  Art(int w, int h) : width(w), height(h), pixels(size_t(w) * h, Clear) {}
  int at(int x, int y) const;  // Clear outside
  void set(int x, int y, int colour);
};

struct Canvas {
  int width, height;
  std::vector<uint8_t> pixels;

  Canvas(int w, int h, int colour);
  void point(int x, int y, int colour);
  int at(int x, int y) const;  // -1 outside
  // Bounds are inclusive, as on the screen.
  void rect(int x1, int y1, int x2, int y2, int colour);
  void box(int x1, int y1, int x2, int y2, int colour);
  void line(int x1, int y1, int x2, int y2, int colour);
  void disc(int cx, int cy, int r, int colour);
  void ring(int cx, int cy, int r, int colour);
  // Every second pixel in colour b, the others in a, in a checkerboard.
  void dither(int x1, int y1, int x2, int y2, int a, int b);
  // Pixel art with its upper-left corner at (x, y); Clear pixels leave the
  // canvas as it is. colour, when not Clear, replaces every opaque pixel.
  void draw(const Art& art, int x, int y, int colour = Clear);
  void paste(const Canvas& other, int x, int y);
};

// The art doubled in each direction, its edges rounded (the Scale2x rule),
// so that enlarged lettering keeps smooth diagonals.
Art scale2x(const Art& art);
// The art struck twice, one column apart: bold.
Art embolden(const Art& art);
// The art's opaque pixels grown by one in every direction, in one colour:
// an outline to lay under lettering.
Art outline(const Art& art, int colour);
