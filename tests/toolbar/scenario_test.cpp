// The whole program, headless: choosing each tool in turn depresses
// exactly its icon and shows the thickness panel for the line, rectangle
// and polygon tools and the brush panel for the brush only; clicks on the
// palette set the fore and back colours shown beside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program.h"
#include "tests/toolbar/toolbar_support.h"
#include "toolbar/colours.h"
#include "tools/tooltable.h"

namespace {

// Places within the selector box, from its upper-left corner.
constexpr int X0 = SelectorBox.Left, Y0 = SelectorBox.Top;

using toolbar_test::Clicked;
using toolbar_test::Left;
using toolbar_test::MakeToolPictures;
using toolbar_test::Normal;
using toolbar_test::Top;

std::string Centre(int k) {
  return std::to_string(Left(k) + 13) + " " + std::to_string(Top(k) + 13);
}

bool AllOf(const kit::PcxImage& snap, int minx, int maxx, int miny, int maxy, int colour) {
  for (int y = miny; y <= maxy; ++y)
    for (int x = minx; x <= maxx; ++x)
      if (PixelAt(snap, x, y) != colour) return false;
  return true;
}

// 'l' the thickness panel (item 1 selected), 'b' the brush panel (item 0
// selected), '-' the empty frame, '?' anything else.
char Panel(const kit::PcxImage& snap) {
  if (AllOf(snap, SelectorInside.Left, SelectorInside.Right, SelectorInside.Top,
            SelectorInside.Bottom, ColorGray))
    return '-';
  bool line = AllOf(snap, X0 + 5, X0 + 45, Y0 + 11, Y0 + 15, ColorGray) &&
              AllOf(snap, X0 + 5, X0 + 45, Y0 + 27, Y0 + 31, ColorBlue) &&
              AllOf(snap, X0 + 5, X0 + 45, Y0 + 32, Y0 + 32, ColorWhite) &&
              AllOf(snap, X0 + 5, X0 + 45, Y0 + 43, Y0 + 46, ColorGray);
  bool brush = AllOf(snap, X0 + 15, X0 + 35, Y0 + 10, Y0 + 14, ColorBlue) &&
               AllOf(snap, X0 + 20, X0 + 30, Y0 + 15, Y0 + 25, ColorWhite) &&
               AllOf(snap, X0 + 15, X0 + 35, Y0 + 31, Y0 + 34, ColorGray);
  return line && !brush ? 'l' : brush && !line ? 'b' : '?';
}

TEST(Scenario, EachToolInTurnAndThePalette) {
  std::string dir = FreshRunDir();
  MakeToolPictures(dir);
  std::string script = "move 400 300\nwait 30\nsnap start.pcx\n";
  for (int k = 0; k < ToolCount; ++k)
    script += "click " + Centre(k) + "\nwait 30\nsnap tool" + std::to_string(k) + ".pcx\n";
  script +=
      "click 108 558\nwait 30\n"   // left: the lower swatch of column 0
      "rclick 316 540\nwait 30\n"  // right: the upper swatch of column 13
      "snap colours.pcx\n"
      "key alt+x\n";
  ProgramRun run = RunProgram(dir, script);
  ASSERT_EQ(run.status, 0) << run.output;

  struct Expect {
    std::string snap;
    int current;
    char panel;
  };
  std::vector<Expect> expected = {{"start.pcx", StartTool, '-'}};
  const char panels[] = "------l-l-bl--";  // tool 10 to 11: the brush panel gives way
  static_assert(sizeof panels - 1 == ToolCount, "one expected panel a tool");
  for (int k = 0; k < ToolCount; ++k)
    expected.push_back({"tool" + std::to_string(k) + ".pcx", k, panels[k]});
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.snap);
    kit::PcxImage snap = ReadPcx(dir + "/" + e.snap);
    ASSERT_EQ(snap.width, 800);
    for (int k = 0; k < ToolCount; ++k) {
      int want = k == e.current ? Clicked(k) : Normal(k);
      EXPECT_TRUE(AllOf(snap, Left(k), Left(k) + 25, Top(k), Top(k) + 25, want)) << "tool " << k;
    }
    EXPECT_EQ(Panel(snap), e.panel);
  }

  kit::PcxImage start = ReadPcx(dir + "/start.pcx");
  EXPECT_TRUE(AllOf(start, 44, 56, 540, 552, ColorBlack)) << "fore colour 0 at start";
  EXPECT_TRUE(AllOf(start, 59, 64, 548, 560, ColorWhite)) << "back colour 255 at start";

  kit::PcxImage colours = ReadPcx(dir + "/colours.pcx");
  EXPECT_TRUE(AllOf(colours, 44, 56, 540, 552, ColorWhite)) << "fore colour 255";
  EXPECT_TRUE(AllOf(colours, 59, 64, 548, 560, 9)) << "back colour 9";
  EXPECT_TRUE(AllOf(colours, 52, 64, 556, 560, 9));
}

}  // namespace
