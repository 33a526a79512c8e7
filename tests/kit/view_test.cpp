// The screen in windows of any size: where it lands, how the pointer maps
// back, and what a shrunken picture keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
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

// As large as the 4:3 shape allows, the bars on the other axis: a
// maximised window of a 1920 x 1200 screen is filled from top to bottom.
TEST(View, TheScreenFillsTheWindowAsFarAsItsShapeAllows) {
  const Placement cases[] = {
      {800, 600, {0, 0, 800, 600}},       {1700, 1300, {0, 12, 1700, 1275}},
      {1599, 1199, {0, 0, 1598, 1199}},   {600, 450, {0, 0, 600, 450}},
      {600, 600, {0, 75, 600, 450}},      {1000, 450, {200, 0, 600, 450}},
      {799, 600, {0, 0, 799, 599}},       {1, 1, {0, 0, 1, 1}},
      {1920, 1181, {173, 0, 1574, 1181}}, {1920, 1200, {160, 0, 1600, 1200}},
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

// Between whole factors the picture is the screen enlarged by the whole
// factor at or above and reduced to the window by area averaging: compared
// with that, done here the slow way, in doubles.
std::vector<uint32_t> EnlargedThenAveraged(const std::vector<uint32_t>& rgb, int pw, int ph) {
  const int k = (pw + W - 1) / W;
  std::vector<uint32_t> out(size_t(pw) * ph);
  auto channel = [&](int sx, int sy, int c) {
    return (rgb[size_t(sy) * W + sx] >> (8 * c)) & 0xFF;
  };
  for (int wy = 0; wy < ph; ++wy)
    for (int wx = 0; wx < pw; ++wx) {
      // The window pixel's footprint in pixels of the k-fold screen.
      const double x0 = double(wx) * W * k / pw, x1 = double(wx + 1) * W * k / pw;
      const double y0 = double(wy) * H * k / ph, y1 = double(wy + 1) * H * k / ph;
      double sum[3] = {0, 0, 0};
      for (int by = int(y0); by < y1; ++by)
        for (int bx = int(x0); bx < x1; ++bx) {
          const double a = (std::min<double>(bx + 1, x1) - std::max<double>(bx, x0)) *
                           (std::min<double>(by + 1, y1) - std::max<double>(by, y0));
          for (int c = 0; c < 3; ++c) sum[c] += a * channel(bx / k, by / k, c);
        }
      const double area = (x1 - x0) * (y1 - y0);
      uint32_t p = 0xFF000000u;
      for (int c = 0; c < 3; ++c) p |= uint32_t(sum[c] / area + 0.5) << (8 * c);
      out[size_t(wy) * pw + wx] = p;
    }
  return out;
}

TEST(View, BetweenWholeFactorsThePictureIsTheEnlargedScreenAveragedDown) {
  std::vector<uint32_t> rgb(size_t(W) * H, 0xFFFFFFFFu);
  // Colours scattered over the lower half, lines in the upper.
  for (size_t i = rgb.size() / 2; i < rgb.size(); i += 37)
    rgb[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
  for (int y = 0; y < H; ++y)
    for (int x = 100; x < 140; x += 4) rgb[size_t(y) * W + x] = 0xFF000000u;  // one-pixel lines
  for (const auto& [ww, wh] : {std::pair{1920, 1181}, std::pair{1000, 750}}) {
    View v;
    v.fit(ww, wh);
    const Rect& p = v.place();
    std::vector<uint32_t> out(size_t(ww) * wh, 7);
    v.draw(rgb.data(), p, reinterpret_cast<uint8_t*>(out.data()), ww * 4);
    const std::vector<uint32_t> want = EnlargedThenAveraged(rgb, p.w, p.h);
    for (int wy = 0; wy < p.h; ++wy)
      for (int wx = 0; wx < p.w; ++wx) {
        const uint32_t got = out[size_t(p.y + wy) * ww + p.x + wx], w = want[size_t(wy) * p.w + wx];
        for (int c = 0; c < 3; ++c)
          // Within 2 of 255: the weights are kept in 256ths.
          ASSERT_LE(std::abs(int((got >> (8 * c)) & 0xFF) - int((w >> (8 * c)) & 0xFF)), 2)
              << ww << "x" << wh << " at " << wx << "," << wy;
      }
    // Every one of the lines carries the same ink across the window's row.
    const int row = p.y + p.h / 4;
    std::vector<int> ink;
    for (int x = 100; x < 140; x += 4) {
      int wx0, wy0, wx1, wy1;
      v.to_window(x - 1, 0, wx0, wy0);
      v.to_window(x + 1, 0, wx1, wy1);
      int sum = 0;
      for (int wx = wx0; wx <= wx1; ++wx) sum += 255 - int(out[size_t(row) * ww + wx] & 0xFF);
      ink.push_back(sum);
    }
    for (int i : ink) EXPECT_NEAR(i, ink[0], 3) << ww << "x" << wh << ": lines of unequal ink";
  }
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
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
  for (int k = 1; k <= 3; ++k) {
    View v;
    const int ww = W * k + 10, wh = H * k;  // a whole factor with bars
    v.fit(ww, wh);
    std::vector<uint32_t> out(size_t(ww) * wh, 7);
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
