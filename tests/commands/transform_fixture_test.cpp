// Paste, resize and rotate against pictures they made before they kept
// their pixels in memory: each case works on the pattern and must leave,
// pixel for pixel, what the file-based commands left (tests/commands/
// fixtures/<case>.pcx, a window of the screen that holds every pixel the
// case may change); outside the window the pattern stays as it was. The
// paste is also compared at two steps of its preview, mid-drag.
// PCXPAINT_WRITE_FIXTURES=1 writes the fixtures instead of comparing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "commands/menufun.h"
#include "dialogs/dialog.h"
#include "tests/support/picture.h"
#include "tests/support/program.h"
#include "toolbar/colorhnd.h"

using namespace picture;

namespace {

struct Window {
  int l, r, t, b;
  bool Has(int x, int y) const { return x >= l && x <= r && y >= t && y <= b; }
};

std::string FixturePath(const std::string& name) {
  return std::string(PCXPAINT_SOURCE_DIR) + "/tests/commands/fixtures/" + name + ".pcx";
}

bool Writing() { return std::getenv("PCXPAINT_WRITE_FIXTURES") != nullptr; }

// The window of a screen (the live one, or a snap of it) matches the
// fixture; written instead when asked to.
void ExpectWindowIs(const std::string& name, const Window& w,
                    const std::vector<unsigned char>& shown) {
  if (Writing()) {
    const auto file = kit::pcx_encode(w.r - w.l + 1, w.b - w.t + 1,
                                      &shown[w.t * kit::ScreenWidth + w.l], kit::ScreenWidth,
                                      kit::palette());
    ASSERT_TRUE(kit::write_file_atomic(FixturePath(name), file));
    return;
  }
  kit::PcxImage fixture = ReadPcx(FixturePath(name));
  ASSERT_EQ(fixture.width, w.r - w.l + 1);
  ASSERT_EQ(fixture.height, w.b - w.t + 1);
  long differ = 0;
  int fx = -1, fy = -1;
  for (int y = w.t; y <= w.b; ++y)
    for (int x = w.l; x <= w.r; ++x)
      if (At(shown, x, y) != PixelAt(fixture, x - w.l, y - w.t) && differ++ == 0) fx = x, fy = y;
  EXPECT_EQ(differ, 0) << name << ": the first difference at (" << fx << ", " << fy << ")";
}

void ExpectPatternOutside(const Window& w, const std::vector<unsigned char>& shown) {
  long differ = 0;
  for (int y = AreaTop; y <= AreaBottom; ++y)
    for (int x = AreaLeft; x <= AreaRight; ++x)
      if (!w.Has(x, y) && At(shown, x, y) != PatternAt(x, y)) ++differ;
  EXPECT_EQ(differ, 0) << "pixels changed outside the window";
}

std::vector<unsigned char> Snap(const std::string& file) {
  kit::PcxImage image = ReadPcx(file);
  return image.pixels;  // the whole screen, row by row
}

struct Case {
  const char* name;
  enum { Resize, Rotate } command;
  const char* typed;
  Window selection;
  Window changes;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case Cases[] = {
    {"resize_3", Case::Resize, "3", {300, 339, 200, 229}, {300, 419, 200, 289}},
    {"resize_1_7", Case::Resize, "1.7", {300, 339, 200, 229}, {300, 368, 200, 251}},
    {"resize_0_3", Case::Resize, "0.3", {300, 339, 200, 229}, {300, 339, 200, 229}},
    {"resize_2_5_at_the_edges", Case::Resize, "2.5", {740, 779, 480, 509}, {740, 796, 480, 519}},
    {"rotate_30", Case::Rotate, "30", {300, 339, 200, 229}, {290, 350, 185, 245}},
    {"rotate_45", Case::Rotate, "45", {300, 339, 200, 229}, {290, 350, 185, 245}},
    {"rotate_200_5", Case::Rotate, "200.5", {300, 339, 200, 229}, {290, 350, 185, 245}},
    {"rotate_60_at_the_corner", Case::Rotate, "60", {75, 114, 50, 79}, {71, 135, 46, 105}},
};

class TransformFixtureTest : public ::testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() { DialogBox.Init(); }
  void SetUp() override {
    Reset();
    ColorHnd.SetBackColor(255);
    PaintPattern();
    fg_setcolor(17);
  }
  void TearDown() override { kit::script_clear(); }
};

TEST_P(TransformFixtureTest, LeavesWhatTheFileBasedCommandLeft) {
  const Case& c = GetParam();
  Select(c.selection.l, c.selection.t, c.selection.r, c.selection.b);
  kit::script(std::string("text ") + c.typed + "\nkey enter\n");
  if (c.command == Case::Resize)
    FResize();
  else
    FRotate();
  const std::vector<unsigned char> shown = Screen();
  ExpectWindowIs(c.name, c.changes, shown);
  ExpectPatternOutside(c.changes, shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, TransformFixtureTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& i) { return i.param.name; });

// A 40 x 30 picture dragged near the lower right corner, pushed against the
// area's edges, snapped twice on the way and dropped.
TEST_F(TransformFixtureTest, PasteDraggedAgainstTheEdgesLeavesWhatTheFileBasedPasteLeft) {
  const Window changes{640, 796, 400, 519};
  Select(300, 200, 339, 229);
  FCopy();
  kit::script(
      "move 700 450\nwait 2\nmove 705 452\nwait 2\nsnap step1.pcx\n"
      "move 790 515\nwait 2\nmove 795 517\nwait 2\nsnap step2.pcx\n"
      "move 720 470\nwait 2\nmove 702 466\nwait 2\ndown 702 466\nup\n");
  FPaste();
  const std::vector<unsigned char> shown = Screen();
  ExpectWindowIs("paste_dropped", changes, shown);
  ExpectPatternOutside(changes, shown);
  ExpectWindowIs("paste_step1", changes, Snap("step1.pcx"));
  ExpectWindowIs("paste_step2", changes, Snap("step2.pcx"));
  ExpectPatternOutside(changes, Snap("step2.pcx"));
}

}  // namespace
