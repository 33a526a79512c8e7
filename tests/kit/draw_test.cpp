// The drawing primitives: pixels set and not set, clipping on every side,
// exclusive-or twice restores, box corners toggled once, symmetric lines.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "kit/headless.h"
#include "shell/graphics.h"
#include "tests/support/screen.h"

namespace {

using Pixel = std::pair<int, int>;

// The clip is left open to the whole screen, so a test that wants a narrower one must set it after
// this call.
void Clear() {
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  fg_erase();
}

// Every pixel that is not 0.
std::set<Pixel> Set() {
  std::set<Pixel> out;
  // Drawing in colour 0 can't be seen this way, so the tests draw in other colours. The set is
  // ordered by x, then y, whatever the order of drawing.
  const unsigned char* s = kit::screen();
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x)
      if (s[y * 800 + x] != 0) out.insert({x, y});
  return out;
}

// Both ends are included, so 10..20 by 30..40 gives 11 * 11 = 121 pixels. Reversed bounds give an
// empty set.
std::set<Pixel> Rect(int minx, int maxx, int miny, int maxy) {
  std::set<Pixel> out;
  for (int y = miny; y <= maxy; ++y)
    for (int x = minx; x <= maxx; ++x) out.insert({x, y});
  return out;
}

// The set holds each corner once though both loops insert it. Reversed bounds do not always give
// an empty set: 20..10 by 5..6 would still put in four side pixels, which is why the callers test
// for them first.
std::set<Pixel> Outline(int minx, int maxx, int miny, int maxy) {
  std::set<Pixel> out;
  for (int x = minx; x <= maxx; ++x) out.insert({x, miny}), out.insert({x, maxy});
  for (int y = miny; y <= maxy; ++y) out.insert({minx, y}), out.insert({maxx, y});
  return out;
}

// Bounds are inclusive, like those of fg_setclip.
std::set<Pixel> Cut(const std::set<Pixel>& in, int minx, int maxx, int miny, int maxy) {
  std::set<Pixel> out;
  for (auto p : in)
    if (p.first >= minx && p.first <= maxx && p.second >= miny && p.second <= maxy) out.insert(p);
  return out;
}

struct RectCase {
  int minx, maxx, miny, maxy;
};
// Besides a plain box: a single pixel, a flat and a thin one, the whole screen, two that run off
// opposite corners, one reversed in x and one in y, and a 2 by 2 box that is nothing but corners.
const RectCase Rects[] = {
    {10, 20, 30, 40},
    {5, 5, 7, 7},
    {3, 9, 4, 4},
    {3, 3, 4, 12},
    {ScreenLeft, ScreenRight, ScreenTop, ScreenBottom},
    {-5, 10, -7, 3},
    {790, 820, 590, 620},
    {20, 10, 5, 6},
    {5, 6, 20, 10},
    {100, 101, 100, 101},
};
struct ClipCase {
  int minx, maxx, miny, maxy;
};
// The clips at 12..18, 33..38, 15 and 35 are chosen to cut the first rectangle, 10..20 by 30..40,
// on two sides or on one.
const ClipCase Clips[] = {
    {ScreenLeft, ScreenRight, ScreenTop, ScreenBottom},
    {12, 18, 0, 599},
    {0, 799, 33, 38},
    {15, 799, 0, 599},
    {0, 15, 0, 599},
    {0, 799, 35, 599},
    {0, 799, 0, 35},
    {AreaLeft, AreaRight, AreaTop, AreaBottom},
};

TEST(Draw, RectFillsExactlyItsPixelsInsideTheClip) {
  for (const ClipCase& c : Clips)
    for (const RectCase& r : Rects) {
      Clear();
      fg_setclip(c.minx, c.maxx, c.miny, c.maxy);
      fg_setcolor(7);
      fg_rect(r.minx, r.maxx, r.miny, r.maxy);
      // A reversed rectangle must draw nothing. 790..820 by 590..620 under the full clip leaves
      // the 10 by 10 pixels at the screen's corner.
      auto want = r.minx > r.maxx || r.miny > r.maxy
                      ? std::set<Pixel>{}
                      : Cut(Rect(r.minx, r.maxx, r.miny, r.maxy), c.minx, c.maxx, c.miny, c.maxy);
      EXPECT_EQ(Set(), Cut(want, ScreenLeft, ScreenRight, ScreenTop, ScreenBottom))
          << r.minx << " " << r.maxx << " " << r.miny << " " << r.maxy << " clip " << c.minx << " "
          << c.maxx;
    }
}

