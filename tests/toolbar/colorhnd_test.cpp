// The colour palette: the swatches and the current-colour display, which
// swatch a click on each border takes, and the buttons that choose.
#include "toolbar/colorhnd.h"

#include <gtest/gtest.h>

#include "shell/graphics.h"
#include "tests/toolbar/toolbar_support.h"
#include "toolbar/colours.h"

namespace {

using toolbar_test::AllOf;
using toolbar_test::Count;
using toolbar_test::Fill;
using toolbar_test::Pixel;
using toolbar_test::Pointer;

constexpr int Marker = 7;

// A framed swatch: black outline, white outline inside it, filled middle.
void ExpectSwatch(int x1, int x2, int y1, int y2, int fill) {
  SCOPED_TRACE(testing::Message() << "swatch " << x1 << ".." << x2 << ", " << y1 << ".." << y2);
  EXPECT_EQ(Count(x1, x2, y1, y1, ColorBlack) + Count(x1, x2, y2, y2, ColorBlack) +
                Count(x1, x1, y1 + 1, y2 - 1, ColorBlack) +
                Count(x2, x2, y1 + 1, y2 - 1, ColorBlack),
            2 * (x2 - x1 + 1) + 2 * (y2 - y1 - 1));
  EXPECT_TRUE(AllOf(x1 + 1, x2 - 1, y1 + 1, y1 + 1, ColorWhite));
  EXPECT_TRUE(AllOf(x1 + 1, x2 - 1, y2 - 1, y2 - 1, ColorWhite));
  EXPECT_TRUE(AllOf(x1 + 1, x1 + 1, y1 + 1, y2 - 1, ColorWhite));
  EXPECT_TRUE(AllOf(x2 - 1, x2 - 1, y1 + 1, y2 - 1, ColorWhite));
  EXPECT_TRUE(AllOf(x1 + 2, x2 - 2, y1 + 2, y2 - 2, fill));
}

// The fore colour's swatch whole, and the part of the back colour's swatch
// that it leaves free.
int ShownFore() { return Pixel(50, 546); }
int ShownBack() { return Pixel(62, 558); }

TEST(ColorHandler, ShowDrawsThePaletteAndTheDisplay) {
  Fill(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom, Marker);
  ColorHandler palette;
  EXPECT_TRUE(AllOf(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom, Marker))
      << "the constructor draws nothing";
  fg_setcolor(17);
  EXPECT_EQ(palette.Show(), 1);
  EXPECT_EQ(fg_getcolor(), 17);
  // The last column and the lower row are drawn last, whole.
  ExpectSwatch(308, 324, 550, 566, ColorDraw[27]);
  ExpectSwatch(308, 324, 534, 550, 9);
  for (int column = 0; column < 14; ++column)
    for (int row = 0; row < 2; ++row)
      EXPECT_TRUE(AllOf(102 + 16 * column, 114 + 16 * column, 536 + 16 * row, 548 + 16 * row,
                        ColorDraw[2 * column + row]))
          << "column " << column << " row " << row;
  EXPECT_TRUE(AllOf(100, 324, 534, 534, ColorBlack)) << "shared borders: the outer frame";
  EXPECT_TRUE(AllOf(116, 116, 534, 566, ColorBlack));
  EXPECT_TRUE(AllOf(100, 324, 550, 550, ColorBlack));
  // The display: fore 0 over back 255, the fore swatch on top.
  ExpectSwatch(42, 58, 538, 554, ColorBlack);
  EXPECT_TRUE(AllOf(59, 64, 548, 560, ColorWhite));
  EXPECT_EQ(Count(66, 66, 546, 562, ColorBlack), 17) << "the back swatch's frame";
  // Nothing else.
  EXPECT_TRUE(AllOf(325, ScreenRight, ScreenTop, ScreenBottom, Marker));
  EXPECT_TRUE(AllOf(0, 99, 0, 537, Marker));
  EXPECT_TRUE(AllOf(ScreenLeft, ScreenRight, 567, ScreenBottom, Marker));
  EXPECT_TRUE(AllOf(67, 99, ScreenTop, ScreenBottom, Marker));
}

// One pass of the handler from the start colours: which colours it sets and
// whether it redraws the display.
TEST(ColorHandler, HandlerTable) {
  struct Case {
    int x, y, z;
    int fore, back;
    bool redrawn;
  } cases[] = {
      {108, 558, 1, 255, 255, true},  // lower swatch of column 0
      {316, 540, 2, 0, 9, true},      // upper swatch of column 13
      {115, 540, 2, 0, 0, true},      // column 0 up to x 115
      {116, 540, 1, 208, 255, true},  // the shared border: column 1
      {324, 558, 1, 177, 255, true},  // the outer right border: column 13
      {325, 540, 1, 0, 255, false},  {100, 534, 2, 0, 0, true},
      {99, 540, 2, 0, 255, false},   {200, 533, 1, 0, 255, false},
      {120, 549, 1, 208, 255, true}, {120, 550, 1, 228, 255, true},  // the shared border: row 1
      {120, 566, 1, 228, 255, true},  // the outer bottom border: row 1
      {120, 567, 1, 0, 255, false},  {168, 540, 2, 0, 64, true},
      {252, 558, 2, 0, 68, true},    // entry 19, the second 68
      {260, 540, 3, 0, 255, true},   // both buttons: nothing chosen, yet redrawn
      {260, 540, 0, 0, 255, false},  // no button
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " buttons " << c.z);
    ColorHandler palette;
    Fill(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom, Marker);
    Pointer(c.x, c.y, c.z);
    fg_setcolor(33);
    palette.Handler();
    EXPECT_EQ(palette.GetForeColor(), c.fore);
    EXPECT_EQ(palette.GetBackColor(), c.back);
    EXPECT_EQ(fg_getcolor(), 33);
    if (c.redrawn) {
      EXPECT_EQ(ShownFore(), c.fore);
      EXPECT_EQ(ShownBack(), c.back);
    } else {
      EXPECT_TRUE(AllOf(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom, Marker))
          << "nothing drawn";
    }
    EXPECT_TRUE(AllOf(100, 324, 534, 566, Marker)) << "the swatches are not redrawn";
  }
}

TEST(ColorHandler, SettersAcceptAnyIndex) {
  ColorHandler palette;
  Fill(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom, Marker);
  fg_setcolor(21);
  palette.SetForeColor(17);
  EXPECT_EQ(palette.GetForeColor(), 17);
  EXPECT_EQ(ShownFore(), 17);
  EXPECT_EQ(ShownBack(), ColorWhite);
  palette.SetBackColor(200);
  EXPECT_EQ(palette.GetBackColor(), 200);
  EXPECT_EQ(ShownBack(), 200);
  EXPECT_EQ(ShownFore(), 17) << "the fore swatch stays on top";
  EXPECT_EQ(fg_getcolor(), 21);
}

TEST(ColorHandler, GlobalStartsWithBlackOverWhite) {
  EXPECT_EQ(ColorHnd.GetForeColor(), ColorBlack);
  EXPECT_EQ(ColorHnd.GetBackColor(), ColorWhite);
}

}  // namespace
