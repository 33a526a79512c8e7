// The screen frame as a user sees it: a white drawing area framed by black
// lines, grey bands under every place the tool bar, the selectors, the
// palette and the status line draw in, a sunken selector box, the status
// fields split by a dark and a light line; without its top part the frame
// leaves the picture, the menu bar and the tool bar alone.
#include <gtest/gtest.h>

#include <string>

#include "kit/headless.h"
#include "shell/geometry.h"
#include "shell/graphics.h"
#include "shell/testicon.h"
#include "toolbar/colours.h"

namespace {

constexpr int W = kit::ScreenWidth;
// 7 is none of the frame's colours 0, 243 and 255, so a pixel that still holds it was not painted.
constexpr int Untouched = 7;

int Pixel(int x, int y) { return kit::screen()[y * W + x]; }

// The first pixel of r that is not colour, or "" when all are.
std::string FirstOtherThan(const ScreenRect& r, int colour) {
  for (int y = r.Top; y <= r.Bottom; ++y)
    for (int x = r.Left; x <= r.Right; ++x)
      if (Pixel(x, y) != colour)
        return "(" + std::to_string(x) + "," + std::to_string(y) + ") is " +
               std::to_string(Pixel(x, y));
  return "";
}

void PaintScreen(int colour) {
  fg_setcolor(colour);
  fg_rect(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
}

constexpr ScreenRect Area = {AreaLeft, AreaRight, AreaTop, AreaBottom};

TEST(Frame, FramesABlankDrawingArea) {
  PaintScreen(Untouched);
  DrawFrontEnd(1);
  EXPECT_EQ(FirstOtherThan(Area, ColorWhite), "");
  // A black line on every side, just outside the area.
  EXPECT_EQ(FirstOtherThan({AreaLeft - 1, AreaRight + 1, AreaTop - 1, AreaTop - 1}, ColorBlack),
            "");
  EXPECT_EQ(FirstOtherThan({AreaLeft - 1, AreaLeft - 1, AreaTop, AreaBottom + 1}, ColorBlack), "");
  EXPECT_EQ(FirstOtherThan({AreaRight + 1, AreaRight + 1, AreaTop, AreaBottom + 1}, ColorBlack),
            "");
  EXPECT_EQ(FirstOtherThan({AreaLeft, AreaRight, AreaBottom + 1, AreaBottom + 1}, ColorBlack), "");
  EXPECT_TRUE(kit::pointer_shown());
}

TEST(Frame, LaysGreyUnderEveryPlaceOfTheLayout) {
  PaintScreen(Untouched);
  DrawFrontEnd(1);
  const std::pair<const char*, ScreenRect> places[] = {
      {"the menu bar", {ScreenLeft, ScreenRight, MenuBarTop, MenuBarBottom - 1}},
      {"the tool grid", ToolGrid.Cell(0, 0)},
      {"the selector box", SelectorInside},
      {"the palette", PaletteGrid.Whole()},
      {"the colour display",
       {ForeColourShown.Left, BackColourShown.Right, ForeColourShown.Top, BackColourShown.Bottom}},
      {"the help field", {HelpFieldLeft, HelpFieldRight, StatusFieldTop, StatusFieldBottom}},
      {"the position field",
       {PositionFieldLeft, PositionFieldRight, StatusFieldTop, StatusFieldBottom}},
  };
  for (const auto& [name, r] : places) EXPECT_EQ(FirstOtherThan(r, ColorGray), "") << name;
  // No pixel below the top band is left as it was.
  for (int y = MenuBarTop; y <= ScreenBottom; ++y)
    for (int x = ScreenLeft; x <= ScreenRight; ++x)
      ASSERT_NE(Pixel(x, y), Untouched) << x << "," << y;
}

TEST(Frame, SelectorBoxIsSunkenAndStatusFieldsAreSplit) {
  PaintScreen(Untouched);
  DrawFrontEnd(1);
  const ScreenRect& B = SelectorBox;
  EXPECT_EQ(FirstOtherThan({B.Left, B.Left, B.Top, B.Bottom - 1}, ColorBlack), "") << "left";
  EXPECT_EQ(FirstOtherThan({B.Left, B.Right - 1, B.Top, B.Top}, ColorBlack), "") << "top";
  EXPECT_EQ(FirstOtherThan({B.Right, B.Right, B.Top, B.Bottom}, ColorWhite), "") << "right";
  EXPECT_EQ(FirstOtherThan({B.Left + 1, B.Right, B.Bottom, B.Bottom}, ColorWhite), "") << "bottom";
  // Between the two fields, and after the second: a dark line, then a
  // light one, then (after the position field) the empty third field.
  for (int y = StatusFieldTop; y <= StatusFieldBottom; ++y) {
    EXPECT_EQ(Pixel(HelpFieldRight + 1, y), ColorBlack) << y;
    EXPECT_EQ(Pixel(HelpFieldRight + 2, y), ColorWhite) << y;
    EXPECT_EQ(Pixel(PositionFieldRight + 2, y), ColorWhite) << y;
    EXPECT_EQ(Pixel(PositionFieldRight + 3, y), ColorBlack) << y;
  }
}

TEST(Frame, WithoutTopPartLeavesAPictureTheMenuBarAndTheToolBarAlone) {
  PaintScreen(Untouched);
  DrawFrontEnd(1);
  fg_setcolor(30);
  fg_rect(AreaLeft, AreaRight, AreaTop, AreaBottom);  // an opened picture
  fg_rect(ScreenLeft, ScreenRight, MenuBarTop, MenuBarBottom - 1);
  fg_rect(ToolGrid.Left, ToolGrid.Left + 2, ToolGrid.Top, ToolGrid.Top + 2);
  DrawFrontEnd(0);
  EXPECT_EQ(FirstOtherThan(Area, 30), "");
  EXPECT_EQ(FirstOtherThan({ScreenLeft, ScreenRight, MenuBarTop, MenuBarBottom - 1}, 30), "");
  EXPECT_EQ(FirstOtherThan({ToolGrid.Left, ToolGrid.Left + 2, ToolGrid.Top, ToolGrid.Top + 2}, 30),
            "");
  // The frame's own lines and lower bands are drawn again.
  EXPECT_EQ(FirstOtherThan({AreaLeft - 1, AreaRight + 1, AreaTop - 1, AreaTop - 1}, ColorBlack),
            "");
  EXPECT_EQ(FirstOtherThan(PaletteGrid.Whole(), ColorGray), "");
}

}  // namespace
