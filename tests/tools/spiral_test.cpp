// The spiral tool: its centre, its shape at a given distance, and the one
// undo step it costs.
#include <gtest/gtest.h>

#include <cmath>

#include "canvas/funhnd.h"
#include "tests/tools/tooltest.h"
#include "tools/function.h"

using namespace tooltest;

namespace {

constexpr int PaperColour = 30, Fore = 4, Back = 255;

// The spiral's pixels relative to its centre.
Points Relative(const Points& p, int cx, int cy) {
  Points out;
  for (const Point& q : p) out.insert({q.first - cx, q.second - cy});
  return out;
}

// Draws a spiral the way the dispatcher starts a tool: a snapshot first,
// then the tool at the given position.
Points Spiral(const std::string& script, int called_x = -1, int called_y = -1) {
  Paper(PaperColour, Fore, Back);
  Picture before = Screen();
  UndoBuf.Add();
  if (called_x < 0) {
    Drive(script, DrawSpiral);
  } else {
    kit::script(Stepped(script));
    DrawSpiral(called_x, called_y);
  }
  return ChangedSince(before);
}

TEST(Spiral, ReleaseWithoutMovementDrawsTheCentre) {
  Points drawn = Spiral("down 300 300\nwait 2\nup\n");
  EXPECT_EQ(drawn, (Points{{300, 300}}));
  EXPECT_EQ(Pixel(300, 300), Fore);
  EXPECT_TRUE(kit::pointer_shown());
}

TEST(Spiral, SameDistanceSameSpiralWhateverTheDirection) {
  // Offsets (60, 80) and (-80, 60): both 100 pixels from the centre.
  Points a = Spiral("down 300 250\nmove 320 270\nmove 360 330\nup\n");
  EXPECT_TRUE(NotColour(a, Fore).empty()) << "no exclusive-or pixel remains";
  Points b = Spiral("down 450 280\nmove 440 300\nmove 370 340\nup\n");
  EXPECT_TRUE(NotColour(b, Fore).empty());
  EXPECT_EQ(Relative(a, 300, 250), Relative(b, 450, 280));

  Points rel = Relative(a, 300, 250);
  EXPECT_TRUE(rel.count({0, 0})) << "the centre is set";
  for (const Point& p : rel)
    EXPECT_LE(std::hypot(p.first, p.second), 101.0) << p.first << "," << p.second;
  // The last point plotted is the one of step 1998: radius 99.9 at 19.98
  // radians, about 3.2 turns out, counter-clockwise on the screen.
  int ex = static_cast<int>(99.9 * std::cos(19.98)), ey = -static_cast<int>(99.9 * std::sin(19.98));
  EXPECT_TRUE(Near(rel, ex, ey)) << ex << "," << ey;
  // A quarter turn into the second loop, at 5 pi / 2 radians, the spiral
  // passes straight above the centre, 5 pixels per radian out.
  int above = -static_cast<int>(5 * (5 * M_PI / 2));
  EXPECT_TRUE(Near(rel, 0, above));
}

// Each step plots the point of the step before, so the centre comes twice:
// a preview leaves it as it was, while the final spiral sets it.
TEST(Spiral, PreviewTogglesTheCentreTwice) {
  Paper(PaperColour, Fore, Back);
  Picture before = Screen();
  fg_setcolor(Fore ^ Back);
  DrSpiral(300, 250, 360, 330, 0.05f, 0);
  Points shown = ChangedSince(before);
  EXPECT_FALSE(shown.empty());
  EXPECT_FALSE(shown.count({300, 250}));
}

TEST(Spiral, CentreIsWhereTheLeftButtonAloneIsFirstSeen) {
  Points reference = Relative(Spiral("down 300 250\nmove 320 270\nmove 360 330\nup\n"), 300, 250);
  // Called for a press elsewhere, with the button already up, then a right
  // press: the tool waits for the next left press and centres there.
  Points drawn = Spiral("up\nrdown 500 400\nup\ndown 400 300\nmove 420 320\nmove 460 380\nup\n",
                        200, 200);
  EXPECT_EQ(Relative(drawn, 400, 300), reference);
}

TEST(Spiral, CostsOneUndoStepAndLeavesNoRedo) {
  Paper(PaperColour, Fore, Back);
  fg_setcolor(9);
  fg_rect(250, 350, 200, 300);
  Picture before = Screen();
  int undo_steps = UndoBuf.Un;
  UndoBuf.Add();
  Drive("down 300 250\nmove 330 270\nmove 350 290\nmove 380 330\nup\n", DrawSpiral);
  EXPECT_EQ(UndoBuf.Un, undo_steps + 1);
  EXPECT_EQ(UndoBuf.Rn, 0);
  Picture after = Screen();
  UndoBuf.redo();
  EXPECT_TRUE(ChangedSince(after).empty()) << "nothing to redo";
  UndoBuf.undo();
  EXPECT_TRUE(ChangedSince(before).empty()) << "one undo step brings back the picture";
}

// The spiral as first written, every step computed at every call: the steps
// kept for a drag must give the same pixels, toggled as often.
void SpiralOfOld(int mx, int my, int ox, int oy, int c) {
  float ra = sqrtf((float)((ox - mx) * (ox - mx) + (oy - my) * (oy - my)));
  float r = 0, a = 0, x = 0, y = 0;
  while (r <= ra) {
    int px = (int)(mx + x), py = (int)(my - y);
    if (c == 0)
      fg_pointx(px, py);
    else
      fg_point(px, py);
    x = r * cos((double)a);
    y = r * sin((double)a);
    a = a + 0.01;
    r = r + 0.05f;
  }
}

TEST(Spiral, PixelsAreThoseOfTheStepByStepLoop) {
  const int ends[][2] = {{300, 250}, {301, 250}, {300, 251}, {301, 251}, {360, 330},
                         {140, 90},  {796, 519}, {71, 46},   {0, 599},   {555, 255}};
  for (int c : {0, 1})
    for (const auto& e : ends) {
      SCOPED_TRACE(testing::Message() << "to " << e[0] << "," << e[1] << " c " << c);
      Paper(PaperColour, Fore, Back);
      fg_setcolor(Fore ^ Back);
      SpiralOfOld(300, 250, e[0], e[1], c);
      Picture expected = Screen();
      Paper(PaperColour, Fore, Back);
      fg_setcolor(Fore ^ Back);
      DrSpiral(300, 250, e[0], e[1], 0.05f, c);
      EXPECT_TRUE(ChangedSince(expected).empty());
    }
}

// One drag keeps its steps while the pointer goes out, comes back in and out
// again: the spiral left is the one of the release alone.
TEST(Spiral, DragOutInAndOutLeavesTheSpiralOfTheRelease) {
  Paper(PaperColour, Fore, Back);
  fg_setcolor(Fore);
  SpiralOfOld(300, 250, 390, 310, 1);
  Picture expected = Screen();
  Spiral("down 300 250\nmove 500 400\nmove 310 255\nmove 700 100\nmove 390 310\nup\n");
  EXPECT_TRUE(ChangedSince(expected).empty()) << ChangedSince(expected).size() << " pixels differ";
}

}  // namespace
