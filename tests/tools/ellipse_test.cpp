// The ellipse tool and the midpoint ellipse: extents of the truncated box,
// degenerate boxes, exclusive-or previews, circle symmetry and closeness to
// the true curve.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/gesture.h"
#include "tools/function.h"

using namespace gesture_test;

namespace {

// Tests the ellipse both as a tool driven by mouse gestures, through Draw, and as the bare
// MpEllipse routine, through Plot. Each returns the set of changed pixels, which is then compared
// with exact points, with a bounding box or with the mathematical curve. Half-axes and centre come
// from integer division, so a box of odd width or height loses its last column or row. Tests that
// draw twice through the tool call SetUp in between to start again from a fresh screen.
constexpr int Fore = PatternTest::Fore, Back = PatternTest::Back;

class Ellipse : public PatternTest {
 protected:
  Points Draw(const Gesture& g) {
    RunTool(DrawEllipse, g);
    return ChangedInFore();
  }
  // MpEllipse straight onto a blank screen, clipped to the whole of it.
  Points Plot(int x1, int y1, int x2, int y2, int c) {
    // The clip is widened before the screen is cleared, so that the clearing reaches every pixel.
    // Passing 1 for c sets pixels and 0 toggles them.
    fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
    fg_setcolor(0);
    fg_rect(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
    Picture blank = Screen();
    fg_setcolor(Fore);
    MpEllipse(x1, y1, x2, y2, c);
    return ChangedSince(blank);
  }
};

struct Extent {
  int minx, maxx, miny, maxy;
  bool operator==(const Extent&) const = default;
};

Extent Bounds(const Points& points) {
  // The start values lie outside any real extent, so an empty set yields minimums above its
  // maximums and cannot match an expected box.
  Extent e{9999, -1, 9999, -1};
  for (const Point& p : points) {
    e.minx = std::min(e.minx, p.first);
    e.maxx = std::max(e.maxx, p.first);
    e.miny = std::min(e.miny, p.second);
    e.maxy = std::max(e.maxy, p.second);
  }
  return e;
}

TEST_F(Ellipse, NineWideBoxSpansNineColumnsAroundTruncatedCentre) {
  // a = 9 / 2 = 4 about cx = 104; b = 10 about cy = 110.
  Points changed = Draw(Gesture(100, 100).To(109, 120).Up());
  EXPECT_EQ(Bounds(changed), (Extent{100, 108, 100, 120}));
  EXPECT_TRUE(Connected(changed));
}

TEST_F(Ellipse, DegenerateBoxes) {
  // The height of 1 halves to b = 0 and only the centre, 120,200, is drawn, not a row. The narrow
  // box below is different: with a = 0 it gives the full column.
  EXPECT_EQ(Draw(Gesture(100, 200).To(140, 201).Up()), (Points{{120, 200}})) << "b = 0";
  SetUp();
  Points column;
  for (int y = 100; y <= 140; y++) column.insert({300, y});
  EXPECT_EQ(Draw(Gesture(300, 100).To(301, 140).Up()), column) << "a = 0";
  SetUp();
  EXPECT_EQ(Draw(Gesture(300, 200).Up()), (Points{{300, 200}})) << "a click";
}

TEST_F(Ellipse, DegeneratePreviewsChangeNothing) {
  // With one half-axis 0 the mirrored points coincide, so each pixel is toggled an even number of
  // times and ends as it began.
  EXPECT_TRUE(Plot(100, 200, 140, 201, 0).empty()) << "b = 0";
  EXPECT_TRUE(Plot(300, 100, 301, 140, 0).empty()) << "a = 0";
}

// Where two reflections of a point coincide, the preview toggles the pixel
// twice; the final ellipse has it.
TEST_F(Ellipse, PreviewHasGapsAtTheFourExtremes) {
  // The box has its centre at 120,130 with a = 20 and b = 30; at these four points a reflection
  // falls on the point itself.
  Points extremes{{120, 100}, {120, 160}, {100, 130}, {140, 130}};
  Points preview = Plot(100, 100, 140, 160, 0);
  Points final_ = Plot(100, 100, 140, 160, 1);
  for (const Point& p : extremes) {
    EXPECT_FALSE(preview.count(p)) << p.first << "," << p.second;
    EXPECT_TRUE(final_.count(p)) << p.first << "," << p.second;
  }
  for (const Point& p : preview) EXPECT_TRUE(final_.count(p));
}

TEST_F(Ellipse, CirclesAreSymmetricAboutBothDiagonals) {
  // Radius 299 is the largest that fits: around row 300 it reaches row 599, the last of 600.
  for (int r = 1; r <= 299; r++) {
    Points circle = Plot(400 - r, 300 - r, 400 + r, 300 + r, 1);
    for (const Point& p : circle) {
      int dx = p.first - 400, dy = p.second - 300;
      // Swapping dx and dy mirrors a point in one diagonal, and swapping and negating them in the
      // other.
      ASSERT_TRUE(circle.count({400 + dy, 300 + dx})) << "r " << r << " at " << dx << "," << dy;
      ASSERT_TRUE(circle.count({400 - dy, 300 - dx})) << "r " << r << " at " << dx << "," << dy;
      ASSERT_LT(std::fabs(std::hypot(dx, dy) - r), 0.75) << "r " << r;
    }
    ASSERT_TRUE(Connected(circle)) << "r " << r;
  }
}

struct Box {
  int x1, y1, x2, y2;
};

// Found by GoogleTest through its name, so that a failing case shows its corners in readable form.
void PrintTo(const Box& b, std::ostream* os) {
  *os << b.x1 << "," << b.y1 << " " << b.x2 << "," << b.y2;
}

class EllipseShape : public Ellipse, public testing::WithParamInterface<Box> {};

// Every pixel lies within a pixel of the true ellipse, and the outline has
// no gaps.
TEST_P(EllipseShape, FollowsTheTrueCurve) {
  Box b = GetParam();
  // The divisions are done on integers before the conversion to double, to match the truncated
  // box: 300 to 303 gives a = 1 and cx = 301, hence columns 300 to 302.
  double a = std::abs(b.x2 - b.x1) / 2, bb = std::abs(b.y2 - b.y1) / 2;
  double cx = (b.x1 + b.x2) / 2, cy = (b.y1 + b.y2) / 2;
  Points outline = Plot(b.x1, b.y1, b.x2, b.y2, 1);
  EXPECT_EQ(Bounds(outline), (Extent{int(cx - a), int(cx + a), int(cy - bb), int(cy + bb)}));
  EXPECT_TRUE(Connected(outline));
  for (const Point& p : outline) {
    double best = 1e9;
    // The curve is sampled at 4000 points, at most about 0.6 of a pixel apart on this screen. The
    // nearest sample is never closer than the curve itself, so the limit of 1.0 errs on the strict
    // side.
    for (int i = 0; i < 4000; i++) {
      double t = i * 2 * M_PI / 4000;
      best = std::min(best,
                      std::hypot(cx + a * std::cos(t) - p.first, cy + bb * std::sin(t) - p.second));
    }
    ASSERT_LE(best, 1.0) << p.first << "," << p.second;
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, EllipseShape,
                         testing::Values(Box{100, 100, 500, 220}, Box{700, 500, 650, 20},
                                         Box{AreaLeft, AreaTop, AreaRight, AreaBottom},
                                         Box{300, 300, 303, 380}),
                         [](const testing::TestParamInfo<Box>& info) {
                           // Test names must be unique and free of punctuation, hence a size such
                           // as 400x120; two boxes of equal size would clash.
                           const Box& b = info.param;
                           return std::to_string(std::abs(b.x2 - b.x1)) + "x" +
                                  std::to_string(std::abs(b.y2 - b.y1));
                         });

TEST_F(Ellipse, WanderingDragLeavesOnlyTheFinalEllipse) {
  Draw(Gesture(100, 100).To(250, 190).Up());
  Picture direct = Screen();
  SetUp();
  // The detour shrinks the box almost to nothing, grows it past the target and crosses to the
  // other side of the press point, so any preview not undone would show.
  Draw(Gesture(100, 100).To(101, 101).To(400, 300).To(90, 60).To(250, 190).Up());
  EXPECT_TRUE(Changed(direct, Screen()).empty()) << Show(Changed(direct, Screen()));
}

// A last movement along one axis still moves the corner to the release.
TEST_F(Ellipse, EndsAtTheRelease) {
  Draw(Gesture(100, 100).To(250, 190).Up());
  Picture direct = Screen();
  SetUp();
  Draw(Gesture(100, 100).To(250, 300).To(250, 190).Up());
  EXPECT_TRUE(Changed(direct, Screen()).empty()) << Show(Changed(direct, Screen()));
}

}  // namespace
