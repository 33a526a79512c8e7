// A tool held still shows no frame; the spray, which keeps drawing while
// held, does.
#include <gtest/gtest.h>

#include "kit/headless.h"
#include "tests/support/gesture.h"
#include "tools/function.h"

using namespace gesture_test;

namespace {

// The frames the kit sent while the tool ran with a hold of `polls`. Each
// gesture starts where the one before left the pointer, so a first one
// settles the start.
long FramesHolding(Tool tool, int polls) {
  const long before = kit::frames_shown();
  RunTool(tool, Gesture(300, 200).To(340, 260).Hold(polls).Up());
  return kit::frames_shown() - before;
}

struct Held {
  const char* name;
  Tool tool;
};

TEST(Held, AToolHeldStillShowsNoFrame) {
  PaintPattern();
  const Held tools[] = {{"pencil", DrawPencil}, {"brush", DrawBrush},    {"eraser", DrawEraser},
                        {"line", DrawLine},     {"rectangle", DrawRect}, {"ellipse", DrawEllipse},
                        {"selection", DrawClip}};
  for (const Held& t : tools) {
    FramesHolding(t.tool, 10);
    const long short_hold = FramesHolding(t.tool, 10);
    const long long_hold = FramesHolding(t.tool, 500);
    EXPECT_EQ(long_hold, short_hold) << t.name << " held still for 490 more polls";
    EXPECT_GT(short_hold, 0) << t.name << ": its drag shows";
  }
}

TEST(Held, TheSprayKeepsSprayingWhileHeld) {
  PaintPattern();
  FramesHolding(DrawSprayPaint, 10);
  const long short_hold = FramesHolding(DrawSprayPaint, 10);
  const long long_hold = FramesHolding(DrawSprayPaint, 500);
  EXPECT_GT(long_hold - short_hold, 50) << "frames of new dots while held";
}

}  // namespace
