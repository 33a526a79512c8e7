// The polygon tool: which chains of edges a gesture leaves, when the closing
// edge is drawn, and the thick edges.
#include <gtest/gtest.h>

#include <vector>

#include "tests/tools/tooltest.h"
#include "toolbar/thick.h"
#include "tools/function.h"

using namespace tooltest;

namespace {

constexpr int PaperColour = 30, Fore = 4, Back = 255;

// A single point is written as an edge whose two ends are equal.
struct Edge {
  int x1, y1, x2, y2;
};

struct Case {
  const char* name;
  const char* script;
  std::vector<Edge> edges;  // thin edges expected, cut to the drawing area
};

// Expected edges are computed at full length, even where a vertex lies outside the drawing area.
// This cuts them the way the tool's clip cuts the drawn ones.
Points InArea(const Points& p) {
  Points out;
  for (const Point& q : p)
    if (InDrawingArea(q)) out.insert(q);
  return out;
}

// A chain starts with a drag or a click, each further click adds a vertex, and the right button
// closes it to the first vertex. The place of the right click does not matter: (0, 0) and (400,
// 400) never appear among the expected edges.
TEST(Polygon, ThinChains) {
  const Case cases[] = {
      {"one edge, then a right click draws it back over itself",
       "down 100 100\nmove 150 130\nmove 200 150\nup\nrclick 400 400\n",
       {{100, 100, 200, 150}}},
      {"a right click while dragging draws the edge, then closes",
       "down 100 100\nmove 200 150\nbuttons 2\nbuttons 0\n",
       {{100, 100, 200, 150}}},
      {"a click without dragging, then a right click: one point",
       "down 150 150\nwait 1\nup\nrclick 400 400\n",
       {{150, 150, 150, 150}}},
      {"a triangle closes",
       "down 100 100\nmove 200 150\nup\nclick 150 250\nrclick 0 0\n",
       {{100, 100, 200, 150}, {200, 150, 150, 250}, {150, 250, 100, 100}}},
      {"last vertex in the first one's column closes",
       "down 100 100\nmove 200 150\nup\nclick 100 250\nrclick 0 0\n",
       {{100, 100, 200, 150}, {200, 150, 100, 250}, {100, 250, 100, 100}}},
      {"last vertex in the first one's row closes",
       "down 100 100\nmove 200 150\nup\nclick 300 100\nrclick 0 0\n",
       {{100, 100, 200, 150}, {200, 150, 300, 100}, {300, 100, 100, 100}}},
      {"a square clicked at its four corners closes",
       "click 100 100\nclick 200 100\nclick 200 200\nclick 100 200\nrclick 0 0\n",
       {{100, 100, 200, 100}, {200, 100, 200, 200}, {200, 200, 100, 200}, {100, 200, 100, 100}}},
      {"a horizontal drag is an edge",
       "down 100 100\nmove 150 100\nmove 250 100\nup\nrclick 0 0\n",
       {{100, 100, 250, 100}}},
      {"both buttons end a drag without closing",
       "down 100 100\nmove 200 150\nbuttons 3\nup\nclick 160 300\nrclick 0 0\n",
       {{100, 100, 200, 150}, {200, 150, 160, 300}, {160, 300, 100, 100}}},
      {"a vertex on the tool bar: its edges are cut at the drawing area",
       "down 200 200\nmove 300 260\nup\nclick 30 300\nrclick 0 0\n",
       {{200, 200, 300, 260}, {300, 260, 30, 300}, {30, 300, 200, 200}}},
  };
  LineStyle.CurStyle = 1;
  for (const Case& c : cases) {
    // Fresh paper and a fresh starting picture for each case, so that edges from the case before
    // are not counted.
    Paper(PaperColour, Fore, Back);
    Picture before = Screen();
    Drive(c.script, DrawPoly);
    Points expected;
    // Vertices shared by neighbouring edges merge in the union, and a closing edge that runs back
    // over the only edge adds nothing.
    for (const Edge& e : c.edges) expected = Union(expected, KitLine(e.x1, e.y1, e.x2, e.y2));
    Points drawn = ChangedSince(before);
    EXPECT_EQ(drawn, InArea(expected)) << c.name;
    EXPECT_TRUE(NotColour(drawn, Fore).empty()) << c.name << ": no exclusive-or pixel remains";
    EXPECT_TRUE(kit::pointer_shown()) << c.name;
  }
}

// The run of fore-colour pixels through (x, y), along a row or a column.
int Run1D(int x, int y, int dx, int dy) {
  if (Pixel(x, y) != Fore) return 0;
  int n = 1;
  for (int i = 1; Pixel(x + i * dx, y + i * dy) == Fore; ++i) ++n;
  for (int i = 1; Pixel(x - i * dx, y - i * dy) == Fore; ++i) ++n;
  return n;
}

TEST(Polygon, StyleThreeEdgesAreFiveWide) {
  LineStyle.CurStyle = 3;
  Paper(PaperColour, Fore, Back);
  Picture before = Screen();
  // A flat edge, a steep edge, and the closing edge, flat again.
  Drive("down 150 300\nmove 250 310\nmove 450 340\nup\nclick 400 120\nrclick 0 0\n", DrawPoly);
  EXPECT_TRUE(NotColour(ChangedSince(before), Fore).empty());
  // The three probes are the midpoints of the edges, for example (300, 320) between (150, 300) and
  // (450, 340). Near a vertex two thick edges overlap and the run would be longer than five. The
  // second edge has dx 50 and dy 220, so its width is measured along the row.
  EXPECT_EQ(Run1D(300, 320, 0, 1), 5) << "flat edge: five high";
  EXPECT_EQ(Run1D(425, 230, 1, 0), 5) << "steep edge: five wide";
  EXPECT_EQ(Run1D(275, 210, 0, 1), 5) << "closing edge: five high";
  // The style outlives the test, so it goes back to thin. The checks above do not stop the test
  // when they fail, so this line is still reached.
  LineStyle.CurStyle = 1;
}

// Dashed edges do not cover their first pixels, so any toggle the previews
// left at a vertex would show.
TEST(Polygon, DashedChainLeavesNoPreviewPixel) {
  LineStyle.CurStyle = 0;
  Paper(PaperColour, Fore, Back);
  Picture before = Screen();
  Drive(
      "down 150 300\nmove 250 310\nmove 450 340\nup\nclick 400 120\nwait 1\nclick 380 140\n"
      "rclick 0 0\n",
      DrawPoly);
  Points drawn = ChangedSince(before);
  EXPECT_FALSE(drawn.empty());
  EXPECT_TRUE(NotColour(drawn, Fore).empty());
  // The undashed chain, including the closing edge from (380, 140) to (150, 300), serves as the
  // outer limit: dashes may leave points out but may not stray from it.
  Points solid;
  for (const Edge& e : {Edge{150, 300, 450, 340}, Edge{450, 340, 400, 120},
                        Edge{400, 120, 380, 140}, Edge{380, 140, 150, 300}})
    solid = Union(solid, KitLine(e.x1, e.y1, e.x2, e.y2));
  for (const Point& p : drawn) EXPECT_TRUE(solid.count(p)) << p.first << "," << p.second;
  // The upper limit is needed because a solid chain would pass every check above.
  EXPECT_LT(drawn.size(), solid.size() * 3 / 4) << "dashed";
  LineStyle.CurStyle = 1;
}

TEST(Polygon, StyleTwoSingleEdgeIsOneThickLine) {
  LineStyle.CurStyle = 2;
  Paper(PaperColour, Fore, Back);
  Picture before = Screen();
  Drive("down 100 100\nmove 300 160\nup\nrclick 0 0\n", DrawPoly);
  Points drawn = ChangedSince(before);
  EXPECT_TRUE(NotColour(drawn, Fore).empty());
  Points expected;
  // With dx 200 and dy 60 the edge is flat, so the three copies are shifted in y: they start at y
  // 99, 100 and 101 and end at 159, 160 and 161. The equality below also shows that closing a
  // single edge does not widen it.
  for (int d = -1; d <= 1; ++d) expected = Union(expected, KitLine(100, 100 + d, 300, 160 + d));
  EXPECT_EQ(drawn, expected);
  LineStyle.CurStyle = 1;
}

}  // namespace
