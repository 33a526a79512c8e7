// The block copies: a rectangle read and drawn back row by row, at its
// place or elsewhere, the drawing cut to the clipping rectangle.
#include <gtest/gtest.h>

#include <vector>

#include "shell/graphics.h"
#include "tests/support/screen.h"

namespace {

using screen_test::Pixel;
using screen_test::Region;

int Colour(int x, int y) { return (x * 3 + y * 11) % 256; }

void Paint() {
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  for (int y = 0; y < kit::ScreenHeight; ++y)
    for (int x = 0; x < kit::ScreenWidth; ++x) {
      fg_setcolor(Colour(x, y));
      fg_point(x, y);
    }
}

TEST(BlockTest, ReadsRowByRowAndDrawsBackElsewhere) {
  Paint();
  std::vector<unsigned char> block(7 * 4);
  fg_readrect(block.data(), 100, 106, 50, 53);
  EXPECT_EQ(block, Region(100, 106, 50, 53));
  fg_writerect(block.data(), 300, 306, 200, 203);
  EXPECT_EQ(Region(300, 306, 200, 203), block);
  EXPECT_EQ(Pixel(299, 200), Colour(299, 200));
  EXPECT_EQ(Pixel(307, 203), Colour(307, 203));
  EXPECT_EQ(Pixel(300, 204), Colour(300, 204));
}

TEST(BlockTest, DrawsOnlyInsideTheClippingRectangle) {
  Paint();
  std::vector<unsigned char> block(5 * 5, 9);
  fg_setclip(102, 103, 51, 60);
  fg_writerect(block.data(), 100, 104, 50, 54);
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  for (int y = 50; y <= 54; ++y)
    for (int x = 100; x <= 104; ++x) {
      const bool inside = x >= 102 && x <= 103 && y >= 51;
      EXPECT_EQ(Pixel(x, y), inside ? 9 : Colour(x, y)) << x << ", " << y;
    }
}

}  // namespace
