// Looking at the headless screen, and a busy picture to paint on it before
// something is drawn over it and put back.
#pragma once
#include <vector>

#include "kit/headless.h"
#include "kit/pcx.h"
#include "shell/graphics.h"
#include "tests/support/program.h"

namespace screen_test {

inline int Pixel(int x, int y) { return kit::screen()[y * kit::ScreenWidth + x]; }

// The pixels of a rectangle, row by row, on the screen or in a picture.
inline std::vector<unsigned char> Region(int minx, int maxx, int miny, int maxy) {
  std::vector<unsigned char> r;
  for (int y = miny; y <= maxy; ++y)
    for (int x = minx; x <= maxx; ++x) r.push_back(static_cast<unsigned char>(Pixel(x, y)));
  return r;
}

inline std::vector<unsigned char> Region(const kit::PcxImage& image, int minx, int maxx, int miny,
                                         int maxy) {
  std::vector<unsigned char> r;
  for (int y = miny; y <= maxy; ++y)
    for (int x = minx; x <= maxx; ++x) r.push_back(static_cast<unsigned char>(PixelAt(image, x, y)));
  return r;
}

// The whole screen as it stands.
inline std::vector<unsigned char> Screen() {
  return std::vector<unsigned char>(kit::screen(),
                                    kit::screen() + kit::ScreenWidth * kit::ScreenHeight);
}

// How many pixels of the rectangle have the colour; whether all of them do.
inline int Count(int minx, int maxx, int miny, int maxy, int colour) {
  int n = 0;
  for (int y = miny; y <= maxy; ++y)
    for (int x = minx; x <= maxx; ++x) n += Pixel(x, y) == colour;
  return n;
}

inline bool AllOf(int minx, int maxx, int miny, int maxy, int colour) {
  return Count(minx, maxx, miny, maxy, colour) == (maxx - minx + 1) * (maxy - miny + 1);
}

// Neighbouring pixels differ, so a misplaced or missing restore shows.
inline int PatternAt(int x, int y) { return (x * 7 + y * 13) % 251; }

inline void PaintPattern() {
  for (int y = 0; y < kit::ScreenHeight; ++y)
    for (int x = 0; x < kit::ScreenWidth; ++x) {
      fg_setcolor(PatternAt(x, y));
      fg_point(x, y);
    }
}

}  // namespace screen_test
