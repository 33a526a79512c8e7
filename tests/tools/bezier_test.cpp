// The curve in progress and the sampled Bezier curve: its stages, where the
// samples start and end, and the exclusive-or preview that undoes itself.
#include "tools/bezier.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "tests/tools/tooltest.h"

using namespace tooltest;

namespace {

// Checks the curve at three levels: the Bezier object that gathers points stage by stage,
// DrawBezier's pixels, and the raw sample coordinates. The drawing tests lay fresh paper, keep a
// copy of the screen and compare against it after drawing. A last argument of 1 sets pixels to the
// fore colour, while 0 toggles them with Fore ^ Back, so how often a pixel is hit matters only in
// the preview. Several tests call Paper again and go on using the first copy, which needs Paper to
// give the same picture each time.
constexpr int PaperColour = 30, Fore = 4, Back = 255;

TEST(Bezier, StagesAndPoints) {
  EXPECT_EQ(Bez.Enabled(), 0) << "no curve at start";
  Bezier b;
  // The control points are set before Enable, which takes only the two ends, to show that it
  // leaves them as they were.
  b.x2 = 11, b.y2 = 12, b.x3 = 13, b.y3 = 14;
  b.Enable(1, 2, 7, 8);
  EXPECT_EQ(b.Enabled(), 2);
  int p[8];
  b.Get(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
  EXPECT_EQ(std::vector<int>(p, p + 8), (std::vector<int>{1, 2, 11, 12, 13, 14, 7, 8}))
      << "Enable keeps the control points";
  b.Add(40, 50);
  EXPECT_EQ(b.Enabled(), 3);
  b.Get(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
  EXPECT_EQ(std::vector<int>(p, p + 8), (std::vector<int>{1, 2, 40, 50, 40, 50, 7, 8}))
      << "Add puts both control points at its argument";
  b.Disable();
  EXPECT_EQ(b.Enabled(), 0);
  b.Enable(3, 4, 5, 6);
  b.Get(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
  EXPECT_EQ(p[2], 40) << "a new curve starts with the old control points";
}

TEST(Bezier, AllPointsEqualSetOnceOrToggled) {
  Paper(PaperColour, Fore, Back);
  Picture before = Screen();
  DrawBezier(300, 200, 300, 200, 300, 200, 300, 200, 1);
  EXPECT_EQ(ChangedSince(before), (Points{{300, 200}}));
  EXPECT_EQ(Pixel(300, 200), Fore);
  EXPECT_EQ(fg_getcolor(), Fore) << "drawn in the fore colour";

  Paper(PaperColour, Fore, Back);
  DrawBezier(300, 200, 300, 200, 300, 200, 300, 200, 0);
  EXPECT_EQ(ChangedSince(before), (Points{{300, 200}}));
  // All 1001 samples fall on this one pixel. An odd number of toggles equals one, giving 30 ^ 4 ^
  // 255 = 229; an even number would have left the paper colour.
  EXPECT_EQ(Pixel(300, 200), PaperColour ^ Fore ^ Back) << "1001 toggles leave it toggled";
  EXPECT_EQ(fg_getcolor(), Fore ^ Back) << "the preview colour";
}

// Control points evenly spaced on a row make x grow linearly with t: the
// samples cover every column from the start to one short of the end.
TEST(Bezier, StraightCurveStopsOneShortOfItsEnd) {
  Paper(PaperColour, Fore, Back);
  Picture before = Screen();
  // Here x is 100 + 300t, so samples lie about 0.3 of a pixel apart and no column is skipped. The
  // last one comes out just under 400 and is truncated to 399.
  DrawBezier(100, 200, 200, 200, 300, 200, 400, 200, 1);
  Points expected;
  for (int x = 100; x <= 399; ++x) expected.insert({x, 200});
  EXPECT_EQ(ChangedSince(before), expected);
}

TEST(Bezier, StartsAtItsStartAndEndsNearItsEnd) {
  Paper(PaperColour, Fore, Back);
  Picture before = Screen();
  DrawBezier(150, 400, 250, 100, 600, 500, 700, 150, 1);
  Points drawn = ChangedSince(before);
  EXPECT_TRUE(drawn.count({150, 400}));
  // Only closeness is asked of the end, because the last sample may fall short of it; the start is
  // exact, since t is 0 there.
  EXPECT_TRUE(Near(drawn, 700, 150));
  EXPECT_TRUE(NotColour(drawn, Fore).empty());
  for (const Point& p : drawn) {
    EXPECT_TRUE(p.first >= 150 && p.first <= 700 && p.second >= 100 && p.second <= 500)
        << "inside the control points' hull box: " << p.first << "," << p.second;
  }
}

TEST(Bezier, PreviewDrawnTwiceRestoresThePicture) {
  Paper(PaperColour, Fore, Back);
  fg_setcolor(9);
  // The block puts a second colour under part of the curve, so the restoring is tried on more than
  // plain paper.
  fg_rect(200, 400, 150, 300);
  Picture before = Screen();
  DrawBezier(150, 400, 250, 100, 600, 500, 700, 150, 0);
  Points shown = ChangedSince(before);
  EXPECT_FALSE(shown.empty());
  DrawBezier(150, 400, 250, 100, 600, 500, 700, 150, 0);
  EXPECT_TRUE(ChangedSince(before).empty());
}

TEST(Bezier, PreviewShowsASubsetOfTheFinalCurve) {
  Paper(PaperColour, Fore, Back);
  Picture before = Screen();
  DrawBezier(120, 300, 300, 60, 500, 500, 760, 260, 0);
  Points preview = ChangedSince(before);
  Paper(PaperColour, Fore, Back);
  Bezier b;
  b.Enable(120, 300, 760, 260);
  b.Add(300, 60);
  // Add has put both control points at 300,60, so the second one is moved afterwards to match the
  // curve previewed above.
  b.x3 = 500, b.y3 = 500;
  b.Draw();
  Points final_curve = ChangedSince(before);
  EXPECT_FALSE(preview.empty());
  // The preview can lack pixels of the final curve, since an even number of samples on one pixel
  // cancel out, but it must not have others.
  for (const Point& p : preview) EXPECT_TRUE(final_curve.count(p));
  EXPECT_TRUE(NotColour(final_curve, Fore).empty());
}

TEST(Bezier, CutAtTheClippingRectangle) {
  Paper(PaperColour, Fore, Back);
  Picture before = Screen();
  DrawBezier(20, 20, 300, 20, 500, 590, 780, 590, 1);
  Points drawn = ChangedSince(before);
  EXPECT_FALSE(drawn.empty());
  for (const Point& p : drawn) EXPECT_TRUE(InDrawingArea(p)) << p.first << "," << p.second;
}

// The cubic as first written, powl at every sample: the weights computed
// once must give every sample's pixel exactly as it did.
int PowlCoordinate(float t, int p1, int p2, int p3, int p4) {
  long double T = t, u = 1 - T;
  // The sum is rounded to double before it is truncated. A long double a hair under 300 can become
  // exactly 300 that way, where a direct cast to int would give 299.
  return (int)(double)(powl(u, 3) * p1 + 3 * T * powl(u, 2) * p2 + 3 * powl(T, 2) * u * p3 +
                       powl(T, 3) * p4);
}

TEST(Bezier, SamplesAreThoseOfThePowlFormula) {
  std::vector<std::array<int, 4>> cases = {
      {300, 300, 300, 300}, {100, 200, 300, 400}, {0, 799, 0, 799},
      {71, 796, 796, 71},   {519, 46, 519, 46},   {-40, 900, -700, 1200},
  };
  unsigned seed = 12345;  // a fixed walk over the screen and a little beyond it
  for (int k = 0; k < 300; ++k) {
    std::array<int, 4> c;
    for (int& v : c) {
      // Unsigned arithmetic wraps by definition, so every run tests the same 300 curves, with
      // coordinates from -100 to 899.
      seed = seed * 1103515245u + 12345u;
      v = int((seed >> 8) % 1000) - 100;
    }
    cases.push_back(c);
  }
  // Must stop the test on failure: the two vectors below are sized for 1001 samples and
  // BezierSamples fills them through bare pointers.
  ASSERT_EQ(BezierSampleCount(), 1001);
  std::vector<int> xs(1001), ys(1001);
  for (const auto& c : cases) {
    // The same four numbers as x and, reversed, as y of one curve.
    BezierSamples(c[0], c[3], c[1], c[2], c[2], c[1], c[3], c[0], xs.data(), ys.data());
    int i = 0;
    // The step is added in double and rounded back to float each time. That accumulated t is what
    // the samples must match; computing i / 1000 instead could shift a coordinate across a whole
    // number.
    for (float t = 0; t <= 1; t = t + 0.001, ++i) {
      const int x = PowlCoordinate(t, c[0], c[1], c[2], c[3]);
      const int y = PowlCoordinate(t, c[3], c[2], c[1], c[0]);
      ASSERT_EQ(BezierCoordinate(i, c[0], c[1], c[2], c[3]), x)
          << "sample " << i << " of " << c[0] << "," << c[1] << "," << c[2] << "," << c[3];
      ASSERT_EQ(xs[i], x) << "sample " << i;
      ASSERT_EQ(ys[i], y) << "sample " << i;
    }
    EXPECT_EQ(i, 1001);
  }
}

}  // namespace
