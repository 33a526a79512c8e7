// What the command tests share: a picture in the drawing area to work on, a
// selection as the clip tool leaves it, and looks at the screen.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "canvas/funhnd.h"
#include "commands/menufun.h"
#include "kit/headless.h"
#include "shell/geometry.h"
#include "shell/graphics.h"
#include "tests/support/screen.h"
#include "toolbar/colorhnd.h"

namespace picture {

using screen_test::At;
using screen_test::ClipIsWholeScreen;
using screen_test::PatternAt;
using screen_test::Pixel;
using screen_test::Screen;

// What a test before may have left: script lines, a selection, a clip.
inline void Reset() {
  kit::script_clear();
  Clp.Disable();
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
}

// The pattern in the drawing area, the rest of the screen as it was.
inline void PaintPattern() { screen_test::PaintPattern(AreaLeft, AreaRight, AreaTop, AreaBottom); }

// Where each command test starts: nothing left from before, the palette's
// back colour, the pattern in the drawing area and the kit's colour set.
inline void StartWith(int back, int current) {
  Reset();
  ColorHnd.SetBackColor(back);
  PaintPattern();
  fg_setcolor(current);
}

// The number of screen pixels that differ from the picture; the first one
// that differs goes to the failure message.
inline ::testing::AssertionResult SameScreen(const std::vector<unsigned char>& expected) {
  const unsigned char* s = kit::screen();
  long differ = 0;
  int fx = -1, fy = -1;
  for (int i = 0; i < kit::ScreenWidth * kit::ScreenHeight; ++i)
    if (s[i] != expected[i] && differ++ == 0) fx = i % kit::ScreenWidth, fy = i / kit::ScreenWidth;
  if (differ == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << differ << " pixels differ, the first at (" << fx << ", " << fy << "): " << Pixel(fx, fy)
         << " instead of " << At(expected, fx, fy);
}

// A selection as the clip tool leaves it: the snapshot of the picture
// without the frame is the newest undo state, the dashed black frame is in
// the picture, and Clp holds the corners.
inline void Select(int x1, int y1, int x2, int y2) {
  UndoBuf.Add();
  int previous = fg_getcolor();
  fg_setcolor(0);
  fg_move(x1, y1);
  fg_dash(x1, y2, SelectionDashMask);
  fg_dash(x2, y2, SelectionDashMask);
  fg_dash(x2, y1, SelectionDashMask);
  fg_dash(x1, y1, SelectionDashMask);
  fg_setcolor(previous);
  ShowSelection(x1, y1, x2, y2);
}

// Copies the selection x1..x2, y1..y2 to our clipboard, then paints the
// drawing area white, so that a pasted picture stands out; the kit's colour
// is current afterwards.
inline void CopyThenBlank(int x1, int y1, int x2, int y2, int current) {
  Select(x1, y1, x2, y2);
  FCopy();
  fg_setcolor(255);
  fg_rect(AreaLeft, AreaRight, AreaTop, AreaBottom);
  fg_setcolor(current);
}

struct Counters {
  int Ut, Un, Rt, Rn;
  bool operator==(const Counters&) const = default;
};

inline Counters History() { return {UndoBuf.Ut, UndoBuf.Un, UndoBuf.Rt, UndoBuf.Rn}; }

inline void PrintTo(const Counters& c, std::ostream* os) {
  *os << "Ut " << c.Ut << " Un " << c.Un << " Rt " << c.Rt << " Rn " << c.Rn;
}

}  // namespace picture
