// The line-thickness and brush-style panels: what each item looks like,
// which points pick an item, and which buttons do.
#include <gtest/gtest.h>

#include "shell/geometry.h"
#include "shell/graphics.h"
#include "tests/toolbar/toolbar_support.h"
#include "toolbar/brush.h"
#include "toolbar/colours.h"
#include "toolbar/thick.h"

namespace {

using toolbar_test::AllOf;
using toolbar_test::Count;
using toolbar_test::Fill;
using toolbar_test::Pixel;
using toolbar_test::Pointer;

// Draws the two panels, or hands them a pointer position, and counts pixels afterwards. The screen
// is usually filled with Marker first: pixels that still hold it were left alone, so a count shows
// both how much was drawn and that nothing else was touched. This needs Marker to differ from the
// four panel colours. The Expect helpers check one item at a time, placing it with LineCentre or
// BrushCentre and taking its colours from For. The handler tests must set the pointer before they
// call Handler, which acts on what it finds there.
constexpr int Marker = 7;
// Places within the selector box, from its upper-left corner.
constexpr int X0 = SelectorBox.Left, Y0 = SelectorBox.Top;

// Items 0 to 3 are centred 16, 32, 48 and 64 rows below Y0 and reach 5 rows each way. Item 0
// covers rows 11 to 21 and item 1 rows 27 to 37, so the five rows between them belong to neither.
int LineCentre(int item) { return Y0 + 16 + 16 * item; }
// The pitch of 20 is one less than the 21 rows an item is drawn in: item 0 takes rows 10 to 30 and
// item 1 rows 30 to 50, so neighbours share a row.
int BrushCentre(int item) { return Y0 + 20 + 20 * item; }

// The colours an item is drawn in.
struct Colours {
  int background, sample;
};
Colours For(bool selected) {
  return selected ? Colours{ColorBlue, ColorWhite} : Colours{ColorGray, ColorBlack};
}

// Every row of a thickness item: the sample's pixels over x 5..45 of the box, the
// rest background; rows beyond the sample pure background.
void ExpectLineItem(int item, bool selected) {
  SCOPED_TRACE(testing::Message() << "thickness item " << item << (selected ? " selected" : ""));
  const Colours c = For(selected);
  // How far the sample reaches from its centre row: items 0 and 1 are one row thick, item 2 three
  // rows and item 3 five.
  const int half = item == 3 ? 2 : item == 2 ? 1 : 0;
  const int yc = LineCentre(item);
  for (int d = -5; d <= 5; ++d) {
    // The dash repeats two gaps and two dots, so 41 pixels hold ten full groups with 20 dots and
    // end on one more gap.
    int want = d < -half || d > half ? 0 : item == 0 ? 20 : 41;  // 0x3333: 2 of every 4
    EXPECT_EQ(Count(X0 + 5, X0 + 45, yc + d, yc + d, c.sample), want) << "row " << yc + d;
    EXPECT_EQ(Count(X0 + 5, X0 + 45, yc + d, yc + d, c.background), 41 - want) << "row " << yc + d;
  }
  if (item == 0) {
    EXPECT_EQ(Pixel(X0 + 5, yc), c.background) << "the dash starts with two gaps";
    EXPECT_EQ(Pixel(X0 + 7, yc), c.sample);
  }
}

void ExpectBrushItem(int item, bool selected) {
  SCOPED_TRACE(testing::Message() << "brush item " << item << (selected ? " selected" : ""));
  const Colours c = For(selected);
  const int yc = BrushCentre(item);
  // Rows yc - 9 to yc + 9 leave out the item's first and last row, which a neighbour may have
  // drawn over. Item 0's sample is an 11 x 11 square, leaving 399 - 121 = 278 background pixels; a
  // diagonal leaves 388.
  EXPECT_EQ(Count(X0 + 15, X0 + 35, yc - 9, yc + 9, c.sample), item == 0 ? 121 : 11);
  EXPECT_EQ(Count(X0 + 15, X0 + 35, yc - 9, yc + 9, c.background),
            21 * 19 - (item == 0 ? 121 : 11));
  if (item == 0) {
    EXPECT_TRUE(AllOf(X0 + 20, X0 + 30, yc - 5, yc + 5, c.sample));
  }
  // Item 1 falls to the right and item 2 rises. As the count above allows just 11 sample pixels,
  // finding all of these rules out strays.
  for (int t = 0; t <= 10 && item != 0; ++t)
    EXPECT_EQ(Pixel(X0 + 20 + t, item == 1 ? yc - 5 + t : yc + 5 - t), c.sample) << t;
}

TEST(Selectors, StartValuesAndState) {
  Style line(ThicknessLayout);
  BrushStyle brush(BrushLayout);
  EXPECT_EQ(line.GetStyle(), 1);
  EXPECT_EQ(brush.GetStyle(), 0);
  // These two objects are shared, so their start values hold only while nothing run earlier in the
  // process has changed them; the tests here set styles on panels of their own.
  EXPECT_EQ(LineStyle.GetStyle(), 1);
  EXPECT_EQ(PBStyle.GetStyle(), 0);
  EXPECT_EQ(line.GetState(), 0);
  EXPECT_EQ(brush.GetState(), 0);
  line.Show();
  brush.Show();
  EXPECT_EQ(line.GetState(), 0) << "showing does not touch the flag";
  line.ChangeState();
  brush.ChangeState();
  line.Hide();
  brush.Hide();
  EXPECT_EQ(line.GetState(), 1) << "nor does hiding";
  EXPECT_EQ(brush.GetState(), 1);
  line.ChangeState();
  EXPECT_EQ(line.GetState(), 0);
}

TEST(Selectors, ShowDrawsEveryItemAndNothingElse) {
  Fill(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom, Marker);
  Style line(ThicknessLayout);
  line.Show();
  for (int item = 0; item < 4; ++item) ExpectLineItem(item, item == 1);
  int drawn = 4 * 41 * 11;
  EXPECT_EQ(Count(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom, Marker), 800 * 600 - drawn);
  EXPECT_TRUE(kit::pointer_shown());

  Fill(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom, Marker);
  BrushStyle brush(BrushLayout);
  brush.Show();
  for (int item = 0; item < 3; ++item) ExpectBrushItem(item, item == 0);
  EXPECT_TRUE(AllOf(X0 + 15, X0 + 35, Y0 + 30, Y0 + 30, ColorGray))
      << "item 1 drawn over item 0's last row";
  // Rows 10 to 70 make 61 rather than 3 * 21 = 63, because two rows are shared.
  EXPECT_EQ(Count(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom, Marker), 800 * 600 - 21 * 61);
}

TEST(Selectors, HideWipesTheInsideOfTheSharedFrame) {
  for (bool brush_panel : {false, true}) {
    Fill(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom, Marker);
    if (brush_panel) {
      BrushStyle(BrushLayout).Hide();
    } else {
      Style(ThicknessLayout).Hide();
    }
    EXPECT_TRUE(AllOf(SelectorInside.Left, SelectorInside.Right, SelectorInside.Top,
                      SelectorInside.Bottom, ColorGray));
    EXPECT_EQ(Count(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom, Marker), 800 * 600 - 49 * 79)
        << "the frame stays";
  }
}

// A pass of Handler from the start style: the style afterwards, and whether
// it redrew the old and the new item (the panel is marked before).
struct Click {
  int x, y, z;
  int style;
  bool drawn;
};

TEST(Selectors, ThicknessHandlerTable) {
  // Columns 5 and 45 are drawn but pick nothing, while an item's first and last rows, 11 and 21
  // for item 0, do pick it. The button value must be exactly 1: 0, 2 and 3 over item 3 leave the
  // style at 1.
  const Click cases[] = {
      {X0 + 5, Y0 + 16, 1, 1, false},  {X0 + 6, Y0 + 16, 1, 0, true},
      {X0 + 44, Y0 + 16, 1, 0, true},  {X0 + 45, Y0 + 16, 1, 1, false},
      {X0 + 25, Y0 + 10, 1, 1, false}, {X0 + 25, Y0 + 11, 1, 0, true},
      {X0 + 25, Y0 + 21, 1, 0, true},  {X0 + 25, Y0 + 22, 1, 1, false},  // between items 0 and 1
      {X0 + 25, Y0 + 26, 1, 1, false}, {X0 + 25, Y0 + 27, 1, 1, true},
      {X0 + 25, Y0 + 42, 1, 1, false}, {X0 + 25, Y0 + 43, 1, 2, true},
      {X0 + 25, Y0 + 53, 1, 2, true},  {X0 + 25, Y0 + 58, 1, 1, false},
      {X0 + 25, Y0 + 59, 1, 3, true},  {X0 + 25, Y0 + 69, 1, 3, true},
      {X0 + 25, Y0 + 70, 1, 1, false}, {X0 + 25, Y0 + 64, 2, 1, false},
      {X0 + 25, Y0 + 64, 3, 1, false}, {X0 + 25, Y0 + 64, 0, 1, false},
      {X0 + 25, Y0 + 32, 1, 1, true},  // the current one: redrawn, unchanged
  };
  for (const Click& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " buttons " << c.z);
    // A new panel for each case, so that every row of the table starts from style 1.
    Style line(ThicknessLayout);
    Fill(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom, Marker);
    Pointer(c.x, c.y, c.z);
    line.Handler();
    EXPECT_EQ(line.GetStyle(), c.style);
    if (c.drawn) {
      ExpectLineItem(1, c.style == 1);
      ExpectLineItem(c.style, true);
      int items = c.style == 1 ? 1 : 2;
      EXPECT_EQ(Count(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom, Marker),
                800 * 600 - items * 41 * 11)
          << "only those two";
    } else {
      EXPECT_TRUE(AllOf(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom, Marker))
          << "nothing drawn";
    }
  }
}