TEST(Draw, BoxDrawsTheOutline) {
  for (const ClipCase& c : Clips)
    for (const RectCase& r : Rects) {
      Clear();
      fg_setclip(c.minx, c.maxx, c.miny, c.maxy);
      fg_setcolor(9);
      fg_box(r.minx, r.maxx, r.miny, r.maxy);
      auto want = r.minx > r.maxx || r.miny > r.maxy ? std::set<Pixel>{}
                                                     : Cut(Outline(r.minx, r.maxx, r.miny, r.maxy),
                                                           c.minx, c.maxx, c.miny, c.maxy);
      EXPECT_EQ(Set(), Cut(want, ScreenLeft, ScreenRight, ScreenTop, ScreenBottom));
    }
}

TEST(Draw, BoxxTogglesEveryOutlinePixelOnceAndTwiceRestores) {
  for (const RectCase& r : Rects) {
    Clear();
    fg_setcolor(0x0F);
    fg_rect(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);  // everything 0x0F
    fg_setcolor(0x3C);
    fg_boxx(r.minx, r.maxx, r.miny, r.maxy);
    auto outline = r.minx > r.maxx || r.miny > r.maxy ? std::set<Pixel>{}
                                                      : Outline(r.minx, r.maxx, r.miny, r.maxy);
    // This points at the live screen, so the loop after the second fg_boxx sees its result through
    // the same pointer.
    const unsigned char* s = kit::screen();
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) {
        // A pixel toggled once is 0x0F ^ 0x3C = 0x33. A corner toggled by both of its sides would
        // be back at 0x0F and fail.
        int want = outline.count({x, y}) ? (0x0F ^ 0x3C) : 0x0F;
        ASSERT_EQ(s[y * 800 + x], want) << x << "," << y << " box " << r.minx << " " << r.maxx;
      }
    fg_boxx(r.minx, r.maxx, r.miny, r.maxy);
    for (int i = 0; i < 800 * 600; ++i) ASSERT_EQ(s[i], 0x0F);
  }
}

TEST(Draw, BoxxRespectsTheClip) {
  Clear();
  // This clip lies strictly between the sides of the box.
  fg_setclip(12, 18, 33, 38);
  fg_setcolor(5);
  fg_boxx(10, 20, 30, 40);
  EXPECT_EQ(Set(), std::set<Pixel>{});  // the outline lies wholly outside
  // Now the top and left sides show in part: 6 pixels each, 11 together as they share the corner
  // (10, 10).
  fg_setclip(10, 15, 30, 35);
  fg_boxx(10, 20, 30, 40);
  EXPECT_EQ(Set(), Cut(Outline(10, 20, 30, 40), 10, 15, 30, 35));
}

TEST(Draw, PointAndPointxRespectTheClip) {
  Clear();
  fg_setclip(10, 20, 10, 20);
  fg_setcolor(3);
  // One pixel beyond each side of the clip, then two points off the screen itself.
  fg_point(9, 15);
  fg_point(21, 15);
  fg_point(15, 9);
  fg_point(15, 21);
  fg_point(-1, -1);
  fg_point(800, 600);
  EXPECT_TRUE(Set().empty());
  fg_point(10, 10);
  fg_point(20, 20);
  EXPECT_EQ(Set(), (std::set<Pixel>{{10, 10}, {20, 20}}));
  // The pixel holds 3 and 3 ^ 3 is 0, so toggling it makes it vanish from the set; the two toggles
  // further down go 0, 3, 0.
  fg_pointx(10, 10);
  EXPECT_EQ(Set(), (std::set<Pixel>{{20, 20}}));
  fg_pointx(10, 10);
  fg_pointx(10, 10);
  EXPECT_EQ(Set(), (std::set<Pixel>{{20, 20}}));
}

TEST(Draw, GetpixelIsMinusOneOutsideTheScreen) {
  Clear();
  fg_setcolor(200);
  fg_point(0, 0);
  fg_point(ScreenRight, ScreenBottom);
  EXPECT_EQ(fg_getpixel(0, 0), 200);
  EXPECT_EQ(fg_getpixel(ScreenRight, ScreenBottom), 200);
  EXPECT_EQ(fg_getpixel(1, 0), 0);
  // Off the screen the answer is -1, which no colour can be mistaken for: an empty pixel reads 0.
  EXPECT_EQ(fg_getpixel(-1, 0), -1);
  EXPECT_EQ(fg_getpixel(0, -1), -1);
  EXPECT_EQ(fg_getpixel(800, 0), -1);
  EXPECT_EQ(fg_getpixel(0, 600), -1);
  // The clip does not matter for reading.
  fg_setclip(100, 200, 100, 200);
  EXPECT_EQ(fg_getpixel(0, 0), 200);
}

