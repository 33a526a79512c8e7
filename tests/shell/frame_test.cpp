// The screen frame, pixel by pixel, against a model painted from the frame's
// table; and the frame without its top part leaving the picture alone.
#include <gtest/gtest.h>

#include <vector>

#include "kit/headless.h"
#include "shell/geometry.h"
#include "shell/graphics.h"
#include "shell/testicon.h"

namespace {

constexpr int W = kit::ScreenWidth, H = kit::ScreenHeight;
constexpr int Untouched = 7;

struct Model {
  std::vector<int> px = std::vector<int>(W * H, Untouched);
  void Rect(int x1, int x2, int y1, int y2, int c) {
    for (int y = y1; y <= y2 && y < H; ++y)
      for (int x = x1; x <= x2; ++x) px[y * W + x] = c;
  }
  // The frame's lines are all horizontal or vertical.
  void Line(int x1, int y1, int x2, int y2, int c) {
    Rect(std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2), c);
  }
};

Model FrameModel(bool top) {
  Model m;
  if (top)
    m.Rect(ScreenLeft, ScreenRight, MenuBarTop, MenuBarBottom, 243), m.Rect(0, 70, 45, 520, 243);
  m.Rect(0, 799, 520, 580, 243);
  m.Rect(0, 799, 580, 600, 243);
  m.Rect(797, 799, 45, 600, 243);
  if (top) m.Rect(70, 797, 45, 520, 255);
  m.Line(0, 45, 797, 45, 0);
  m.Line(70, 45, 70, 520, 0);
  m.Line(0, 520, 70, 520, 0);
  m.Line(71, 520, 797, 520, 0);
  m.Line(797, 520, 797, 46, 0);
  m.Line(0, 579, 799, 579, 0);
  m.Line(0, 46, 69, 46, 255);
  m.Line(0, 521, 799, 521, 255);
  m.Line(0, 580, 799, 580, 255);
  m.Line(559, 580, 559, 599, 0);
  m.Line(680, 580, 680, 599, 0);
  m.Line(560, 580, 560, 599, 255);
  m.Line(679, 580, 679, 599, 255);
  m.Line(10, 240, 10, 320, 0);
  m.Line(10, 240, 60, 240, 0);
  m.Line(60, 240, 60, 320, 255);
  m.Line(10, 320, 60, 320, 255);
  return m;
}

// Counts the pixels that differ from the model, and names the first one.
int Mismatches(const Model& m, std::string* first) {
  int bad = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      int got = kit::screen()[y * W + x], want = m.px[y * W + x];
      if (got != want && bad++ == 0)
        *first = "(" + std::to_string(x) + "," + std::to_string(y) + ") is " + std::to_string(got) +
                 ", not " + std::to_string(want);
    }
  return bad;
}

void PaintScreen(int colour) {
  fg_setcolor(colour);
  fg_rect(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
}

TEST(Frame, WholeFrameMatchesItsTable) {
  PaintScreen(Untouched);
  DrawFrontEnd(1);
  std::string first;
  EXPECT_EQ(Mismatches(FrameModel(true), &first), 0) << first;
  EXPECT_TRUE(kit::pointer_shown());
}

TEST(Frame, WithoutTopPartKeepsBandsAboveAndPicture) {
  PaintScreen(Untouched);
  DrawFrontEnd(0);
  std::string first;
  EXPECT_EQ(Mismatches(FrameModel(false), &first), 0) << first;
}

TEST(Frame, WithoutTopPartLeavesADrawingAlone) {
  PaintScreen(Untouched);
  DrawFrontEnd(1);
  fg_setclip(AreaLeft, AreaRight, AreaTop, AreaBottom);
  fg_setcolor(30);
  fg_rect(ScreenLeft, ScreenRight, ScreenTop,
          ScreenBottom);  // the whole drawing area, as an opened picture
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  DrawFrontEnd(0);
  Model m = FrameModel(true);
  m.Rect(AreaLeft, AreaRight, AreaTop, AreaBottom, 30);
  std::string first;
  EXPECT_EQ(Mismatches(m, &first), 0) << first;
}

}  // namespace
