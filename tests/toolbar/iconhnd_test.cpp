// The tool bar: its layout, the help file, and what each pass of Handler
// draws, posts and returns as the pointer moves and the buttons change.
#include "toolbar/iconhnd.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "shell/graphics.h"
#include "shell/statbar.h"
#include "tests/toolbar/toolbar_support.h"
#include "tools/tooltable.h"

namespace {

using toolbar_test::AllOf;
using toolbar_test::Clicked;
using toolbar_test::Fill;
using toolbar_test::Left;
using toolbar_test::Lit;
using toolbar_test::MakePicture;
using toolbar_test::MakeToolPictures;
using toolbar_test::Normal;
using toolbar_test::Pixel;
using toolbar_test::Pointer;
using toolbar_test::Top;

constexpr int Marker = 7;  // painted before a pass, so whatever it draws shows
constexpr int ExitNormal = 160, ExitClicked = 161, ExitLit = 162;

void WriteHelp(const std::string& text) {
  std::filesystem::create_directories("Txt");
  std::ofstream("Txt/iconhelp.txt", std::ios::binary) << text;
}

std::string HelpLine(int n) { return "Help on tool picture " + std::to_string(n); }

// The help field's pixels (and a little beyond, where long texts reach).
std::vector<unsigned char> HelpField() {
  std::vector<unsigned char> field;
  for (int y = StatusFieldTop; y <= StatusFieldBottom; ++y)
    for (int x = 0; x <= 558; ++x) field.push_back(static_cast<unsigned char>(Pixel(x, y)));
  return field;
}

std::vector<unsigned char> Rendered(const std::string& text) {
  StatBar.PostMessage(text.c_str());
  return HelpField();
}

class ToolBar : public testing::Test {
 protected:
  void SetUp() override {
    MakeToolPictures("");
    MakePicture("Icons\\ExitIco.pcx", 26, 26, ExitNormal);
    MakePicture("Icons\\ExitDIco.pcx", 26, 26, ExitClicked);
    MakePicture("Icons\\ExitTIco.pcx", 26, 26, ExitLit);
    std::string help;
    for (int n = 1; n <= ToolCount; ++n) help += HelpLine(n) + "\n";
    WriteHelp(help);
    texts_.push_back(Rendered("For Help on functions hover mouse cursor"));
    for (int n = 1; n <= ToolCount; ++n) texts_.push_back(Rendered(HelpLine(n)));
    Fill(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom, 0);
  }

  // What one pass drew: per tool icon and then the exit button, 'n', 'c' or
  // 'r' for the look drawn over the marker, '.' for nothing drawn.
  static std::string Drawn() {
    std::string looks;
    for (int k = 0; k < ToolCount; ++k)
      looks += LookAt(Left(k), Top(k), Normal(k), Clicked(k), Lit(k));
    looks += LookAt(773, 0, ExitNormal, ExitClicked, ExitLit);
    return looks;
  }

  static char LookAt(int left, int top, int n, int c, int r) {
    int colour = Pixel(left, top);
    if (!AllOf(left, left + 25, top, top + 25, colour)) return '?';
    return colour == n ? 'n' : colour == c ? 'c' : colour == r ? 'r' : '.';
  }

  // -1 when the help field was not painted in this pass, 0 for the default
  // text, n for the help line of picture n, -2 for anything else.
  int Posted() const {
    std::vector<unsigned char> field = HelpField();
    if (AllOf(HelpFieldLeft, HelpFieldRight, StatusFieldTop, StatusFieldBottom, Marker)) return -1;
    for (size_t i = 0; i < texts_.size(); ++i)
      if (field == texts_[i]) return static_cast<int>(i);
    return -2;
  }

  struct Pass {
    int x, y, z;
    int result;
    int op;
    const char* drawn;
    int posted;
  };

  void Run(IconHandler& bar, const std::vector<Pass>& passes) {
    int n = 0;
    for (const Pass& p : passes) {
      SCOPED_TRACE(testing::Message()
                   << "pass " << ++n << " at " << p.x << "," << p.y << " buttons " << p.z);
      Fill(10, 61, 50, 231, Marker);
      Fill(773, 798, 0, 25, Marker);
      Fill(HelpFieldLeft, HelpFieldRight, StatusFieldTop, StatusFieldBottom, Marker);
      Pointer(p.x, p.y, p.z);
      EXPECT_EQ(bar.Handler(), p.result);
      EXPECT_EQ(bar.GetOp(), p.op);
      EXPECT_EQ(Drawn(), p.drawn);
      EXPECT_EQ(Posted(), p.posted);
      EXPECT_TRUE(kit::pointer_shown());
    }
  }

