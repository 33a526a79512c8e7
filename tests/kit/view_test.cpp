// The screen in windows of any size: where it lands, how the pointer maps
// back, and what a shrunken picture keeps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "kit/view.h"

namespace {

using kit::Rect;
using kit::View;

// These tests fit a View to windows of many sizes and check where the screen lands, how points map
// between window and screen, and which pixels draw writes. The fit call comes first, since place,
// to_screen, to_window and draw answer for the fitted size. Drawing goes into a plain array of
// 32-bit pixels, its row length passed in bytes.
constexpr int W = kit::ScreenWidth, H = kit::ScreenHeight;

struct Placement {
  int window_w, window_h;
  Rect place;
};

TEST(View, TheScreenIsEnlargedByWholeFactorsOrShrunkToFitWithBars) {
  // A window that holds the screen gets the largest whole factor, centred with halves dropped:
  // 1599 x 1199 holds only factor 1, so the left bar is (1599 - 800) / 2 = 399. A smaller one gets
  // the largest 4:3 picture, 799 x 3 / 4 = 599 rows, but never less than one pixel.
  const Placement cases[] = {
      {800, 600, {0, 0, 800, 600}},       {1700, 1300, {50, 50, 1600, 1200}},
      {1599, 1199, {399, 299, 800, 600}}, {600, 450, {0, 0, 600, 450}},
      {600, 600, {0, 75, 600, 450}},      {1000, 450, {200, 0, 600, 450}},
      {799, 600, {0, 0, 799, 599}},       {1, 1, {0, 0, 1, 1}},
  };
  for (const Placement& c : cases) {
    View v;
    v.fit(c.window_w, c.window_h);
    const Rect& p = v.place();
    EXPECT_EQ(p.x, c.place.x) << c.window_w << "x" << c.window_h;
    EXPECT_EQ(p.y, c.place.y) << c.window_w << "x" << c.window_h;
    EXPECT_EQ(p.w, c.place.w) << c.window_w << "x" << c.window_h;
    EXPECT_EQ(p.h, c.place.h) << c.window_w << "x" << c.window_h;
  }
}

// Every window pixel maps back to a screen pixel it shows, and a screen
// pixel's own window pixel maps back to it (or, shrunk, to a neighbour that
// shares the window pixel).
TEST(View, ThePointerMapsBackThroughTheSameGeometry) {
  for (int size : {600, 800, 1600, 2400, 700}) {
    View v;
    v.fit(size, size * 3 / 4);
    const Rect& p = v.place();
    for (int wx = p.x; wx < p.x + p.w; ++wx) {
      int x, y;
      v.to_screen(wx, p.y, x, y);
      const Rect back = v.to_window(Rect{x, y, 1, 1});
      ASSERT_TRUE(wx >= back.x && wx < back.x + back.w) << size << ": window x " << wx;
    }
    const bool enlarged = p.w >= W;
    // Shrunk to 600, two of the 800 columns can share a window pixel and only one can come back
    // from it, hence the tolerance of 1.
    for (int x = 0; x < W; ++x) {
      int wx, wy, bx, by;
      v.to_window(x, 0, wx, wy);
      v.to_screen(wx, wy, bx, by);
      if (enlarged)
        ASSERT_EQ(bx, x) << size;
      else
        ASSERT_LE(std::abs(bx - x), 1) << size << ": screen x " << x;
    }
    int x, y;
    v.to_screen(-5, 100000, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, H - 1) << "clamped to the screen";
  }
}

std::vector<uint32_t> Shrunk(const std::vector<uint32_t>& rgb, int w, int h) {
  View v;
  v.fit(w, h);
  std::vector<uint32_t> out(size_t(w) * h, 0);
  v.draw(rgb.data(), v.place(), reinterpret_cast<uint8_t*>(out.data()), w * 4);
  return out;
}

TEST(View, AShrunkenScreenKeepsEveryOnePixelLineAndExactFlatColours) {
  std::vector<uint32_t> rgb(size_t(W) * H, 0xFF123456u);
  std::vector<uint32_t> flat = Shrunk(rgb, 600, 450);
  for (uint32_t p : flat) ASSERT_EQ(p, 0xFF123456u);

  rgb.assign(size_t(W) * H, 0xFFFFFFFFu);
  // Column 301 spans 225.75 to 226.5 in window pixels, half of window column 226. Averaging by
  // area gives about 127 there, under the limit of 160, while sampling at pixel centres reads
  // columns 300 and 302. Row 401 falls the same way on window row 301.
  for (int y = 0; y < H; ++y)
    rgb[size_t(y) * W + 301] = 0xFF000000u;  // the column nearest sampling drops
  for (int x = 0; x < W; ++x) rgb[size_t(401) * W + x] = 0xFF000000u;
  std::vector<uint32_t> out = Shrunk(rgb, 600, 450);
  for (int wy = 0; wy < 450; ++wy) {
    int darkest = 255;
    for (int wx = 220; wx < 232; ++wx)
      darkest = std::min<int>(darkest, out[size_t(wy) * 600 + wx] & 0xFF);
    ASSERT_LT(darkest, 160) << "the column is seen in window row " << wy;
  }
  int darkest = 255;
  for (int wy = 296; wy < 306; ++wy)
    darkest = std::min<int>(darkest, out[size_t(wy) * 600 + 10] & 0xFF);
  EXPECT_LT(darkest, 160) << "the row is seen";
}

TEST(View, AnEnlargedRectangleIsDrawnAsWholeBlocks) {
  std::vector<uint32_t> rgb(size_t(W) * H, 0xFF000000u);
  rgb[size_t(10) * W + 20] = 0xFFABCDEFu;
  View v;
  v.fit(1600, 1200);
  std::vector<uint32_t> out(size_t(1600) * 1200, 7);
  const Rect r = v.to_window(Rect{20, 10, 1, 1});
  EXPECT_EQ(r.x, 40);
  EXPECT_EQ(r.y, 20);
  EXPECT_EQ(r.w, 2);
  EXPECT_EQ(r.h, 2);
  v.draw(rgb.data(), Rect{38, 18, 6, 6}, reinterpret_cast<uint8_t*>(out.data()), 1600 * 4);
  for (int y = 18; y < 24; ++y)
    for (int x = 38; x < 44; ++x) {
      const bool inside = x >= 40 && x < 42 && y >= 20 && y < 22;
      ASSERT_EQ(out[size_t(y) * 1600 + x], inside ? 0xFFABCDEFu : 0xFF000000u) << x << "," << y;
    }
  EXPECT_EQ(out[size_t(17) * 1600 + 40], 7u) << "nothing outside the rectangle";
}

// Any rectangle of the window, starting and ending inside a block, at every
// whole factor, shows in each window pixel the screen pixel it covers.
TEST(View, EveryWindowPixelOfAnEnlargedRectangleShowsItsScreenPixel) {
  std::vector<uint32_t> rgb(size_t(W) * H);
  // Neighbouring pixels get different colours, so a shift by one shows, and the top byte keeps
  // every source pixel apart from the filler 7.
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
  for (int k = 1; k <= 3; ++k) {
    View v;
    const int ww = W * k + 10, wh = H * k + 6;
    v.fit(ww, wh);
    std::vector<uint32_t> out(size_t(ww) * wh, 7);
    // The extra 10 and 6 pixels leave bars of 5 and 3 without raising the factor. At k = 3 the
    // rectangle starts 7 pixels into the picture, inside block 2, and its last pixel, 28, is
    // inside block 9.
    const Rect r{v.place().x + 2 * k + 1 % k, v.place().y + k + 2 % k, 7 * k + 1, 3 * k + 1};
    v.draw(rgb.data(), r, reinterpret_cast<uint8_t*>(out.data()), ww * 4);
    for (int wy = r.y; wy < r.y + r.h; ++wy)
      for (int wx = r.x; wx < r.x + r.w; ++wx) {
        const int sx = (wx - v.place().x) / k, sy = (wy - v.place().y) / k;
        ASSERT_EQ(out[size_t(wy) * ww + wx], rgb[size_t(sy) * W + sx])
            << k << ": " << wx << "," << wy;
      }
    EXPECT_EQ(out[size_t(r.y) * ww + r.x + r.w], 7u) << "nothing right of the rectangle";
  }
}

}  // namespace
