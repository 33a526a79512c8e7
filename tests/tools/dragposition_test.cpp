// While a tool follows a drag, the status line keeps showing where the
// pointer is, and clears the figures while it is off the drawing area.
#include <gtest/gtest.h>

#include <string>

#include "shell/statbar.h"
#include "tests/support/gesture.h"
#include "tools/bezier.h"
#include "tools/function.h"

using namespace gesture_test;

namespace {

// Runs each dragging tool through the same two gestures and reads the position field of the status
// line, both from StatBar's members and from the screen. SetUp shows 0,0 first, so the figures
// found afterwards come from the drag. It also disables Bez, as TearDown does, because the curve
// tool acts on the stage left by an earlier drag.
struct Named {
  const char* name;
  Tool tool;
};

class DragPosition : public testing::TestWithParam<Named> {
 protected:
  void SetUp() override {
    PaintPattern();
    Colours(4, 255);
    Bez.Disable();
    StatBar.Display(0, 0);
  }
  void TearDown() override { Bez.Disable(); }
};

TEST_P(DragPosition, FollowsThePointerAndClearsOffTheArea) {
  Picture before = Screen();
  RunTool(GetParam().tool, Gesture(300, 200).To(350, 260).To(421, 300).Up());
  EXPECT_EQ(StatBar.ox, 421 - AreaLeft);
  EXPECT_EQ(StatBar.oy, 300 - AreaTop);
  // The figures count from the area's corner: 421 - 71 = 350 and 300 - 46 = 254. That 350 is not
  // the x of the middle point.
  EXPECT_STREQ(StatBar.buf, "350,254");
  bool drawn = false;
  for (int x = PositionFieldLeft; x <= PositionFieldRight; ++x)
    for (int y = StatusFieldTop; y <= StatusFieldBottom; ++y)
      drawn |= Pixel(x, y) != At(before, x, y);
  EXPECT_TRUE(drawn) << "the figures are on the screen";

  // Column 30 is left of the drawing area. For the curve tool this is already the second drag,
  // which places the control points.
  RunTool(GetParam().tool, Gesture(300, 200).To(350, 260).To(30, 300).Up());
  EXPECT_EQ(StatBar.ox, -1) << "off the drawing area";
  EXPECT_EQ(StatBar.oy, -1);
}

INSTANTIATE_TEST_SUITE_P(Tools, DragPosition,
                         testing::Values(Named{"Line", DrawLine}, Named{"Rect", DrawRect},
                                         Named{"Ellipse", DrawEllipse}, Named{"Clip", DrawClip},
                                         Named{"CurveEnds", DrawCurve}, Named{"Pencil", DrawPencil},
                                         Named{"Eraser", DrawEraser}, Named{"Brush", DrawBrush},
                                         Named{"Spray", DrawSprayPaint}),
                         [](const testing::TestParamInfo<Named>& info) {
                           // GoogleTest appends this to the test's name, so it may hold only
                           // letters, digits and underscores.
                           return std::string(info.param.name);
                         });

}  // namespace
