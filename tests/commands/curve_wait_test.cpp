// Commands that put another picture in the drawing area while a curve waits
// between its drags: the curve's preview went with the old picture, so the
// curve goes too, and the next curve press starts afresh instead of
// "erasing" a preview that is no longer there.
#include <gtest/gtest.h>

#include <functional>

#include "canvas/funhnd.h"
#include "commands/menufun.h"
#include "dialogs/dialog.h"
#include "tests/support/door.h"
#include "tests/support/picture.h"
#include "toolbar/colorhnd.h"
#include "toolbar/iconhnd.h"
#include "tools/bezier.h"
#include "tools/tooltable.h"

using namespace picture;

namespace {

const int CurveTool = ToolOf(DrawCurve);

struct Case {
  const char* name;
  std::function<void()> command;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case Cases[] = {
    {"Undo", FUndo},
    {"New", FNew},
    {"Open",
     [] {
       kit::script("text o\nkey enter\n");
       FOpen();
     }},
};

class CurveWaitTest : public ::testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() { DialogBox.Init(); }
  void SetUp() override {
    Reset();
    UndoBuf.Refresh();
    ColorHnd.SetForeColor(0);
    ColorHnd.SetBackColor(255);
    MarkSaved();
    fg_setcolor(255);
    fg_rect(AreaLeft, AreaRight, AreaTop, AreaBottom);
    fg_mousevis(0);
    fg_makepcx(AreaLeft, AreaRight, AreaTop, AreaBottom, "Pics\\o.pcx");
    fg_mousevis(1);
  }
  void TearDown() override { kit::script_clear(); }

  // One drag with the curve tool through the dispatcher, once the script
  // of the last one has run out (its release is held, then it waits).
  void CurveDrag(int x1, int y1, int x2, int y2) {
    int x, y, z;
    for (int i = 0; i < 3 * kit::HoldPolls; ++i) fg_mousepos(&x, &y, &z);
    kit::script("down " + std::to_string(x1) + " " + std::to_string(y1) + "\nmove " +
                std::to_string(x2) + " " + std::to_string(y2) + "\nwait 1\nup\nwait 2\n");
    dispatcher_.Handler(bar_.GetOp());
  }

  IconHandler bar_;
  FunctionHandler dispatcher_;
};

TEST_P(CurveWaitTest, TheNextCurvePressStartsAfresh) {
  bar_.Clk = CurveTool;
  CurveDrag(200, 200, 320, 280);
  ASSERT_EQ(Bez.Enabled(), 2);
  MarkSaved();  // no save question in the way
  RunThroughTheDoor(GetParam().command);
  EXPECT_EQ(Bez.Enabled(), 0);

  CurveDrag(500, 300, 600, 350);
  EXPECT_EQ(Bez.Enabled(), 2) << "a new curve, waiting for its control points";
  int stray = 0;
  for (int y = 190; y <= 290; ++y)
    for (int x = 190; x <= 330; ++x) stray += Pixel(x, y) != 255;
  EXPECT_EQ(stray, 0) << "pixels left where the first curve's line was";
}

INSTANTIATE_TEST_SUITE_P(Commands, CurveWaitTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& i) { return i.param.name; });

}  // namespace
