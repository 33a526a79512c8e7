// The tool dispatcher: where a press counts, which presses reach a tool,
// what it prepares before the tool (selection, curve, snapshot, saved flag)
// and that a one-shot tool acts once per press.
#include <gtest/gtest.h>

#include "canvas/funhnd.h"
#include "commands/menufun.h"
#include "shell/statbar.h"
#include "tests/support/gesture.h"
#include "toolbar/iconhnd.h"
#include "tools/bezier.h"
#include "tools/tooltable.h"

using namespace gesture_test;

namespace {

constexpr int Fore = 4;
constexpr int Back = 255;
const int Spiral = ToolOf(DrawSpiral), Flood = ToolOf(DrawFlood), Pick = ToolOf(DrawGetColor),
          Pencil = ToolOf(DrawPencil), Curve = ToolOf(DrawCurve), Ellipse = ToolOf(DrawEllipse);

// The dispatcher writes the position into the status line; the rest of the
// screen is the tools' business.
Points AboveStatusLine(const Points& points) {
  Points above;
  for (const Point& p : points)
    if (p.second < 580) above.insert(p);
  return above;
}

class Dispatcher : public testing::Test {
 protected:
  void SetUp() override {
    PaintPattern();
    Colours(Fore, Back);
    UndoBuf.Refresh();
    Clp.Disable();
    Bez.Disable();
    MarkSaved();
    before_ = Screen();
  }
  // The dispatcher's passes over a gesture, as the main loop makes them.
  void Passes(int tool, const Gesture& g, int passes = 40) {
    icons.Clk = tool;
    Rest();
    kit::script(g.Text());
    for (int i = 0; i < passes; i++) functions.Handler(icons.GetOp());
  }
  IconHandler icons;
  FunctionHandler functions;
  Picture before_;
};

TEST(DispatcherRange, DrawingAreaBounds) {
  FunctionHandler f;
  struct {
    unsigned x, y;
    bool inside;
  } cases[] = {
      {AreaLeft - 1, 100, false},    {AreaLeft, 100, true},        {AreaRight, 100, true},
      {AreaRight + 1, 100, false},   {100, AreaTop - 1, false},    {100, AreaTop, true},
      {100, AreaBottom, true},       {100, AreaBottom + 1, false}, {AreaLeft, AreaTop, true},
      {AreaRight, AreaBottom, true}, {unsigned(-1), 100, false}};
  for (auto c : cases) EXPECT_EQ(f.Range(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST_F(Dispatcher, CoordinateFieldFollowsThePointer) {
  struct {
    int x, y, shownx, showny;
  } cases[] = {{AreaLeft - 1, 100, -1, -1},
               {AreaLeft, AreaTop, 0, 0},
               {AreaRight, AreaBottom, AreaWidth - 1, AreaHeight - 1},
               {AreaRight + 1, 300, -1, -1},
               {300, 45, -1, -1},
               {300, 520, -1, -1},
               {300, 200, 229, 154}};
  for (auto c : cases) {
    Passes(Pencil, Gesture(c.x, c.y, 0), 2);
    EXPECT_EQ(StatBar.ox, c.shownx) << c.x << "," << c.y;
    EXPECT_EQ(StatBar.oy, c.showny) << c.x << "," << c.y;
  }
  EXPECT_EQ(UndoBuf.Un, 0);
}

struct Ignored {
  int tool, buttons;
};

void PrintTo(const Ignored& c, std::ostream* os) {
  *os << "tool " << c.tool << ", buttons " << c.buttons;
}

class IgnoredPress : public Dispatcher, public testing::WithParamInterface<Ignored> {};

// Both buttons, or the right one with any tool but the colour pick: no tool,
// no snapshot, only the position shown.
TEST_P(IgnoredPress, CallsNothing) {
  __gz.Set(1);
  Passes(GetParam().tool, Gesture(300, 200, GetParam().buttons).To(320, 240).Up());
  EXPECT_TRUE(AboveStatusLine(ChangedSince(before_)).empty()) << "a tool drew";
  EXPECT_EQ(UndoBuf.Un, 0) << "a snapshot was taken";
  EXPECT_EQ(Saved, 1);
  int z;
  __gz.Get(z);
  EXPECT_EQ(z, 1);
  EXPECT_EQ(StatBar.ox, 320 - AreaLeft);
  EXPECT_EQ(StatBar.oy, 240 - AreaTop);
}

INSTANTIATE_TEST_SUITE_P(Presses, IgnoredPress,
                         testing::Values(Ignored{Pencil, 3}, Ignored{Pencil, 2}, Ignored{Flood, 2},
                                         Ignored{Ellipse, 2}, Ignored{Spiral, 2}, Ignored{Pick, 3}),
                         [](const testing::TestParamInfo<Ignored>& info) {
                           return "Tool" + std::to_string(info.param.tool) + "Buttons" +
                                  std::to_string(info.param.buttons);
                         });

TEST_F(Dispatcher, RightButtonPicksTheBackColourWithoutMarkingAChange) {
  Passes(Pick, Gesture(301, 200, 2).Up());
  EXPECT_EQ(ColorHnd.GetBackColor(), 30);
  EXPECT_EQ(ColorHnd.GetForeColor(), Fore);
  EXPECT_EQ(UndoBuf.Un, 1) << "the pick gets its snapshot too";
  EXPECT_EQ(Saved, 1);
}

TEST_F(Dispatcher, ToolDrawsInsideTheAreaOnlyAndMarksTheChange) {
  Passes(Pencil, Gesture(80, 60).To(75, 50).To(20, 10).To(40, 30).Up());
  for (const Point& p : AboveStatusLine(ChangedSince(before_)))
    EXPECT_TRUE(InDrawingArea(p)) << p.first << "," << p.second;
  EXPECT_EQ(Pixel(80, 60), Fore);
  EXPECT_EQ(Saved, 0);
  EXPECT_EQ(ClipRectangle(), (std::vector<int>{ScreenLeft, ScreenRight, ScreenTop, ScreenBottom}));
}

TEST_F(Dispatcher, UnknownToolNumberStillTakesTheSnapshot) {
  Passes(ToolCount, Gesture(300, 200).Up(), 1);
  EXPECT_EQ(UndoBuf.Un, 1);
  EXPECT_EQ(Saved, 1) << "no tool ran, so nothing changed";
  EXPECT_TRUE(AboveStatusLine(ChangedSince(before_)).empty());
}

// A selection is a frame drawn after the newest snapshot: the next press
// takes it off with one undo step before its own snapshot.
TEST_F(Dispatcher, PressEndsTheSelection) {
  UndoBuf.Add();
  fg_setcolor(0);
  fg_box(100, 200, 100, 150);
  ShowSelection(100, 100, 200, 150);
  Passes(Pencil, Gesture(600, 400).Up());
  EXPECT_FALSE(Clp.Enabled());
  EXPECT_EQ(AboveStatusLine(ChangedSince(before_)), (Points{{600, 400}}));
  EXPECT_EQ(UndoBuf.Un, 1);
  UndoBuf.undo();
  EXPECT_TRUE(AboveStatusLine(ChangedSince(before_)).empty())
      << "the pencil's snapshot has no frame";
}

TEST_F(Dispatcher, PressWithAnotherToolFinishesTheCurveFirst) {
  Bez.Enable(150, 400, 700, 150);
  Bez.Add(420, 140);
  Passes(Pencil, Gesture(750, 480).Up());
  EXPECT_EQ(Bez.Enabled(), 0);
  EXPECT_EQ(Pixel(150, 400), Fore) << "the curve is drawn";
  EXPECT_EQ(UndoBuf.Un, 1);
  UndoBuf.undo();
  EXPECT_EQ(Pixel(150, 400), Fore) << "the snapshot holds the curve";
  EXPECT_EQ(Pixel(750, 480), At(before_, 750, 480)) << "but not the pencil";
}

TEST_F(Dispatcher, CurveToolGoesOnWithoutASnapshot) {
  fg_setcolor(Fore ^ Back);  // the first drag's line, as it waits
  fg_move(150, 400);
  fg_drawx(700, 150);
  Bez.Enable(150, 400, 700, 150);
  Passes(Curve, Gesture(420, 140).Up());
  EXPECT_EQ(Bez.Enabled(), 3);
  EXPECT_EQ(UndoBuf.Un, 0);
}

struct Hold {
  int tool, buttons;
};

void PrintTo(const Hold& c, std::ostream* os) {
  *os << "tool " << c.tool << ", buttons " << c.buttons;
}

class OnePressOneStep : public Dispatcher, public testing::WithParamInterface<Hold> {};

// However long the button stays down, a press is one action and one undo
// step; the next press is another.
TEST_P(OnePressOneStep, HeldPress) {
  Gesture held = Gesture(301, 200, GetParam().buttons);
  held.To(305, 210).To(301, 200);
  for (int i = 0; i < 8; i++) held.To(310 + i, 220 + i);
  Passes(GetParam().tool, held.Up(), 120);
  EXPECT_EQ(UndoBuf.Un, 1);
  Passes(GetParam().tool, Gesture(301, 200, GetParam().buttons).To(302, 201).Up(), 60);
  EXPECT_EQ(UndoBuf.Un, 2);
}

INSTANTIATE_TEST_SUITE_P(Tools, OnePressOneStep,
                         testing::Values(Hold{Flood, 1}, Hold{Pick, 1}, Hold{Pick, 2},
                                         Hold{Pencil, 1}),
                         [](const testing::TestParamInfo<Hold>& info) {
                           return "Tool" + std::to_string(info.param.tool) + "Buttons" +
                                  std::to_string(info.param.buttons);
                         });

TEST_F(Dispatcher, HeldFloodFillsOnceAndStillShowsThePosition) {
  icons.Clk = Flood;
  Rest();
  kit::script(Gesture(300, 200).Text() + "wait 30\nmove 310 220\nwait 30\nbuttons 0\n");
  functions.Handler(icons.GetOp());
  ASSERT_EQ(Pixel(300, 300), Fore) << "the column of the press is filled";
  ColorHnd.ForeColor = 9;  // a second fill would show in this colour
  for (int i = 0; i < 40; i++) functions.Handler(icons.GetOp());
  EXPECT_EQ(Pixel(300, 300), Fore);
  EXPECT_EQ(StatBar.ox, 310 - AreaLeft) << "the position is shown while held";
  EXPECT_EQ(UndoBuf.Un, 1);
}

}  // namespace