  std::vector<std::vector<unsigned char>> texts_;
};

TEST_F(ToolBar, ConstructionDrawsNothingAndShowDrawsTheTools) {
  IconHandler bar;
  EXPECT_TRUE(AllOf(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom, 0))
      << "the constructor draws nothing";
  EXPECT_EQ(bar.GetOp(), ToolOf(DrawPencil));
  EXPECT_EQ(bar.Show(), 1);
  for (int k = 0; k < ToolCount; ++k) {
    int want = k == StartTool ? Clicked(k) : Normal(k);
    EXPECT_TRUE(AllOf(Left(k), Left(k) + 25, Top(k), Top(k) + 25, want)) << "tool " << k;
  }
  EXPECT_TRUE(AllOf(773, 798, 0, 25, 0)) << "the exit button comes with the background";
  EXPECT_TRUE(AllOf(ScreenLeft, ScreenRight, 232, ScreenBottom, 0)) << "nothing below the tools";
  EXPECT_TRUE(AllOf(62, ScreenRight, 26, 231, 0)) << "nothing right of the tools";
  EXPECT_EQ(Icon::CurrentDepressed, &bar.Icons[StartTool]);
  EXPECT_EQ(bar.Icons[StartTool].QueryState(), 1);
}

TEST_F(ToolBar, RangeIsTheBlockOfTools) {
  IconHandler bar;
  struct Case {
    int x, y;
    unsigned char hit;
  } cases[] = {{10, 50, 1}, {61, 231, 1}, {9, 50, 0},  {62, 100, 0},
               {10, 49, 0}, {30, 232, 0}, {785, 12, 0}};
  for (const Case& c : cases) EXPECT_EQ(bar.Range(c.x, c.y), c.hit) << c.x << "," << c.y;
}

// Pointing highlights the icon under the pointer and posts its help once;
// the default text comes back once when the highlight goes.
TEST_F(ToolBar, HighlightAndHelpAcrossPasses) {
  IconHandler bar;
  bar.Show();
  Run(bar, {
               {400, 300, 0, 0, 5, "...............", 0},  // the first pass posts the default
               {400, 300, 0, 0, 5, "...............", -1},
               {23, 63, 0, 0, 5, "r..............", 1},
               {23, 63, 0, 0, 5, "...............", -1},
               {49, 63, 0, 0, 5, "nr.............", 2},   // straight onto the neighbour
               {49, 115, 0, 0, 5, ".n.............", 0},  // the current tool: no highlight
               {49, 115, 0, 0, 5, "...............", -1},
               {400, 300, 0, 0, 5, "...............", -1},  // default already there
               {10, 50, 0, 0, 5, "r..............", 1},     // corners of the icons
               {35, 75, 0, 0, 5, "...............", -1},
               {36, 75, 0, 0, 5, "nr.............", 2},
               {36, 76, 0, 0, 5, ".n.r...........", 4},
               {61, 231, 0, 0, 5, "...n.........r.", 14},
               {62, 231, 0, 0, 5, ".............n.", 0},
               {10, 231, 0, 0, 5, "............r..", 13},
               {10, 232, 0, 0, 5, "............n..", 0},
           });
}

// A left click makes a tool current; held down across the bar it chooses
// every icon it enters; other buttons only highlight.
TEST_F(ToolBar, ChoosingTools) {
  IconHandler bar;
  bar.Show();
  Run(bar,
      {
          {23, 63, 1, IconToolChosen + 0, 0, "c....n.........", 0},  // its help is replaced at once
          {23, 63, 1, 0, 0, "...............", -1},
          {23, 63, 0, 0, 0, "...............", -1},
          {23, 63, 1, 0, 0, "...............", -1},   // the current tool again
          {49, 63, 1, 103, 1, "nc.............", 0},  // held across the bar
          {23, 89, 1, 104, 2, ".nc............", 0},
          {49, 89, 1, 105, 3, "..nc...........", 0},
          {49, 89, 0, 0, 3, "...............", -1},
          {23, 115, 2, 0, 3, "....r..........", 5},  // right button alone
          {23, 115, 2, 0, 3, "...............", -1},
          {49, 115, 3, 0, 3, "....nr.........", 6},    // both buttons
          {49, 141, 1, 109, 7, "...n.n.c.......", 0},  // tool 3 released, 5 unlit
          {49, 141, 1, 0, 7, "...............", -1},
          {400, 300, 1, 0, 7, "...............", -1},  // held off the bar
          {49, 219, 1, 115, 13, ".......n.....c.", 0},
      });
  EXPECT_EQ(Icon::CurrentDepressed, &bar.Icons[13]);
  for (int k = 0; k < 13; ++k) EXPECT_EQ(bar.Icons[k].QueryState(), 0) << k;
}

// The exit button lights while pointed at and exits only on the left
// button alone, after showing itself depressed.
TEST_F(ToolBar, ExitButton) {
  IconHandler bar;
  bar.Show();
  Run(bar, {
               {772, 12, 0, 0, 5, "...............", 0},
               {773, 12, 0, 0, 5, "..............r", -1},
               {785, 12, 0, 0, 5, "...............", -1},
               {798, 26, 0, 0, 5, "..............n", -1},
               {798, 25, 3, 0, 5, "..............r", -1},  // both buttons: no exit
               {785, 12, 2, 0, 5, "...............", -1},
               {785, 12, 1, IconExitChosen, 5, ".....n........c", -1},
           });
  EXPECT_EQ(bar.Icons[5].QueryState(), 0);
  EXPECT_EQ(bar.GetOp(), ToolOf(DrawPencil));
}

TEST_F(ToolBar, LeavingTheExitButtonForATool) {
  IconHandler bar;
  bar.Show();
  Run(bar, {
               {785, 12, 0, 0, 5, "..............r", 0},
               {23, 63, 0, 0, 5, "r.............n", 1},
           });
}

// Line n of the help file is the help of picture n; lines are cut at 127
// characters, the rest read as the next line.
TEST_F(ToolBar, HelpFileLines) {
  const std::string a127(127, 'a'), b130(130, 'b');
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> texts;  // the first ones; the rest are empty
  } cases[] = {
      {"three lines", "one\ntwo\nthree\n", {"one", "two", "three"}},
      {"no line end at the end", "one\ntwo", {"one", "two"}},
      {"DOS line ends", "one\r\ntwo\r\n", {"one", "two"}},
      {"empty lines", "one\n\nthree\n", {"one", "", "three"}},
      {"exactly 127", a127 + "\nnext\n", {a127, "next"}},
      {"longer than 127", b130 + "\nnext\n", {std::string(127, 'b'), "bbb", "next"}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteHelp(c.file);
    IconHandler bar;
    for (int k = 0; k < ToolCount; ++k) {
      std::string want = k < static_cast<int>(c.texts.size()) ? c.texts[k] : "";
      EXPECT_EQ(bar.ContextHelp[k], want) << "tool " << k;
    }
  }
  std::string many;
  for (int n = 1; n <= 20; ++n) many += "line " + std::to_string(n) + "\n";
  WriteHelp(many);
  IconHandler bar;
  EXPECT_EQ(bar.ContextHelp[ToolCount - 1], "line " + std::to_string(ToolCount));
}

TEST_F(ToolBar, MissingHelpFilePostsEmptyTexts) {
  std::filesystem::remove("Txt/iconhelp.txt");
  setenv("PCXPAINT_DATA", "/nonexistent", 1);  // nor the installed one
  IconHandler bar;
  for (int k = 0; k < ToolCount; ++k) EXPECT_STREQ(bar.ContextHelp[k], "") << k;
  bar.Show();
  Pointer(23, 63, 0);
  Fill(HelpFieldLeft, HelpFieldRight, StatusFieldTop, StatusFieldBottom, Marker);
  bar.Handler();
  EXPECT_TRUE(AllOf(HelpFieldLeft, HelpFieldRight, StatusFieldTop, StatusFieldBottom, 243))
      << "an empty text clears the field";
}

}  // namespace
