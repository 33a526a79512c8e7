// Clear, clip in and clip out: which pixels take the back colour, the
// selection's frame and end, the undo step, and the kit's colour after.
#include <gtest/gtest.h>

#include "canvas/pending.h"

#include <tuple>

#include "commands/menufun.h"
#include "tests/support/picture.h"
#include "toolbar/colorhnd.h"

using namespace picture;

namespace {

constexpr int Back = 5;      // the palette's back colour in these tests
constexpr int Current = 17;  // the kit's colour before each command

class ClearTest : public ::testing::Test {
 protected:
  void SetUp() override { StartWith(Back, Current); }
};

struct Selection {
  const char* name;
  int x1, y1, x2, y2;
};

void PrintTo(const Selection& c, std::ostream* os) { *os << c.name; }

const Selection Selections[] = {
    {"Inner", 200, 150, 400, 300},
    {"LeftEdge", AreaLeft, 100, 300, 200},
    {"TopEdge", 150, AreaTop, 300, 200},
    {"RightEdge", 500, 100, AreaRight, 300},
    {"BottomEdge", 200, 300, 400, AreaBottom},
    {"WholeArea", AreaLeft, AreaTop, AreaRight, AreaBottom},
};

bool Inside(const Selection& s, int x, int y) {
  return x >= s.x1 && x <= s.x2 && y >= s.y1 && y <= s.y2;
}
bool InArea(int x, int y) {
  return x >= AreaLeft && x <= AreaRight && y >= AreaTop && y <= AreaBottom;
}

class ClipTest : public ClearTest,
                 public ::testing::WithParamInterface<std::tuple<bool, Selection>> {};

// Clip in fills the selection, border included; clip out fills the rest of
// the drawing area and keeps the border. Nothing outside the area changes.
TEST_P(ClipTest, FillsItsSideAndEndsTheSelection) {
  auto [inside, s] = GetParam();
  std::vector<unsigned char> before = Screen();
  Select(s.x1, s.y1, s.x2, s.y2);
  Counters selected = History();
  inside ? FClipIn() : FClipOut();

  std::vector<unsigned char> expected = before;
  for (int y = 0; y < kit::ScreenHeight; ++y)
    for (int x = 0; x < kit::ScreenWidth; ++x)
      if (InArea(x, y) && Inside(s, x, y) == inside) expected[y * kit::ScreenWidth + x] = Back;
  EXPECT_TRUE(SameScreen(expected));
  EXPECT_FALSE(Clp.Enabled());
  EXPECT_EQ(fg_getcolor(), Current);
  EXPECT_EQ(History(), (Counters{selected.Ut, selected.Un, selected.Rt, 0}))
      << "the frame's step dropped, no redo step kept, then the unframed picture added";

  FUndo();
  EXPECT_TRUE(SameScreen(before)) << "undo gives back the picture without the frame";
}

INSTANTIATE_TEST_SUITE_P(All, ClipTest,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(Selections)),
                         [](const ::testing::TestParamInfo<ClipTest::ParamType>& info) {
                           return std::string(std::get<0>(info.param) ? "In" : "Out") +
                                  std::get<1>(info.param).name;
                         });

TEST_F(ClearTest, ClipWithoutSelectionChangesNothing) {
  std::vector<unsigned char> before = Screen();
  Counters history = History();
  FClipIn();
  FClipOut();
  EXPECT_TRUE(SameScreen(before));
  EXPECT_EQ(History(), history);
  EXPECT_EQ(fg_getcolor(), Current);
}

TEST_F(ClearTest, ClearFillsTheWholeArea) {
  std::vector<unsigned char> before = Screen();
  Counters history = History();
  FClear();

  std::vector<unsigned char> expected = before;
  for (int y = AreaTop; y <= AreaBottom; ++y)
    for (int x = AreaLeft; x <= AreaRight; ++x) expected[y * kit::ScreenWidth + x] = Back;
  EXPECT_TRUE(SameScreen(expected));
  EXPECT_EQ(fg_getcolor(), Current);
  EXPECT_EQ(History().Un, history.Un + 1);

  FUndo();
  EXPECT_TRUE(SameScreen(before)) << "undo gives back the picture as it was before the Clear";
}

// Run as every command is, a Clear ends the selection first: the frame goes
// with its step and keeps no redo step, and Undo after the Clear gives back
// the picture without it.
TEST_F(ClearTest, ClearWithASelectionEndsItFirst) {
  std::vector<unsigned char> before = Screen();
  Select(200, 150, 400, 300);
  Counters selected = History();
  RunCommand(FClear);
  EXPECT_FALSE(Clp.Enabled());
  EXPECT_EQ(History(), (Counters{selected.Ut, selected.Un, selected.Rt, 0}));
  FUndo();
  EXPECT_TRUE(SameScreen(before));
}

}  // namespace
