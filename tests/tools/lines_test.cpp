// The line and rectangle tools: rubber-band drags, the line styles and the
// thickness rule, over a patterned drawing area so that any pixel a preview
// leaves behind shows in a colour of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

#include "tests/support/gesture.h"
#include "toolbar/thick.h"
#include "tools/function.h"

using namespace gesture_test;

namespace {

// The colour the tests set by hand before calling the thickness rule directly. The tool cases get
// the same check through Draw, which wants each changed pixel in the fore colour.
constexpr int Fore = PatternTest::Fore, Back = PatternTest::Back;

// The line style is global to the program and nothing here puts it back, so a test has to choose
// its own style. Going through Draw does that, and also turns a stray preview pixel into a failure
// even where a test makes no exact comparison.
class Shapes : public PatternTest {
 protected:
  // Draws with the tool and style; what changed, every pixel of it checked
  // to be in the fore colour.
  Points Draw(Tool tool, int style, const Gesture& g) {
    LineStyle.CurStyle = style;
    RunTool(tool, g);
    return ChangedInFore();
  }
};

// Builds n points, both ends included, so a line from 100 to 140 needs 41. The step (dx, dy) is
// taken whole for each point, which suits rows, columns and 45-degree lines; (sx, sy) moves the
// whole segment. Segment(300, 198, 0, 1, 5) covers y 198 to 202.
Points Segment(int x, int y, int dx, int dy, int n, int sx = 0, int sy = 0) {
  Points p;
  for (int i = 0; i < n; i++) p.insert({x + i * dx + sx, y + i * dy + sy});
  return p;
}

// Points shared by several parts, such as crossings or corners, count once in the result, so it
// can be compared directly with a set of changed pixels.
Points Join(std::initializer_list<Points> parts) {
  Points all;
  for (const Points& p : parts) all.insert(p.begin(), p.end());
  return all;
}

// The 45-degree segment (100,100)-(140,140), with copies shifted in y.
Points Diagonal(std::initializer_list<int> shifts) {
  Points p;
  for (int s : shifts) {
    Points copy = Segment(100, 100, 1, 1, 41, 0, s);
    p.insert(copy.begin(), copy.end());
  }
  return p;
}

// The comparison is for equality, so a missing pixel fails a case just as an extra one does. The
// line and the rectangle suites share this type.
struct Case {
  const char* name;
  int style;
  Gesture gesture;
  Points expected;  // exactly the pixels that change
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The test framework needs these names to be unique within one suite and made of letters and
// digits, so a new case must keep to that.
std::string CaseName(const testing::TestParamInfo<Case>& info) { return info.param.name; }

class LineCases : public Shapes, public testing::WithParamInterface<Case> {};

TEST_P(LineCases, DrawsExactly) {
  Points changed = Draw(DrawLine, GetParam().style, GetParam().gesture);
  EXPECT_EQ(changed, GetParam().expected) << "got" << Show(changed);
}

// Style n leaves 2n - 1 copies, shifted by -(n - 1) to n - 1. A click is a line with dx = dy = 0,
// which falls under the flat rule, so its copies stack in y: style 2 at (300, 200) gives y 199 to
// 201 and style 3 gives 198 to 202.
INSTANTIATE_TEST_SUITE_P(
    Gestures, LineCases,
    testing::Values(
        Case{"ClickStyle1", 1, Gesture(300, 200).Up(), {{300, 200}}},
        Case{"ClickStyle2", 2, Gesture(300, 200).Up(), Segment(300, 199, 0, 1, 3)},
        Case{"ClickStyle3", 3, Gesture(300, 200).Up(), Segment(300, 198, 0, 1, 5)},
        Case{"OnlyHorizontal", 1, Gesture(300, 200).To(340, 200).To(380, 200).Up(),
             Segment(300, 200, 1, 0, 81)},
        Case{"OnlyVertical", 1, Gesture(300, 200).To(300, 250).Up(), Segment(300, 200, 0, 1, 51)},
        Case{"Diagonal", 1, Gesture(100, 100).To(140, 140).Up(), Diagonal({0})},
        Case{"Backwards", 1, Gesture(140, 140).To(100, 100).Up(), Diagonal({0})},
        // dx = dy counts as flat: the copies are shifted in y.
        Case{"DiagonalStyle2", 2, Gesture(100, 100).To(140, 140).Up(), Diagonal({-1, 0, 1})},
        Case{"DiagonalStyle3", 3, Gesture(140, 140).To(100, 100).Up(), Diagonal({-2, -1, 0, 1, 2})},
        // The line ends where the button was let go, also after a last
        // movement along one axis.
        Case{"ReleaseAfterVerticalMove", 1, Gesture(100, 100).To(140, 180).To(140, 140).Up(),
             Diagonal({0})},
        Case{"ReleaseAfterHorizontalMove", 2, Gesture(100, 100).To(180, 140).To(140, 140).Up(),
             Diagonal({-1, 0, 1})},
        Case{"WanderingPreview", 1,
             Gesture(100, 100).To(130, 180).To(90, 60).To(300, 400).To(140, 140).Up(),
             Diagonal({0})}),
    CaseName);

// Rows (steep) or columns (flat) of a thick line: one run of five each.
std::map<int, std::vector<int>> Runs(const Points& points, bool by_row) {
  // The map keeps its keys sorted, which lets the caller read the first and last row or column
  // from its two ends.
  std::map<int, std::vector<int>> lines;
  for (const Point& p : points)
    lines[by_row ? p.second : p.first].push_back(by_row ? p.first : p.second);
  return lines;
}

void ExpectRunsOfFive(const Points& points, bool by_row, int from, int to) {
  auto runs = Runs(points, by_row);
  EXPECT_EQ(runs.begin()->first, from);
  EXPECT_EQ(runs.rbegin()->first, to);
  for (auto& [line, cells] : runs) {
    std::sort(cells.begin(), cells.end());
    // Five different cells whose outermost ones are 4 apart can have no gap between them, so the
    // size and the span together prove one unbroken run, for example 198 to 202.
    ASSERT_EQ(cells.size(), 5u) << "line " << line;
    EXPECT_EQ(cells.back() - cells.front(), 4) << "line " << line;
  }
}

// Here dx is 11 and dy is 60, so the copies are shifted in x and each row from 100 to 160 must
// hold five cells.
TEST_F(Shapes, SteepThickLineIsFiveWideAcross) {
  ExpectRunsOfFive(Draw(DrawLine, 3, Gesture(200, 100).To(211, 160).Up()), true, 100, 160);
}

// The mirror case, with dx 60 and dy -11: the shift is in y, so the cells are grouped by column.
// The line also climbs, which shows that the rule goes by the size of dy and not its sign.
TEST_F(Shapes, FlatThickLineIsFiveHighAcross) {
  ExpectRunsOfFive(Draw(DrawLine, 3, Gesture(100, 300).To(160, 289).Up()), false, 100, 160);
}

TEST_F(Shapes, DashedLineIsThinAndBroken) {
  Points changed = Draw(DrawLine, 0, Gesture(100, 100).To(140, 140).Up());
  Points diagonal = Diagonal({0});
  for (const Point& p : changed) EXPECT_TRUE(diagonal.count(p)) << p.first << "," << p.second;
  // The full diagonal has 41 points, so whole-number division gives limits of 13 and 27: between
  // 14 and 26 drawn points pass. The exact dash pattern is left open.
  EXPECT_GT(changed.size(), diagonal.size() / 3);
  EXPECT_LT(changed.size(), diagonal.size() * 2 / 3);
}

// The thickness rule itself, as the polygon tool uses it.
TEST_F(Shapes, ThickLineCopiesStartAndEndAtShiftedEnds) {
  // No tool runs in this test, so the clip and the colour that the thick line is drawn with are
  // set here first.
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  fg_setcolor(Fore);
  DrThickLine(300, 100, 300, 140, 2);  // vertical: steep
  EXPECT_EQ(ChangedSince(before_), Join({Segment(299, 100, 0, 1, 41), Segment(300, 100, 0, 1, 41),
                                         Segment(301, 100, 0, 1, 41)}));
  // Both lines are compared with the same starting picture, so the first must be gone before the
  // second is drawn. The colour is set again so that the second line does not depend on what the
  // repaint left behind.
  Repaint();
  fg_setcolor(Fore);
  DrThickLine(300, 100, 340, 100, 3);  // horizontal: flat
  Points expected;
  // Thickness 3 adds two copies on either side, so the loop gathers the rows y 98 to 102, each
  // from x 300 to 340 without any slant at the ends.
  for (int s = -2; s <= 2; s++) expected = Join({expected, Segment(300, 100, 1, 0, 41, 0, s)});
  EXPECT_EQ(ChangedSince(before_), expected);
}

// Whatever path the preview took, only the final shape remains.
class NoTrace : public Shapes, public testing::WithParamInterface<std::tuple<Tool, int>> {};

// Both drags start at (100, 100) and end at (150, 130). Comparing whole screens instead of
// computed points lets the same test serve the dashed style, whose dashes must also fall in the
// same places.
TEST_P(NoTrace, WanderingDragEqualsDirectOne) {
  auto [tool, style] = GetParam();
  Draw(tool, style, Gesture(100, 100).To(150, 130).Up());
  Picture direct = Screen();
  // Without a fresh pattern the second drag would draw over the first result, and pixels it failed
  // to draw would go unnoticed.
  Repaint();
  Draw(tool, style,
       Gesture(100, 100).To(101, 99).To(120, 180).To(90, 70).To(300, 60).To(150, 130).Up());
  EXPECT_TRUE(Changed(direct, Screen()).empty()) << Show(Changed(direct, Screen()));
}

TEST_P(NoTrace, ClickLeavesNoPreview) {
  auto [tool, style] = GetParam();
  Points changed = Draw(tool, style, Gesture(300, 200).Up());
  // Only the thin solid style has one exact answer for both tools. For the other styles the test
  // rests on the colour check inside Draw.
  if (style == 1) {
    EXPECT_EQ(changed, (Points{{300, 200}}));
  }
}

// Two tools times four styles give eight runs of each test, named from LineStyle0 to RectStyle3.
INSTANTIATE_TEST_SUITE_P(ToolsAndStyles, NoTrace,
                         testing::Combine(testing::Values(DrawLine, DrawRect),
                                          testing::Values(0, 1, 2, 3)),
                         [](const testing::TestParamInfo<std::tuple<Tool, int>>& info) {
                           return std::string(std::get<0>(info.param) == DrawLine ? "Line"
                                                                                  : "Rect") +
                                  "Style" + std::to_string(std::get<1>(info.param));
                         });

class RectCases : public Shapes, public testing::WithParamInterface<Case> {};

TEST_P(RectCases, DrawsExactly) {
  Points changed = Draw(DrawRect, GetParam().style, GetParam().gesture);
  EXPECT_EQ(changed, GetParam().expected) << "got" << Show(changed);
}

// A thick rectangle is a nest of outlines, growing outwards and inwards by one pixel each. For
// style 3 the left side at x 100 therefore covers x 98 to 102. With no width at all the rectangle
// folds into a single line, 51 points for y 100 to 150.
INSTANTIATE_TEST_SUITE_P(
    Gestures, RectCases,
    testing::Values(
        Case{"ClickStyle1", 1, Gesture(300, 200).Up(), {{300, 200}}},
        Case{"DownRight", 1, Gesture(100, 100).To(150, 140).Up(), Outline(100, 150, 100, 140)},
        Case{"UpLeft", 1, Gesture(150, 140).To(100, 100).Up(), Outline(100, 150, 100, 140)},
        Case{"UpRight", 1, Gesture(100, 140).To(150, 100).Up(), Outline(100, 150, 100, 140)},
        Case{"Style2", 2, Gesture(150, 140).To(100, 100).Up(),
             Join({Outline(100, 150, 100, 140), Outline(99, 151, 99, 141),
                   Outline(101, 149, 101, 139)})},
        Case{"Style3", 3, Gesture(100, 100).To(150, 140).Up(),
             Join({Outline(100, 150, 100, 140), Outline(99, 151, 99, 141),
                   Outline(101, 149, 101, 139), Outline(98, 152, 98, 142),
                   Outline(102, 148, 102, 138)})},
        Case{"ReleaseAfterHorizontalMove", 1, Gesture(100, 100).To(130, 120).To(170, 120).Up(),
             Outline(100, 170, 100, 120)},
        Case{"OnlyVertical", 1, Gesture(100, 100).To(100, 150).Up(), Segment(100, 100, 0, 1, 51)},
        Case{"WanderingPreview", 1,
             Gesture(100, 100).To(60, 60).To(200, 300).To(99, 101).To(150, 140).Up(),
             Outline(100, 150, 100, 140)}),
    CaseName);

TEST_F(Shapes, DashedRectangleIsThinAndBroken) {
  // 16 wide: the dash back along the top misses the corner at the press.
  Points changed = Draw(DrawRect, 0, Gesture(100, 100).To(116, 140).Up());
  Points outline = Outline(100, 116, 100, 140);
  for (const Point& p : changed) EXPECT_TRUE(outline.count(p)) << p.first << "," << p.second;
  // An outline 17 wide and 41 high has 2 * 17 + 2 * 41 - 4 = 112 points, so the count must lie
  // above 37 and below 74.
  EXPECT_GT(changed.size(), outline.size() / 3);
  EXPECT_LT(changed.size(), outline.size() * 2 / 3);
}

TEST_F(Shapes, ShapesAreCutAtTheDrawingArea) {
  // The release lies in the screen's corner, outside the drawing area, so the right and bottom
  // sides must vanish. The points tested below on the left and top sides show that the shape was
  // clipped there and not dropped or shrunk.
  Points changed = Draw(DrawRect, 3,
                        Gesture(75, 50).To(790, 515).To(ScreenRight, ScreenBottom).Up());
  for (const Point& p : changed) {
    EXPECT_TRUE(InDrawingArea(p)) << p.first << "," << p.second;
  }
  // The left and the top edge are drawn, as far as the area's edges.
  for (Point p : {Point{75, 300}, Point{75, AreaBottom}, Point{400, 50}, Point{AreaRight, 50}})
    EXPECT_TRUE(changed.count(p)) << p.first << "," << p.second << " not drawn";
}

}  // namespace