TEST(Draw, EraseClearsEverythingWhateverTheClip) {
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  fg_setcolor(9);
  fg_rect(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  // A narrow clip is in force while erasing; an erase that obeyed it would leave the 9s outside
  // 10..20.
  fg_setclip(10, 20, 10, 20);
  fg_erase();
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  EXPECT_TRUE(Set().empty());
}

TEST(Draw, SetclipIsCutToTheScreen) {
  fg_setclip(-10, 900, -5, 700);
  EXPECT_TRUE(screen_test::ClipIsWholeScreen());
}

// The pixels of a line from the graphics position, as a list.
std::vector<Pixel> LinePixels(int x1, int y1, int x2, int y2) {
  // Wipes the screen and opens the clip, so callers must set up their own background or clip
  // afterwards. The pixels come back sorted by x, then y, not from start to end.
  Clear();
  fg_setcolor(1);
  fg_move(x1, y1);
  fg_draw(x2, y2);
  auto s = Set();
  return {s.begin(), s.end()};
}

struct Slope {
  int dx, dy;
};
// A single point, level, upright, diagonal, shallow and steep lines. Slopes such as {2, 1} pass
// exactly halfway between two pixels, at y 300.5 for x 401, where a line drawn backwards could
// easily round the other way.
const Slope Slopes[] = {{0, 0},   {10, 0},   {0, 10}, {10, 10}, {10, -10}, {10, 3},    {3, 10},
                        {10, 5},  {5, 10},   {17, 4}, {4, 17},  {-7, 2},   {2, -7},    {13, -6},
                        {-6, 13}, {100, 33}, {1, 1},  {2, 1},   {1, 2},    {300, 299}, {-9, -4}};

TEST(Draw, LinesAreSymmetricAndIncludeBothEnds) {
  for (const Slope& s : Slopes) {
    int x1 = 400, y1 = 300, x2 = 400 + s.dx, y2 = 300 + s.dy;
    auto forward = LinePixels(x1, y1, x2, y2);
    auto backward = LinePixels(x2, y2, x1, y1);
    EXPECT_EQ(forward, backward) << s.dx << "," << s.dy;
    std::set<Pixel> f(forward.begin(), forward.end());
    EXPECT_TRUE(f.count({x1, y1})) << s.dx << "," << s.dy;
    EXPECT_TRUE(f.count({x2, y2})) << s.dx << "," << s.dy;
    // One pixel for each step along the longer direction, plus the start: {17, 4} gives 18, {0, 0}
    // gives 1.
    int n = std::max(std::abs(s.dx), std::abs(s.dy)) + 1;
    EXPECT_EQ(static_cast<int>(forward.size()), n) << s.dx << "," << s.dy;
    // One pixel per column (or row, for steep lines), each within half a
    // pixel of the ideal line.
    for (auto p : forward) {
      double t = n == 1 ? 0 : 1.0;
      (void)t;
      if (std::abs(s.dx) >= std::abs(s.dy)) {
        // The single point {0, 0} also comes here, so a dx of 0 must not be divided by.
        double ideal = y1 + (s.dx == 0 ? 0 : double(p.first - x1) * s.dy / s.dx);
        // Exactly half a pixel is allowed, either way; the tiny extra absorbs floating-point
        // rounding.
        EXPECT_LE(std::abs(p.second - ideal), 0.5 + 1e-9);
      } else {
        // Steep lines only, so dy can't be 0 here.
        double ideal = x1 + double(p.second - y1) * s.dx / s.dy;
        EXPECT_LE(std::abs(p.first - ideal), 0.5 + 1e-9);
      }
    }
  }
}

TEST(Draw, DrawMovesTheGraphicsPosition) {
  Clear();
  fg_setcolor(1);
  fg_move(10, 10);
  fg_draw(20, 10);
  fg_draw(20, 20);
  auto s = Set();
  // 11 pixels across and 11 down share the corner (20, 10), since the second line starts where the
  // first ended.
  EXPECT_EQ(s.size(), 21u);
  EXPECT_TRUE(s.count({20, 20}));
}

TEST(Draw, LinesAreClippedOnEverySide) {
  const ClipCase clips[] = {{405, 799, 0, 599},
                            {0, 405, 0, 599},
                            {0, 799, 303, 599},
                            {0, 799, 0, 303},
                            {402, 408, 301, 306}};
  for (const Slope& s : Slopes)
    for (const ClipCase& c : clips) {
      // The whole line is taken first, because LinePixels opens the clip again. The clipped line
      // must then be a subset of the same pixels, not a new line worked out from the clip's edge.
      auto full = LinePixels(400, 300, 400 + s.dx, 300 + s.dy);
      Clear();
      fg_setclip(c.minx, c.maxx, c.miny, c.maxy);
      fg_setcolor(1);
      fg_move(400, 300);
      fg_draw(400 + s.dx, 300 + s.dy);
      fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
      EXPECT_EQ(Set(), Cut({full.begin(), full.end()}, c.minx, c.maxx, c.miny, c.maxy));
    }
}

TEST(Draw, LinesOffTheScreenDrawTheirVisiblePart) {
  auto s = LinePixels(-50, 10, 50, 10);
  // Columns 0 to 50 are on the screen.
  EXPECT_EQ(s.size(), 51u);
  s = LinePixels(790, 590, 900, 700);
  // A diagonal from (790, 590) leaves the screen after (799, 599).
  EXPECT_EQ(s.size(), 10u);
}

TEST(Draw, DrawxTwiceRestoresAndTogglesEachPixelOnce) {
  for (const Slope& s : Slopes) {
    Clear();
    fg_setcolor(0x55);
    fg_rect(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
    auto line = LinePixels(400, 300, 400 + s.dx, 300 + s.dy);
    // LinePixels has cleared the screen, so the background must be filled after it.
    fg_setcolor(0x55);
    fg_rect(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
    fg_setcolor(0x0F);
    fg_move(400, 300);
    fg_drawx(400 + s.dx, 300 + s.dy);
    // Pixels on the line must become 0x55 ^ 0x0F = 0x5A; one toggled twice would still read 0x55.
    std::set<Pixel> l(line.begin(), line.end());
    const unsigned char* scr = kit::screen();
    for (int y = 250; y < 350; ++y)
      for (int x = 350; x < 750; ++x)
        ASSERT_EQ(scr[y * 800 + x], l.count({x, y}) ? 0x55 ^ 0x0F : 0x55);
    fg_move(400 + s.dx, 300 + s.dy);
    fg_drawx(400, 300);  // the other way round: the same pixels
    for (int i = 0; i < 800 * 600; ++i) ASSERT_EQ(scr[i], 0x55);
  }
}

TEST(Draw, DashFollowsTheMaskFromTheStart) {
  const int masks[] = {0x3333, 0x2222, 0xFFFF, 0x8000, 0x0001, 0xF0F0};
  for (int mask : masks)
    for (const Slope& s : Slopes) {
      int x1 = 400, y1 = 300, x2 = 400 + s.dx, y2 = 300 + s.dy;
      auto pixels = LinePixels(x1, y1, x2, y2);
      // Order the pixels from the start (x1, y1).
      std::sort(pixels.begin(), pixels.end(), [&](Pixel a, Pixel b) {
        return std::max(std::abs(a.first - x1), std::abs(a.second - y1)) <
               std::max(std::abs(b.first - x1), std::abs(b.second - y1));
      });
      std::set<Pixel> want;
      // The highest bit of the mask belongs to the first pixel, and the mask repeats every 16:
      // 0x8000 draws pixels 0, 16, 32, while 0x0001 draws 15, 31, 47.
      for (size_t i = 0; i < pixels.size(); ++i)
        if ((mask >> (15 - i % 16)) & 1) want.insert(pixels[i]);
      Clear();
      fg_setcolor(2);
      fg_move(x1, y1);
      fg_dash(x2, y2, mask);
      EXPECT_EQ(Set(), want) << std::hex << mask << std::dec << " " << s.dx << "," << s.dy;
    }
}

TEST(Draw, DashMask3333DrawsTwoOnTwoOff) {
  Clear();
  fg_setcolor(2);
  fg_move(10, 10);
  // 0x3333 is 0011 over and over, so the line starts with two pixels off.
  fg_dash(25, 10, 0x3333);
  const unsigned char* s = kit::screen();
  std::string row;
  for (int x = 10; x <= 25; ++x) row += s[10 * 800 + x] ? '#' : '.';
  EXPECT_EQ(row, "..##..##..##..##");
  Clear();
  fg_move(25, 20);
  // 0x2222 is 0010 repeated: the third of every four pixels counted from x 25, thus 23, 19, 15 and
  // 11.
  fg_dash(10, 20, 0x2222);  // from the right end
  row.clear();
  for (int x = 10; x <= 25; ++x) row += s[20 * 800 + x] ? '#' : '.';
  EXPECT_EQ(row, ".#...#...#...#..");
}

}  // namespace
