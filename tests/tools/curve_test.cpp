// The curve tool's three drags: what each leaves on the screen and in Bez,
// and the finished curve.
#include <gtest/gtest.h>

#include "tests/tools/tooltest.h"
#include "tools/bezier.h"
#include "tools/function.h"

using namespace tooltest;

namespace {

constexpr int PaperColour = 30, Fore = 4, Back = 255;
constexpr int Xor = PaperColour ^ Fore ^ Back;

// The pixels of the final curve through these points, drawn on fresh paper.
Points FinalCurve(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  Paper(PaperColour, Fore, Back);
  Picture before = Screen();
  DrawBezier(x1, y1, x2, y2, x3, y3, x4, y4, 1);
  return ChangedSince(before);
}

TEST(Curve, ThreeClicksAtOnePointLeaveOnePixel) {
  Paper(PaperColour, Fore, Back);
  Picture before = Screen();
  for (int stage = 0; stage < 3; ++stage) Drive("down 300 300\nwait 2\nup\n", DrawCurve);
  EXPECT_EQ(ChangedSince(before), (Points{{300, 300}}));
  EXPECT_EQ(Pixel(300, 300), Fore);
  EXPECT_EQ(Bez.Enabled(), 0);
  EXPECT_TRUE(kit::pointer_shown());
}

TEST(Curve, EachDragLeavesItsPreviewAndTheLastDrawsTheCurve) {
  Paper(PaperColour, Fore, Back);
  Picture before = Screen();

  Drive("down 150 400\nmove 400 300\nmove 700 150\nup\n", DrawCurve);
  EXPECT_EQ(Bez.Enabled(), 2);
  EXPECT_EQ(Bez.x1, 150);
  EXPECT_EQ(Bez.y1, 400);
  EXPECT_EQ(Bez.x4, 700);
  EXPECT_EQ(Bez.y4, 150);
  // The rubber-band line stays; only the press pixel may be spared by it.
  Points line = KitLine(150, 400, 700, 150);
  Points shown = ChangedSince(before);
  EXPECT_TRUE(NotColour(shown, Xor).empty());
  for (const Point& p : line)
    if (p != Point{150, 400}) {
      EXPECT_TRUE(shown.count(p)) << p.first << "," << p.second;
    }
  for (const Point& p : shown) EXPECT_TRUE(line.count(p)) << p.first << "," << p.second;

  Drive("down 400 100\nmove 410 110\nmove 420 140\nup\n", DrawCurve);
  EXPECT_EQ(Bez.Enabled(), 3);
  EXPECT_EQ(Bez.x2, 420);
  EXPECT_EQ(Bez.y2, 140);
  EXPECT_EQ(Bez.x3, 420);
  EXPECT_EQ(Bez.y3, 140);
  shown = ChangedSince(before);
  EXPECT_FALSE(shown.empty()) << "the bent preview stays";
  EXPECT_TRUE(NotColour(shown, Xor).empty());
  EXPECT_TRUE(kit::pointer_shown());

  Drive("down 500 500\nmove 510 490\nmove 520 480\nup\n", DrawCurve);
  EXPECT_EQ(Bez.Enabled(), 0);
  Points drawn = ChangedSince(before);
  EXPECT_TRUE(NotColour(drawn, Fore).empty()) << "no exclusive-or pixel remains";
  EXPECT_TRUE(drawn.count({150, 400})) << "starts exactly at the first press";
  EXPECT_TRUE(Near(drawn, 700, 150));
  EXPECT_EQ(drawn, FinalCurve(150, 400, 420, 140, 520, 480, 700, 150))
      << "the control points are where the second and third drags ended";
}

// A colour chosen between the drags: each preview goes in the colour it was
// drawn in, so only the finished curve, in the last fore colour, is left.
TEST(Curve, ColoursChangedBetweenTheDragsLeaveNoStrayPixels) {
  Points expected = FinalCurve(150, 400, 420, 140, 520, 480, 700, 150);
  Paper(PaperColour, Fore, Back);
  Picture before = Screen();
  Bez.Disable();
  Drive("down 150 400\nmove 400 300\nmove 700 150\nup\n", DrawCurve);
  ColorHnd.ForeColor = 9;
  Drive("down 400 100\nmove 410 110\nmove 420 140\nup\n", DrawCurve);
  ColorHnd.ForeColor = 12;
  ColorHnd.BackColor = 200;
  Drive("down 500 500\nmove 510 490\nmove 520 480\nup\n", DrawCurve);
  Points drawn = ChangedSince(before);
  EXPECT_EQ(drawn, expected) << gesture_test::Show(drawn);
  EXPECT_TRUE(NotColour(drawn, 12).empty()) << "no exclusive-or pixel remains";
}

// The first drag is the line tool's: it ends where the button was let go,
// also after a purely horizontal or vertical step.
TEST(Curve, FirstDragEndsAtTheRelease) {
  struct Case {
    const char* script;
    int x4, y4;
  } cases[] = {
      {"down 200 300\nmove 250 300\nmove 300 300\nup\n", 300, 300},
      {"down 200 300\nmove 200 350\nup\n", 200, 350},
      {"down 200 300\nmove 250 350\nmove 300 350\nmove 250 380\nup\n", 250, 380},
      {"down 200 300\nmove 250 350\nmove 300 350\nmove 300 380\nup\n", 300, 380},
  };
  for (const Case& c : cases) {
    Paper(PaperColour, Fore, Back);
    Bez.Disable();
    Drive(c.script, DrawCurve);
    EXPECT_EQ(Bez.Enabled(), 2) << c.script;
    EXPECT_EQ(Bez.x4, c.x4) << c.script;
    EXPECT_EQ(Bez.y4, c.y4) << c.script;
  }
  Bez.Disable();
}

// A second drag released on the straight line keeps it straight in the
// preview; the third drag still bends it.
TEST(Curve, StraightSecondDragCanStillBeBent) {
  Paper(PaperColour, Fore, Back);
  Picture before = Screen();
  Drive("down 100 300\nmove 200 200\nmove 500 300\nup\n", DrawCurve);
  EXPECT_EQ(Bez.y4, 300);
  Drive("down 300 300\nwait 1\nup\n", DrawCurve);
  Points shown = ChangedSince(before);
  EXPECT_FALSE(shown.empty());
  for (const Point& p : shown) EXPECT_EQ(p.second, 300) << p.first;
  Drive("down 300 300\nmove 300 400\nmove 310 450\nup\n", DrawCurve);
  Points drawn = ChangedSince(before);
  EXPECT_TRUE(NotColour(drawn, Fore).empty());
  int lowest = 0;
  for (const Point& p : drawn) lowest = std::max(lowest, p.second);
  EXPECT_GT(lowest, 330) << "bent downwards by the third drag";
}

}  // namespace
