// The status line: what each field shows, that it redraws only on a change,
// and that it leaves the kit's colour alone.
#include <gtest/gtest.h>

#include "kit/headless.h"
#include "shell/graphics.h"
#include "shell/statbar.h"
#include "tests/support/screen.h"
#include "toolbar/colours.h"

namespace {

using screen_test::Count;

// Paints the whole status band in a colour the status bar never uses, so
// every pixel it draws shows.
void Mark(int colour = 7) {
  fg_setcolor(colour);
  fg_rect(ScreenLeft, ScreenRight, StatusFieldTop, StatusFieldBottom);
}

// Display compares positions, not pixels, so painting over the field with Mark tells a redraw from
// a skipped call: a 7 that is left shows where nothing was drawn.
TEST(StatusBar, DisplayDrawsOnlyOnChange) {
  StatusBar bar;
  Mark();
  bar.Display(5, 7);
  EXPECT_GT(
      Count(PositionFieldLeft, PositionFieldRight, StatusFieldTop, StatusFieldBottom, ColorBlack),
      0)
      << "the position is printed";
  EXPECT_EQ(Count(PositionFieldLeft, PositionFieldRight, StatusFieldTop, StatusFieldBottom, 7), 0)
      << "the field's background is painted";
  Mark();
  bar.Display(5, 7);
  // 19 is the field's height, rows 581 to 599; the full count means no pixel was touched.
  EXPECT_EQ(Count(PositionFieldLeft, PositionFieldRight, StatusFieldTop, StatusFieldBottom, 7),
            (PositionFieldRight - PositionFieldLeft + 1) * 19)
      << "same value: untouched";
  bar.Display(-1, -1);
  EXPECT_EQ(
      Count(PositionFieldLeft, PositionFieldRight, StatusFieldTop, StatusFieldBottom, ColorGray),
      (PositionFieldRight - PositionFieldLeft + 1) * 19)
      << "cleared";
  Mark();
  bar.Display(-1, -1);
  EXPECT_EQ(Count(PositionFieldLeft, PositionFieldRight, StatusFieldTop, StatusFieldBottom, 7),
            (PositionFieldRight - PositionFieldLeft + 1) * 19)
      << "cleared once only";
}

// (-1,-1) is also the value that clears the field, so a new bar must not start out holding it as
// its last position, or this call would pass for a repeat and draw nothing.
TEST(StatusBar, FirstDisplayAlwaysDraws) {
  StatusBar bar;
  Mark();
  bar.Display(-1, -1);
  EXPECT_EQ(
      Count(PositionFieldLeft, PositionFieldRight, StatusFieldTop, StatusFieldBottom, ColorGray),
      (PositionFieldRight - PositionFieldLeft + 1) * 19);
  EXPECT_EQ(Count(PositionFieldRight + 1, ScreenRight, StatusFieldTop, StatusFieldBottom, 7),
            (ScreenRight - PositionFieldRight) * 19)
      << "only its field";
}

TEST(StatusBar, PositionTextStartsAtTheFieldsLeftEdge) {
  StatusBar bar;
  Mark();
  bar.Display(0, 0);
  // "0,0": three glyphs from x 561, their lower edge on row 599 at the most.
  EXPECT_GT(Count(PositionFieldLeft, PositionFieldLeft + 7, StatusFieldTop, StatusFieldBottom,
                  ColorBlack),
            0);
  // Glyphs are 8 pixels wide: the third covers 561 + 16 = 577 to 584, and from 585 on there is no
  // ink.
  EXPECT_GT(Count(577, 584, StatusFieldTop, StatusFieldBottom, ColorBlack), 0);
  EXPECT_EQ(Count(585, PositionFieldRight, StatusFieldTop, StatusFieldBottom, ColorBlack), 0);
}

TEST(StatusBar, MessagesAreNotCutToTheirField) {
  StatusBar bar;
  Mark();
  std::string text(80, 'W');  // 640 pixels: past the field's end at x 558
  // From x 3, 640 pixels reach x 642, past the position field's left edge at 561.
  bar.PostMessage(text.c_str());
  EXPECT_GT(Count(3, 558, 581, 596, ColorBlack), 0);
  EXPECT_GT(Count(562, 642, 581, 596, ColorBlack), 0) << "printed beyond x 558";
  EXPECT_EQ(Count(0, 558, 597, 599, 7), 0) << "the field is painted to row 599";
}

TEST(StatusBar, EmptyMessageClearsTheHelpField) {
  StatusBar bar;
  // Text goes in first, so that the empty message has something to wipe. The field is 559 columns
  // by 19 rows, 10621 pixels, and one leftover fails the count.
  bar.PostDefMessage();
  EXPECT_GT(Count(HelpFieldLeft, HelpFieldRight, StatusFieldTop, StatusFieldBottom, ColorBlack), 0);
  bar.PostMessage("");
  EXPECT_EQ(Count(HelpFieldLeft, HelpFieldRight, StatusFieldTop, StatusFieldBottom, ColorGray),
            559 * 19);
}

TEST(StatusBar, KeepsTheKitsColour) {
  StatusBar bar;
  // Several colours are tried because a bar that left its own colour set would pass for that one.
  // Display gets a new x each round, as a repeated position draws nothing and would prove nothing.
  for (int colour : {0, 17, 243, 255}) {
    fg_setcolor(colour);
    bar.PostMessage("help");
    EXPECT_EQ(fg_getcolor(), colour);
    bar.Display(colour, 3);
    EXPECT_EQ(fg_getcolor(), colour);
    bar.PostDefMessage();
    EXPECT_EQ(fg_getcolor(), colour);
  }
}

}  // namespace
