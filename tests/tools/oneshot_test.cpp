// The tools that act once per press: flood fill, text, and the clip
// selection with its dashed frame.
#include <gtest/gtest.h>

#include "canvas/funhnd.h"
#include "dialogs/dialog.h"
#include "tests/tools/tooltest.h"
#include "tools/function.h"

using namespace tooltest;

namespace {

// Paper, fore and back colours differ, so a drawn pixel, a bare one and a preview pixel can be
// told apart: an exclusive-or of paper and back gives 30 ^ 255 = 225, which is none of the three.
constexpr int PaperColour = 30, Fore = 4, Back = 255;

// Both ends are included, and the order is x1, x2, y1, y2, not corner by corner.
Points Box(int x1, int x2, int y1, int y2) {
  Points out;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) out.insert({x, y});
  return out;
}

// --- flood fill ---------------------------------------------------------------

TEST(Flood, FillsTheInsideOfAClosedShape) {
  Paper(PaperColour, Fore, Back);
  fg_setcolor(9);
  fg_box(200, 300, 150, 250);
  // A colour used nowhere else in the test, so finding it again after the fill shows that the tool
  // restored it.
  fg_setcolor(12);
  // Taken after the border is drawn, so the border is part of the starting picture. The equality
  // below then also fails if the fill eats into the border, since only x 201 to 299 and y 151 to
  // 249 may change.
  Picture before = Screen();
  Drive("down 250 200\nup\n", DrawFlood);
  EXPECT_EQ(ChangedSince(before), Box(201, 299, 151, 249));
  EXPECT_TRUE(NotColour(ChangedSince(before), Fore).empty());
  EXPECT_EQ(fg_getcolor(), 12) << "the kit's colour is put back";
  EXPECT_TRUE(kit::pointer_shown());
}

TEST(Flood, StopsAtTheDrawingArea) {
  // The screen around the area has the paper's colour too: only the clip
  // keeps the fill in.
  Paper(PaperColour, Fore, Back, PaperColour);
  Picture before = Screen();
  Drive("down 100 100\nup\n", DrawFlood);
  EXPECT_EQ(ChangedSince(before), Box(AreaLeft, AreaRight, AreaTop, AreaBottom));
}

// --- text -----------------------------------------------------------------

class Text : public ::testing::Test {
 protected:
  // Once a run, as the program does at start-up.
  static void SetUpTestSuite() { DialogBox.Init(); }
  // Colour 12 is neither paper, fore nor back, so a tool that leaves its own colour set is
  // noticed.
  void SetUp() override {
    Paper(PaperColour, Fore, Back);
    fg_setcolor(12);
    before = Screen();
  }
  // Presses below the dialog box, so the box never covers the text.
  void Type(const std::string& keys) { Drive("down 100 460\nup\n" + keys, DrawText); }
  Picture before;
};

TEST_F(Text, PrintedWithTheFirstCharactersLowerLeftCornerAtThePress) {
  Type("text Hello\nkey enter\n");
  Points drawn = ChangedSince(before);
  EXPECT_FALSE(drawn.empty());
  EXPECT_TRUE(NotColour(drawn, Fore).empty());
  // The starting values lie at the far ends, so the first drawn pixel replaces both.
  int left = 800, bottom = 0;
  for (const Point& p : drawn) {
    // Five characters in cells 8 wide and 16 high cover x 100 to 139 and y 445 to 460. The looser
    // limits after the loop allow for blank columns and rows inside a character's cell.
    EXPECT_TRUE(p.first >= 100 && p.first < 100 + 5 * 8 && p.second > 460 - 16 && p.second <= 460)
        << p.first << "," << p.second;
    left = std::min(left, p.first);
    bottom = std::max(bottom, p.second);
  }
  EXPECT_LE(left, 101) << "the H starts at the press";
  EXPECT_GE(bottom, 455) << "and stands on it";
  EXPECT_EQ(fg_getcolor(), 12) << "the kit's colour is put back";
}

TEST_F(Text, FifteenCharactersAcceptedTheSixteenthRefused) {
  Type("text MMMMMMMMMMMMMMMM\nkey enter\n");
  Points drawn = ChangedSince(before);
  bool fifteenth = false;
  for (const Point& p : drawn) {
    // The fifteenth cell spans x 212 to 219, so a pixel at 220 or beyond would belong to a
    // sixteenth character. The flag below guards the other side, a limit set too low.
    EXPECT_LT(p.first, 100 + 15 * 8) << "no sixteenth character";
    fifteenth |= p.first >= 100 + 14 * 8;
  }
  EXPECT_TRUE(fifteenth);
}

