// Pencil, eraser, brush, spray and colour pick, driven by scripted gestures
// over a patterned drawing area.
#include <gtest/gtest.h>

#include <cstdlib>

#include "kit/console.h"
#include "tests/support/gesture.h"
#include "toolbar/brush.h"
#include "tools/function.h"

using namespace gesture_test;

namespace {

constexpr int Fore = PatternTest::Fore, Back = PatternTest::Back;

class Freehand : public PatternTest {};

// The square of the eraser and the brush: x..x+10, y..y+10.
Points Square(int x, int y, bool filled) {
  Points p;
  for (int i = 0; i <= 10; i++)
    for (int j = 0; j <= 10; j++)
      if (filled || i == 0 || i == 10 || j == 0 || j == 10) p.insert({x + i, y + j});
  return p;
}

Points Diagonal(int x, int y, int dir, int n) {
  Points p;
  for (int k = 0; k < n; k++) p.insert({x + dir * k, y + k});
  return p;
}

void ExpectAllColour(const Points& points, int colour) {
  for (const Point& p : points)
    ASSERT_EQ(Pixel(p.first, p.second), colour) << "at " << p.first << "," << p.second;
}

void ExpectUnchanged(const Picture& before, const Points& points) {
  for (const Point& p : points)
    ASSERT_EQ(Pixel(p.first, p.second), At(before, p.first, p.second))
        << "at " << p.first << "," << p.second;
}

TEST_F(Freehand, PencilClickSetsOnePoint) {
  RunTool(DrawPencil, Gesture(300, 200).Up());
  EXPECT_EQ(ChangedSince(before_), (Points{{300, 200}}));
  EXPECT_EQ(Pixel(300, 200), Fore);
  EXPECT_EQ(fg_getcolor(), Fore) << "the pencil leaves its colour set";
}

TEST_F(Freehand, PencilFastStrokeIsConnected) {
  RunTool(DrawPencil, Gesture(100, 100).To(101, 101).To(140, 101).To(160, 180).To(90, 300).Up());
  Points changed = ChangedSince(before_);
  ExpectAllColour(changed, Fore);
  EXPECT_TRUE(Connected(changed)) << Show(changed);
  for (Point p : {Point{100, 100}, {101, 101}, {140, 101}, {160, 180}, {90, 300}})
    EXPECT_TRUE(changed.count(p)) << p.first << "," << p.second;
}

TEST_F(Freehand, EraserClickPaintsTheSquareAndNoMarker) {
  RunTool(DrawEraser, Gesture(300, 200).Up());
  EXPECT_EQ(ChangedSince(before_), Square(300, 200, true));
  ExpectAllColour(Square(300, 200, true), Back);
  EXPECT_EQ(fg_getcolor(), Back) << "the eraser leaves its colour set";
}

// Every square on the way is erased, the last one whole, and no marker stays.
TEST_F(Freehand, EraserDragErasesTheWayAndTheLastSquareWhole) {
  RunTool(DrawEraser, Gesture(100, 100).To(103, 105).To(200, 180).Up());
  Points changed = ChangedSince(before_);
  ExpectAllColour(changed, Back);
  EXPECT_TRUE(InColour(0, AreaLeft, AreaRight, AreaTop, AreaBottom).empty())
      << "a black marker remains";
  ExpectAllColour(Square(100, 100, true), Back);
  ExpectAllColour(Square(103, 105, true), Back);
  ExpectAllColour(Square(200, 180, true), Back);
  // The centre line of the way from (103, 105) to (200, 180).
  for (int x = 103; x <= 200; ++x) {
    int y = 105 + (x - 103) * 75 / 97;
    ASSERT_EQ(Pixel(x + 5, y + 5), Back) << "a gap at " << x + 5 << "," << y + 5;
  }
}

TEST_F(Freehand, EraserStopsWhenTheSecondButtonJoins) {
  RunTool(DrawEraser, Gesture(100, 100).To(110, 110).Buttons(3).To(300, 300).Buttons(2).Up());
  EXPECT_TRUE(InColour(0, AreaLeft, AreaRight, AreaTop, AreaBottom).empty());
  ExpectAllColour(Square(110, 110, false), Back);
  ExpectUnchanged(before_, Square(300, 300, true));
}

struct BrushCase {
  const char* name;
  int shape;
  Points drawn;  // must be in the fore colour
  Points kept;   // must be unchanged
};

void PrintTo(const BrushCase& c, std::ostream* os) { *os << c.name; }

std::string BrushName(const testing::TestParamInfo<BrushCase>& info) { return info.param.name; }

class BrushClick : public Freehand, public testing::WithParamInterface<BrushCase> {};

TEST_P(BrushClick, LeavesItsShapeOnly) {
  PBStyle.CurStyle = GetParam().shape;
  RunTool(DrawBrush, Gesture(300, 200).Up());
  EXPECT_EQ(ChangedSince(before_), GetParam().drawn) << Show(ChangedSince(before_));
  ExpectAllColour(GetParam().drawn, Fore);
  EXPECT_EQ(fg_getcolor(), Fore) << "the brush leaves its colour set";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, BrushClick,
    testing::Values(BrushCase{"Square", 0, Square(300, 200, true), {}},
                    BrushCase{"FallingRight", 1, Diagonal(300, 200, 1, 11), {}},
                    BrushCase{"FallingLeft", 2, Diagonal(300, 200, -1, 11), {}}),
    BrushName);

// The pixels with s1 <= x + y <= s2 and d1 <= x - y <= d2: a band swept by a
// diagonal stroke.
Points Band(int s1, int s2, int d1, int d2) {
  Points p;
  for (int s = s1; s <= s2; ++s)
    for (int d = d1; d <= d2; ++d)
      if ((s - d) % 2 == 0) p.insert({(s + d) / 2, (s - d) / 2});
  return p;
}

Points Box(int x1, int x2, int y1, int y2) {
  Points p;
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) p.insert({x, y});
  return p;
}