TEST(Selectors, BrushHandlerTable) {
  // Unlike the thickness items, these exclude their edge rows too: row 30, shared by items 0 and
  // 1, picks neither.
  const Click cases[] = {
      {X0 + 15, Y0 + 40, 1, 0, false}, {X0 + 16, Y0 + 40, 1, 1, true},
      {X0 + 34, Y0 + 40, 1, 1, true},  {X0 + 35, Y0 + 40, 1, 0, false},
      {X0 + 25, Y0 + 10, 1, 0, false}, {X0 + 25, Y0 + 11, 1, 0, true},
      {X0 + 25, Y0 + 29, 1, 0, true},  {X0 + 25, Y0 + 30, 1, 0, false},  // between items 0 and 1
      {X0 + 25, Y0 + 31, 1, 1, true},  {X0 + 25, Y0 + 50, 1, 0, false},
      {X0 + 25, Y0 + 51, 1, 2, true},  {X0 + 25, Y0 + 69, 1, 2, true},
      {X0 + 25, Y0 + 70, 1, 0, false},  // below the panel
      {X0 + 25, Y0 + 75, 1, 0, false}, {X0 + 25, Y0 + 60, 2, 0, false},
      {X0 + 25, Y0 + 60, 3, 0, false},
  };
  for (const Click& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " buttons " << c.z);
    BrushStyle brush(BrushLayout);
    Fill(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom, Marker);
    Pointer(c.x, c.y, c.z);
    brush.Handler();
    EXPECT_EQ(brush.GetStyle(), c.style);
    if (c.drawn) {
      if (c.style != 0) ExpectBrushItem(0, false);
      ExpectBrushItem(c.style, true);
    } else {
      EXPECT_TRUE(AllOf(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom, Marker))
          << "nothing drawn";
    }
  }
}

// SetStyle keeps the panel in one piece: exactly one item selected.
TEST(Selectors, SelectingInTurnLeavesOneItemSelected) {
  Style line(ThicknessLayout);
  line.Show();
  // The walk leaves the start style 1, visits both ends, repeats 2 to select the current item
  // again, and returns to 1.
  for (int style : {3, 0, 2, 2, 1}) {
    line.SetStyle(style);
    for (int item = 0; item < 4; ++item) ExpectLineItem(item, item == style);
  }
  BrushStyle brush(BrushLayout);
  brush.Show();
  for (int style : {2, 1, 0}) {
    brush.SetStyle(style);
    EXPECT_EQ(brush.GetStyle(), style);
    for (int item = 0; item < 3; ++item) ExpectBrushItem(item, item == style);
  }
}

}  // namespace
