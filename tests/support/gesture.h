// Helpers for the canvas and tool tests: scripted gestures, the picture in
// the drawing area, and comparisons of two pictures.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "canvas/funhnd.h"
#include "kit/headless.h"
#include "shell/geometry.h"
#include "shell/graphics.h"
#include "tests/support/rest.h"
#include "tests/support/screen.h"
#include "toolbar/colorhnd.h"

namespace gesture_test {

using Point = std::pair<int, int>;
using Points = std::set<Point>;
using Tool = void (*)(int, int);
using screen_test::At;
using screen_test::ClipRectangle;
using screen_test::Picture;
using screen_test::Pixel;
using screen_test::Screen;

// A background that holds neither the fore nor the back colour of the tests.
inline void PaintPattern() { screen_test::PaintStripes(); }

// Fore and back colour without drawing the palette's indicator.
inline void Colours(int fore, int back) {
  ColorHnd.ForeColor = fore;
  ColorHnd.BackColor = back;
}

// The status line's position field, which follows the pointer while a tool
// has it; a tool's own drawing is everything else.
inline bool InPositionField(int x, int y) {
  return x >= PositionFieldLeft && x <= PositionFieldRight && y >= StatusFieldTop &&
         y <= StatusFieldBottom;
}

// The pixels where two pictures differ, the position field left out.
inline Points Changed(const Picture& before, const Picture& after) {
  Points changed;
  for (int y = 0; y < kit::ScreenHeight; y++)
    for (int x = 0; x < kit::ScreenWidth; x++)
      if (At(before, x, y) != At(after, x, y) && !InPositionField(x, y)) changed.insert({x, y});
  return changed;
}

inline Points ChangedSince(const Picture& before) { return Changed(before, Screen()); }

// The pixels of the picture in a colour, within a box.
inline Points InColour(int colour, int minx = 0, int maxx = ScreenRight, int miny = 0,
                       int maxy = ScreenBottom) {
  Points found;
  for (int y = miny; y <= maxy; y++)
    for (int x = minx; x <= maxx; x++)
      if (Pixel(x, y) == colour) found.insert({x, y});
  return found;
}

inline bool InDrawingArea(const Point& p) {
  return p.first >= AreaLeft && p.first <= AreaRight && p.second >= AreaTop &&
         p.second <= AreaBottom;
}

// The outline of a box, both edges included.
inline Points Outline(int x1, int x2, int y1, int y2) {
  Points p;
  for (int x = x1; x <= x2; x++) p.insert({x, y1}), p.insert({x, y2});
  for (int y = y1; y <= y2; y++) p.insert({x1, y}), p.insert({x2, y});
  return p;
}

// 8-connected: a stroke or an outline without gaps.
inline bool Connected(const Points& points) {
  if (points.empty()) return true;
  Points seen{*points.begin()};
  std::deque<Point> todo{*points.begin()};
  while (!todo.empty()) {
    Point p = todo.front();
    todo.pop_front();
    for (int dx = -1; dx <= 1; dx++)
      for (int dy = -1; dy <= 1; dy++) {
        Point q{p.first + dx, p.second + dy};
        if (points.count(q) && seen.insert(q).second) todo.push_back(q);
      }
  }
  return seen.size() == points.size();
}

// Some point within one pixel of (x, y) in each direction.
inline bool Near(const Points& points, int x, int y) {
  for (int dx = -1; dx <= 1; dx++)
    for (int dy = -1; dy <= 1; dy++)
      if (points.count({x + dx, y + dy})) return true;
  return false;
}

inline std::string Show(const Points& points, size_t limit = 12) {
  std::string text;
  size_t n = 0;
  for (const Point& p : points) {
    if (n++ == limit) return text + " ...";
    text += " (" + std::to_string(p.first) + "," + std::to_string(p.second) + ")";
  }
  return text;
}

// A gesture for the headless pointer: press, moves each seen by a poll,
// release.
class Gesture {
 public:
  Gesture(int x, int y, int buttons = 1) : x_(x), y_(y) {
    text_ = "move " + std::to_string(x) + " " + std::to_string(y) + "\nbuttons " +
            std::to_string(buttons) + "\n";
  }
  Gesture& To(int x, int y) {
    text_ += "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 1\n";
    return *this;
  }
  // A move that exactly one poll sees before the next step.
  Gesture& Flick(int x, int y) {
    text_ += "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 0\n";
    return *this;
  }
  Gesture& Buttons(int state) {
    text_ += "buttons " + std::to_string(state) + "\n";
    return *this;
  }
  Gesture& Up() { return Buttons(0); }
  // The next polls see no change: the gesture held still.
  Gesture& Hold(int polls) {
    text_ += "wait " + std::to_string(polls) + "\n";
    return *this;
  }
  const std::string& Text() const { return text_; }
  int X() const { return x_; }
  int Y() const { return y_; }

 private:
  int x_, y_;
  std::string text_;
};

// Polls as the dispatcher does until the gesture's press is seen; the state.
inline int AwaitPress(int& x, int& y) {
  int z = 0;
  for (int i = 0; i < 1000 && z == 0; i++) fg_mousepos(&x, &y, &z);
  return z;
}

// Starts a gesture and polls as the dispatcher does until its press is seen;
// __gz holds the button state, (x, y) the position.
inline void Press(const Gesture& g, int& x, int& y) {
  Rest();
  kit::script(g.Text());
  int z = AwaitPress(x, y);
  ASSERT_NE(z, 0) << "the gesture's press never came";
  ASSERT_EQ(x, g.X());
  ASSERT_EQ(y, g.Y());
  __gz.Set(z);
}

// Runs a tool the way the dispatcher calls it: clipped to the drawing area,
// with the starting button in __gz, from the press position it saw.
inline void RunTool(Tool tool, const Gesture& g) {
  int x, y;
  Press(g, x, y);
  if (testing::Test::HasFatalFailure()) return;
  fg_setclip(AreaLeft, AreaRight, AreaTop, AreaBottom);
  tool(x, y);
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
}

// The tool tests' set-up: the striped drawing area, the fore and back
// colours, and the screen as it stood before the gesture.
class PatternTest : public testing::Test {
 public:
  static constexpr int Fore = 4, Back = 255;

 protected:
  void SetUp() override {
    Colours(Fore, Back);
    Repaint();
  }
  // The pattern painted again, and taken as the screen before.
  void Repaint() {
    PaintPattern();
    before_ = Screen();
  }
  // What changed since then, every pixel of it checked to be in the fore
  // colour (a preview left behind is not).
  Points ChangedInFore() {
    Points changed = ChangedSince(before_);
    for (const Point& p : changed)
      EXPECT_EQ(Pixel(p.first, p.second), Fore)
          << "left by a preview at " << p.first << "," << p.second;
    return changed;
  }
  Picture before_;
};

}  // namespace gesture_test