struct Stroke {
  const char* name;
  Tool tool;
  int shape;
  int x2, y2;      // a flick from (300, 200) to here, released at once
  Points covered;  // all of it painted
  int colour;
};

void PrintTo(const Stroke& c, std::ostream* os) { *os << c.name; }

class FastStroke : public Freehand, public testing::WithParamInterface<Stroke> {};

// A flick across the stamp's own direction would leave a column or every
// other diagonal out if only its ends were stamped or bridged.
TEST_P(FastStroke, LeavesNoGapAndNoMarker) {
  const Stroke& c = GetParam();
  PBStyle.CurStyle = c.shape;
  RunTool(c.tool, Gesture(300, 200).Flick(c.x2, c.y2).Up());
  Points changed = ChangedSince(before_);
  ExpectAllColour(changed, c.colour);
  EXPECT_TRUE(InColour(0, AreaLeft, AreaRight, AreaTop, AreaBottom).empty())
      << "a black marker remains";
  ExpectAllColour(c.covered, c.colour);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FastStroke,
    testing::Values(Stroke{"Eraser", DrawEraser, 0, 300, 300, Box(300, 310, 200, 310), Back},
                    Stroke{"Square", DrawBrush, 0, 300, 300, Box(300, 310, 200, 310), Fore},
                    Stroke{"SquareAcross", DrawBrush, 0, 400, 200, Box(300, 410, 200, 210), Fore},
                    // Up to the right: the strokes falling right lie side by side.
                    Stroke{"FallingRight", DrawBrush, 1, 340, 160, Band(502, 518, 100, 180), Fore},
                    // Down to the right: the strokes falling left lie side by side.
                    Stroke{"FallingLeft", DrawBrush, 2, 340, 240, Band(500, 580, 82, 98), Fore}),
    [](const testing::TestParamInfo<Stroke>& info) { return std::string(info.param.name); });

// Pencil, brush and spray go on while any button is down.
class AnyButton : public Freehand, public testing::WithParamInterface<Tool> {};

TEST_P(AnyButton, KeepsDrawingWithTheRightButtonAlone) {
  PBStyle.CurStyle = 1;
  RunTool(GetParam(),
          Gesture(100, 100).To(101, 101).Buttons(3).Buttons(2).To(400, 300).To(401, 301).Up());
  Points near_end;
  for (const Point& p : ChangedSince(before_))
    if (abs(p.first - 400) <= 40 && abs(p.second - 300) <= 40) near_end.insert(p);
  EXPECT_FALSE(near_end.empty()) << "nothing drawn after the left button was let go";
}

