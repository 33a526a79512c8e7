// The scope guards of a drawing sequence: however the scope is left, an
// early return included, the pointer shows again, the colour is the one
// found and the clip is put back.
#include "shell/guards.h"

#include <gtest/gtest.h>

#include "kit/headless.h"

namespace {

void ExpectClip(const ScreenRect& r) {
  int minx, maxx, miny, maxy;
  fg_getclip(&minx, &maxx, &miny, &maxy);
  EXPECT_EQ(minx, r.Left);
  EXPECT_EQ(maxx, r.Right);
  EXPECT_EQ(miny, r.Top);
  EXPECT_EQ(maxy, r.Bottom);
}

// Draws under all three guards and leaves early when asked to.
int Sequence(bool leave_early) {
  PointerHidden hidden;
  ColourKept colour;
  WholeScreenClip whole;
  fg_setcolor(9);
  EXPECT_FALSE(kit::pointer_shown());
  if (leave_early) return 1;
  fg_setclip(AreaLeft, AreaLeft, AreaTop, AreaTop);
  return 0;
}

TEST(Guards, PutBackThePointerTheColourAndTheClipHoweverTheScopeEnds) {
  for (bool leave_early : {false, true}) {
    fg_mousevis(1);
    fg_setcolor(42);
    fg_setclip(AreaLeft, AreaRight, AreaTop, AreaBottom);
    Sequence(leave_early);
    EXPECT_TRUE(kit::pointer_shown()) << leave_early;
    EXPECT_EQ(fg_getcolor(), 42) << leave_early;
    ExpectClip({AreaLeft, AreaRight, AreaTop, AreaBottom});
  }
}

TEST(Guards, TheWholeScreenIsOpenInsideTheClipGuard) {
  fg_setclip(AreaLeft, AreaRight, AreaTop, AreaBottom);
  WholeScreenClip whole;
  ExpectClip({ScreenLeft, ScreenRight, ScreenTop, ScreenBottom});
}

// A tool that leaves early, the clip narrowed to a corner, still leaves the
// whole screen open for the status line and the panels.
void AreaSequence(bool leave_early) {
  AreaClip area;
  ExpectClip({AreaLeft, AreaRight, AreaTop, AreaBottom});
  fg_setclip(AreaLeft, AreaLeft, AreaTop, AreaTop);
  if (leave_early) return;
  fg_setclip(AreaLeft, AreaRight, AreaTop, AreaTop);
}

TEST(Guards, TheAreaClipOpensTheWholeScreenHoweverTheScopeEnds) {
  for (bool leave_early : {false, true}) {
    fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
    AreaSequence(leave_early);
    ExpectClip({ScreenLeft, ScreenRight, ScreenTop, ScreenBottom});
  }
}

}  // namespace
