// Looking at the headless screen, and the pictures to paint on it before
// something is drawn over it and put back.
#pragma once
#include <string>
#include <vector>

#include "kit/headless.h"
#include "kit/pcx.h"
#include "shell/geometry.h"
#include "shell/graphics.h"
#include "shell/statbar.h"
#include "tests/support/program.h"

namespace screen_test {

using Picture = std::vector<unsigned char>;

inline int Pixel(int x, int y) { return kit::screen()[y * kit::ScreenWidth + x]; }

// The whole screen as it stands, and a pixel of such a copy.
inline Picture Screen() {
  return Picture(kit::screen(), kit::screen() + kit::ScreenWidth * kit::ScreenHeight);
}

inline int At(const Picture& screen, int x, int y) { return screen[y * kit::ScreenWidth + x]; }

// The pixels of a rectangle, row by row, on the screen or in a picture.
inline Picture Region(int minx, int maxx, int miny, int maxy) {
  Picture r;
  for (int y = miny; y <= maxy; ++y)
    for (int x = minx; x <= maxx; ++x) r.push_back(static_cast<unsigned char>(Pixel(x, y)));
  return r;
}

inline Picture Region(const kit::PcxImage& image, int minx, int maxx, int miny, int maxy) {
  Picture r;
  for (int y = miny; y <= maxy; ++y)
    for (int x = minx; x <= maxx; ++x)
      r.push_back(static_cast<unsigned char>(PixelAt(image, x, y)));
  return r;
}

// The drawing area and the status line's help field of a snapshot.
inline Picture AreaOf(const std::string& snap) {
  return Region(ReadPcx(snap), AreaLeft, AreaRight, AreaTop, AreaBottom);
}
inline Picture HelpFieldOf(const std::string& snap) {
  return Region(ReadPcx(snap), HelpFieldLeft, HelpFieldRight, StatusFieldTop, StatusFieldBottom);
}

// The help field as it looks with the message posted: drawn by the same
// code, on this process's screen.
inline Picture HelpFieldShowing(const std::string& message) {
  StatBar.PostMessage(message.c_str());
  return Region(HelpFieldLeft, HelpFieldRight, StatusFieldTop, StatusFieldBottom);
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

// The kit's clipping rectangle as minx, maxx, miny, maxy.
inline std::vector<int> ClipRectangle() {
  int minx, maxx, miny, maxy;
  kit::clip(minx, maxx, miny, maxy);
  return {minx, maxx, miny, maxy};
}

inline bool ClipIsWholeScreen() {
  return ClipRectangle() == std::vector<int>{ScreenLeft, ScreenRight, ScreenTop, ScreenBottom};
}

// A rectangle of one colour, whatever the clipping rectangle was.
inline void Fill(int colour, int minx = ScreenLeft, int maxx = ScreenRight, int miny = ScreenTop,
                 int maxy = ScreenBottom) {
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  fg_setcolor(colour);
  fg_rect(minx, maxx, miny, maxy);
}

// Every pixel differs from its neighbours and from the pixels a short shift
// away, so a moved, lost or misplaced pixel shows; black (0, the colour of
// frames) is left out.
inline int PatternAt(int x, int y) { return 1 + (x * 7 + y * 31 + (x / 5) * (y / 3)) % 254; }

inline void PaintPattern(int minx = ScreenLeft, int maxx = ScreenRight, int miny = ScreenTop,
                         int maxy = ScreenBottom) {
  for (int y = miny; y <= maxy; ++y)
    for (int x = minx; x <= maxx; ++x) {
      fg_setcolor(PatternAt(x, y));
      fg_point(x, y);
    }
}

// Columns in three colours (20, 30, 40) that the tool tests never draw
// with, so a pixel left exclusive-or'ed by a preview never looks like a
// drawn one.
inline void PaintStripes() {
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  for (int x = AreaLeft; x <= AreaRight; x++) {
    fg_setcolor(x % 3 == 0 ? 20 : (x % 3 == 1 ? 30 : 40));
    fg_move(x, AreaTop);
    fg_draw(x, AreaBottom);
  }
}

}  // namespace screen_test
