// The block copies: a rectangle read and drawn back row by row, the read cut
// to the screen (the rest of the buffer left), the drawing cut to the
// clipping rectangle.
#include <gtest/gtest.h>

#include <vector>

#include "shell/graphics.h"
#include "tests/support/screen.h"

namespace {

using screen_test::Pixel;
using screen_test::Region;

// Neighbouring columns differ by 3 and neighbouring rows by 11 (mod 256), so a copy that lands one
// pixel off shows up. At (100, 50) the value is 850 % 256 = 82, at (300, 200) it is 28. Only for x
// and y of 0 or more: a negative sum would give a negative remainder.
int Colour(int x, int y) { return (x * 3 + y * 11) % 256; }

// The clip is opened first because an earlier test may have left a narrower one, and points
// outside it would keep their old colour.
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
  // Both ends of a range count: 100..106 is 7 columns, 50..53 is 4 rows.
  std::vector<unsigned char> block(7 * 4);
  fg_getrect(100, 106, 50, 53, block.data());
  EXPECT_EQ(block, Region(100, 106, 50, 53));
  fg_putrect(300, 306, 200, 203, block.data());
  EXPECT_EQ(Region(300, 306, 200, 203), block);
  // Just left of, right of and below the target, the painting must be untouched.
  EXPECT_EQ(Pixel(299, 200), Colour(299, 200));
  EXPECT_EQ(Pixel(307, 203), Colour(307, 203));
  EXPECT_EQ(Pixel(300, 204), Colour(300, 204));
}

TEST(BlockTest, ReadsOnlyTheScreenAndLeavesTheRestOfTheBuffer) {
  Paint();
  // The 7 marks bytes that the read must not write; the four screen pixels read here are 90, 93,
  // 101 and 104.
  std::vector<unsigned char> block(4 * 3, 7);
  // Row -1 and columns 800 and 801 are off the screen, but still take their place in the buffer:
  // row 0 starts at index 4.
  fg_getrect(798, 801, -1, 1, block.data());
  const std::vector<unsigned char> expected = {7,
                                               7,
                                               7,
                                               7,  // the row above the screen
                                               static_cast<unsigned char>(Colour(798, 0)),
                                               static_cast<unsigned char>(Colour(799, 0)),
                                               7,
                                               7,
                                               static_cast<unsigned char>(Colour(798, 1)),
                                               static_cast<unsigned char>(Colour(799, 1)),
                                               7,
                                               7};
  EXPECT_EQ(block, expected);
}

TEST(BlockTest, DrawsOnlyInsideTheClippingRectangle) {
  Paint();
  std::vector<unsigned char> block(5 * 5, 9);
  // Of the 5 by 5 block, 2 columns and rows 51..54 remain. The painting there runs from 82 to 138,
  // so a 9 can only come from the block.
  fg_setclip(102, 103, 51, 60);
  fg_putrect(100, 104, 50, 54, block.data());
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  for (int y = 50; y <= 54; ++y)
    for (int x = 100; x <= 104; ++x) {
      const bool inside = x >= 102 && x <= 103 && y >= 51;
      EXPECT_EQ(Pixel(x, y), inside ? 9 : Colour(x, y)) << x << ", " << y;
    }
}

}  // namespace