TEST_F(Text, CancelledOrEmptyDrawsNothing) {
  Type("text Hello\nkey esc\n");
  EXPECT_TRUE(ChangedSince(before).empty()) << "cancelled";
  EXPECT_EQ(fg_getcolor(), 12);
  // Runs on the same paper, which the cancelled attempt has left unchanged. An empty entry here
  // also shows that the cancelled text was not kept for the next dialog.
  Type("key enter\n");
  EXPECT_TRUE(ChangedSince(before).empty()) << "empty";
}

// --- clip selection -------------------------------------------------------------

void Selection(int& x1, int& y1, int& x2, int& y2) { Clp.Get(x1, y1, x2, y2); }

TEST(Clip, SelectionIsCutToTheDrawingArea) {
  // Expected corners are upper-left first, whichever way the drag went, and in the order x1, y1,
  // x2, y2, unlike the outline helper.
  struct Case {
    const char* script;
    int x1, y1, x2, y2;
  } cases[] = {
      {"down 600 500\nmove 700 560\nmove 799 599\nup\n", 600, 500, AreaRight, AreaBottom},
      {"down 300 300\nwait 1\nup\n", 300, 300, 300, 300},
      {"down 300 300\nmove 200 200\nmove 10 20\nup\n", AreaLeft, AreaTop, 300, 300},
      // A last movement along one axis still moves the corner to the release.
      {"down 300 300\nmove 350 250\nmove 400 250\nup\n", 300, 250, 400, 300},
      {"down 300 300\nmove 350 250\nmove 350 200\nup\n", 300, 200, 350, 300},
  };
  for (const Case& c : cases) {
    Paper(Back, Fore, Back);
    // A selection left by the case before would satisfy the check after the drag, so it is cleared
    // first.
    Clp.Disable();
    Drive(c.script, DrawClip);
    ASSERT_TRUE(Clp.Enabled()) << c.script;
    int x1, y1, x2, y2;
    Selection(x1, y1, x2, y2);
    EXPECT_EQ(x1, c.x1) << c.script;
    EXPECT_EQ(y1, c.y1) << c.script;
    EXPECT_EQ(x2, c.x2) << c.script;
    EXPECT_EQ(y2, c.y2) << c.script;
    EXPECT_TRUE(kit::pointer_shown());
  }
}

TEST(Clip, FrameIsBlackAndDashedWhateverTheForeColour) {
  Paper(Back, Fore, Back);
  Picture before = Screen();
  Drive("down 600 500\nmove 700 560\nmove 799 599\nup\n", DrawClip);
  Points drawn = ChangedSince(before);
  EXPECT_FALSE(drawn.empty());
  Points frame = Outline(600, AreaRight, 500, AreaBottom);
  for (const Point& p : drawn) EXPECT_TRUE(frame.count(p)) << p.first << "," << p.second;
  EXPECT_TRUE(NotColour(drawn, 0).empty()) << "black, not the fore colour";
  // Down the left side one pixel in four, from the upper-left corner.
  for (int i = 1; i < 19; ++i) EXPECT_EQ(Pixel(600, 500 + i), i % 4 == 2 ? 0 : Back) << i;
}

TEST(Clip, RubberBandIsTheBackColoursExclusiveOr) {
  Paper(PaperColour, Fore, Back);
  Picture before = Screen();
  // The snapshot is taken in the middle of the drag, while the band reaches from (200, 150) to
  // (300, 250). The drag then goes on, so that band must also be removed again.
  Drive("down 200 150\nmove 300 250\nsnap mid.pcx\nmove 400 300\nup\n", DrawClip);
  kit::PcxImage mid = ReadPcx("mid.pcx");
  // One point on the top side and one on the right side of the band, both 30 ^ 255 = 225. Applying
  // the same exclusive-or again gives 225 ^ 255 = 30, the paper.
  EXPECT_EQ(PixelAt(mid, 250, 150), PaperColour ^ Back);
  EXPECT_EQ(PixelAt(mid, 300, 200), PaperColour ^ Back);
  EXPECT_EQ(PixelAt(mid, 250, 200), PaperColour) << "the inside is left alone";
  // Afterwards only the dashed frame, black, is left on the outline.
  Points frame = Outline(200, 400, 150, 300);
  Points drawn = ChangedSince(before);
  EXPECT_FALSE(drawn.empty());
  // The earlier band's right side at x 300 lies inside the final outline, so anything left of it
  // fails here.
  for (const Point& p : drawn) EXPECT_TRUE(frame.count(p)) << p.first << "," << p.second;
  EXPECT_TRUE(NotColour(drawn, 0).empty());
}

// A click still selects one point, as the table above expects, but it must leave no mark on the
// picture.
TEST(Clip, ClickLeavesNoPreviewPixel) {
  Paper(PaperColour, Fore, Back);
  Picture before = Screen();
  Drive("down 300 300\nwait 1\nup\n", DrawClip);
  EXPECT_TRUE(ChangedSince(before).empty());
}

}  // namespace
