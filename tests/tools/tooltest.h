// What the tool tests share: a painted drawing area, the press the
// dispatcher would see, and a look at which pixels a gesture changed.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kit/headless.h"
#include "kit/pcx.h"
#include "shell/geometry.h"
#include "shell/graphics.h"
#include "tests/support/gesture.h"
#include "tests/support/program.h"
#include "tests/support/rest.h"
#include "toolbar/colorhnd.h"

namespace tooltest {

using gesture_test::ChangedSince;
using gesture_test::ClipRectangle;
using gesture_test::Connected;
using gesture_test::InDrawingArea;
using gesture_test::Near;
using gesture_test::Outline;
using gesture_test::Picture;
using gesture_test::Pixel;
using gesture_test::Point;
using gesture_test::Points;
using gesture_test::Screen;

// Those changed pixels that do not hold the colour c.
inline Points NotColour(const Points& p, int c) {
  Points out;
  for (const Point& q : p)
    if (Pixel(q.first, q.second) != c) out.insert(q);
  return out;
}

// The whole screen in `outside`, the drawing area in `paper`, the fore and
// back colours, and the clipping rectangle the dispatcher sets for a tool.
inline void Paper(int paper, int fore, int back, int outside = 7) {
  Rest();
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  fg_setcolor(outside);
  fg_rect(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  fg_setcolor(paper);
  fg_rect(AreaLeft, AreaRight, AreaTop, AreaBottom);
  ColorHnd.ForeColor = fore;
  ColorHnd.BackColor = back;
  fg_setclip(AreaLeft, AreaRight, AreaTop, AreaBottom);
}

// Polls as the dispatcher does until the button state is `want`; the
// position of that poll is where the tool is called.
inline bool WaitPress(int& x, int& y, int want = 1) {
  for (int i = 0; i < 1000; ++i) {
    int z;
    fg_mousepos(&x, &y, &z);
    if (z == want) return true;
  }
  return false;
}

// The script with a poll of its own for every "move" line: the kit gives a
// poll only the newest of several moves that come together.
inline std::string Stepped(const std::string& script) {
  std::string out;
  size_t at = 0;
  while (at < script.size()) {
    size_t end = script.find('\n', at);
    if (end == std::string::npos) end = script.size();
    std::string line = script.substr(at, end - at);
    out += line + "\n";
    if (line.rfind("move ", 0) == 0) out += "wait 1\n";
    at = end + 1;
  }
  return out;
}

// Queues the gesture and calls the tool at its press.
template <class Tool>
void Drive(const std::string& script, Tool tool) {
  kit::script(Stepped(script));
  int x, y;
  ASSERT_TRUE(WaitPress(x, y)) << script;
  tool(x, y);
}

// The pixels the kit itself draws for a line (within its bounding box),
// found on that box of the screen, which is put back afterwards.
inline Points KitLine(int x1, int y1, int x2, int y2) {
  int minx, maxx, miny, maxy;
  kit::clip(minx, maxx, miny, maxy);
  int colour = fg_getcolor();
  int left = std::min(x1, x2), right = std::max(x1, x2);
  int top = std::min(y1, y2), bottom = std::max(y1, y2);
  Picture keep = Screen();
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  fg_setcolor(1);
  fg_rect(left, right, top, bottom);
  fg_setcolor(2);
  fg_move(x1, y1);
  fg_draw(x2, y2);
  Points out;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      if (Pixel(x, y) == 2) out.insert({x, y});
      fg_setcolor(keep[y * kit::ScreenWidth + x]);
      fg_point(x, y);
    }
  fg_setclip(minx, maxx, miny, maxy);
  fg_setcolor(colour);
  return out;
}

inline Points Union(Points a, const Points& b) {
  a.insert(b.begin(), b.end());
  return a;
}

}  // namespace tooltest