INSTANTIATE_TEST_SUITE_P(Tools, AnyButton, testing::Values(DrawPencil, DrawBrush, DrawSprayPaint),
                         [](const testing::TestParamInfo<Tool>& info) {
                           return std::string(info.index == 0   ? "Pencil"
                                              : info.index == 1 ? "Brush"
                                                                : "Spray");
                         });

TEST_F(Freehand, SprayClickDrawsNearThePressAndKeepsTheColour) {
  fg_setcolor(77);
  RunTool(DrawSprayPaint, Gesture(400, 300).Up());
  Points changed = ChangedSince(before_);
  EXPECT_FALSE(changed.empty());
  ExpectAllColour(changed, Fore);
  for (const Point& p : changed) {
    EXPECT_LE(abs(p.first - 400), 30);
    EXPECT_LE(abs(p.second - 300), 30);
  }
  EXPECT_EQ(fg_getcolor(), 77);
}

// Ten dots, three draws of the generator each (sign, x step, y step).
TEST_F(Freehand, SprayBurstUsesThirtyRandomNumbers) {
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  fg_setcolor(Fore);
  seed_random(1234);
  std::vector<int> sequence;
  for (int i = 0; i < 31; i++) sequence.push_back(next_random());
  seed_random(1234);
  Spray(400, 300);
  EXPECT_EQ(next_random(), sequence[30]);
  Points changed = ChangedSince(before_);
  EXPECT_GE(changed.size(), 1u);
  EXPECT_LE(changed.size(), 10u);
  for (const Point& p : changed) {
    EXPECT_LE(abs(p.first - 400), 30);
    EXPECT_LE(abs(p.second - 300), 30);
  }
}

TEST_F(Freehand, SprayIsCutAtTheDrawingArea) {
  RunTool(DrawSprayPaint, Gesture(72, 47).To(73, 48).Up());
  // Each of a dozen polls starts a walk at the corner whose first dot stays
  // inside three times in four: some dots always land.
  Points changed = ChangedSince(before_);
  EXPECT_FALSE(changed.empty()) << "nothing sprayed";
  for (const Point& p : changed) {
    EXPECT_GE(p.first, AreaLeft);
    EXPECT_GE(p.second, AreaTop);
  }
}

struct PickCase {
  int buttons;
  int fore, back;  // the colours expected after picking colour 30
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << "buttons " << c.buttons; }

class ColourPick : public Freehand, public testing::WithParamInterface<PickCase> {};

TEST_P(ColourPick, SetsOneColourAndLeavesThePicture) {
  int x = 301;  // a column of colour 30
  ASSERT_EQ(Pixel(x, 200), 30);
  int px, py;
  Press(Gesture(x, 200, GetParam().buttons).Up(), px, py);
  fg_setclip(AreaLeft, AreaRight, AreaTop, AreaBottom);
  DrawGetColor(px, py);
  EXPECT_EQ(ClipRectangle(), (std::vector<int>{ScreenLeft, ScreenRight, ScreenTop, ScreenBottom}));
  EXPECT_EQ(ColorHnd.GetForeColor(), GetParam().fore);
  EXPECT_EQ(ColorHnd.GetBackColor(), GetParam().back);
  for (const Point& p : ChangedSince(before_))
    EXPECT_FALSE(InDrawingArea(p)) << p.first << "," << p.second;
}

INSTANTIATE_TEST_SUITE_P(Buttons, ColourPick,
                         testing::Values(PickCase{1, 30, Back}, PickCase{2, Fore, 30}),
                         [](const testing::TestParamInfo<PickCase>& info) {
                           return std::string(info.param.buttons == 1 ? "Left" : "Right");
                         });

TEST_F(Freehand, ColourPickOffTheScreenChangesNothing) {
  fg_setclip(AreaLeft, AreaRight, AreaTop, AreaBottom);
  __gz.Set(1);
  DrawGetColor(-5, 200);
  EXPECT_EQ(ClipRectangle(), (std::vector<int>{AreaLeft, AreaRight, AreaTop, AreaBottom}))
      << "returns before touching the clip";
  EXPECT_EQ(ColorHnd.GetForeColor(), Fore);
  EXPECT_EQ(ColorHnd.GetBackColor(), Back);
  EXPECT_TRUE(ChangedSince(before_).empty());
}

}  // namespace
