// The tools as the dispatcher runs them: a curve spans three presses but one
// undo step, a waiting curve is finished by the next tool, and a selection's
// frame goes before the next tool starts.
#include <gtest/gtest.h>

#include "canvas/funhnd.h"
#include "tests/tools/tooltest.h"
#include "toolbar/iconhnd.h"
#include "tools/bezier.h"
#include "tools/tooltable.h"

using namespace tooltest;

namespace {

constexpr int PaperColour = 30, Fore = 4, Back = 255;
const int CurveTool = ToolOf(DrawCurve), PencilTool = ToolOf(DrawPencil),
          ClipTool = ToolOf(DrawClip);

class Dispatched : public ::testing::Test {
 protected:
  void SetUp() override {
    Paper(PaperColour, Fore, Back);
    fg_setcolor(9);
    fg_rect(300, 500, 200, 350);
    before = Screen();
  }
  // One gesture with the tool, handed to the dispatcher pass by pass.
  void Gesture(int tool, const std::string& script) {
    icons.Clk = tool;
    kit::script(Stepped(script));
    for (int i = 0; i < 40; ++i) functions.Handler(icons.GetOp());
  }
  // The drawing area's pixels that differ from the picture before the test.
  Points AreaChanged() {
    Points out;
    for (const Point& p : ChangedSince(before))
      if (InDrawingArea(p)) out.insert(p);
    return out;
  }
  IconHandler icons;
  FunctionHandler functions;
  Picture before;
};

TEST_F(Dispatched, FinishedCurveIsUndoneInOneStep) {
  Gesture(CurveTool, "down 150 400\nmove 400 300\nmove 700 150\nup\n");
  Gesture(CurveTool, "down 400 100\nmove 420 140\nup\n");
  Gesture(CurveTool, "down 500 500\nmove 520 480\nup\n");
  ASSERT_EQ(icons.GetOp(), CurveTool);
  EXPECT_EQ(Bez.Enabled(), 0);
  EXPECT_FALSE(AreaChanged().empty());
  EXPECT_EQ(UndoBuf.Un, 1) << "no snapshot at the second and third press";
  UndoBuf.undo();
  EXPECT_TRUE(AreaChanged().empty()) << "back to the picture before the first drag";
}

TEST_F(Dispatched, WaitingCurveIsDrawnByAPressWithAnotherTool) {
  Gesture(CurveTool, "down 150 400\nmove 400 300\nmove 700 150\nup\n");
  Gesture(CurveTool, "down 400 100\nmove 420 140\nup\n");
  ASSERT_EQ(Bez.Enabled(), 3);
  Gesture(PencilTool, "down 750 480\nup\n");
  EXPECT_EQ(Bez.Enabled(), 0);
  Points drawn = AreaChanged();
  EXPECT_TRUE(NotColour(drawn, Fore).empty()) << "the preview is covered by the curve";
  EXPECT_TRUE(drawn.count({750, 480})) << "the pencil ran after it";

  Picture with_pencil = Screen();
  Paper(PaperColour, Fore, Back);
  fg_setcolor(9);
  fg_rect(300, 500, 200, 350);
  DrawBezier(150, 400, 420, 140, 420, 140, 700, 150, 1);
  fg_setcolor(Fore);
  fg_point(750, 480);
  for (int y = AreaTop; y <= AreaBottom; ++y)
    for (int x = AreaLeft; x <= AreaRight; ++x)
      ASSERT_EQ(Pixel(x, y), with_pencil[y * kit::ScreenWidth + x]) << x << "," << y;

  EXPECT_EQ(UndoBuf.Un, 2);
  UndoBuf.undo();
  EXPECT_EQ(Pixel(750, 480), PaperColour) << "the pencil's step";
  EXPECT_EQ(Pixel(150, 400), Fore) << "the snapshot holds the finished curve";
}

// A curve that has only its end points shows them as a straight line; the
// next tool's press draws that line for good, and nothing else.
TEST_F(Dispatched, CurveWithEndPointsOnlyIsDrawnAsItsLine) {
  Bez.Add(90, 60);  // control points of an earlier curve, far from this one
  Bez.Disable();
  Gesture(CurveTool, "down 150 400\nmove 400 300\nmove 700 150\nup\n");
  ASSERT_EQ(Bez.Enabled(), 2);
  Gesture(PencilTool, "down 750 480\nup\n");
  EXPECT_EQ(Bez.Enabled(), 0);
  Points line = KitLine(150, 400, 700, 150);
  line.insert({750, 480});
  EXPECT_EQ(AreaChanged(), line);
  EXPECT_TRUE(NotColour(AreaChanged(), Fore).empty()) << "no exclusive-or pixel remains";
  UndoBuf.undo();
  EXPECT_EQ(AreaChanged(), KitLine(150, 400, 700, 150)) << "the snapshot holds the line";
}

TEST_F(Dispatched, SelectionFrameGoesBeforeTheNextTool) {
  Gesture(ClipTool, "down 200 150\nmove 300 250\nmove 400 300\nup\n");
  ASSERT_TRUE(Clp.Enabled());
  EXPECT_FALSE(AreaChanged().empty()) << "the frame";
  Gesture(PencilTool, "down 750 480\nup\n");
  EXPECT_FALSE(Clp.Enabled());
  EXPECT_EQ(AreaChanged(), (Points{{750, 480}}));
}

}  // namespace
