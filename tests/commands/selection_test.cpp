// Commands that change the picture or the history while a selection is
// shown but do not use it: they end it first, so the next press in the
// drawing area (which ends a selection by one step back) keeps their work.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "commands/menufun.h"
#include "dialogs/dialog.h"
#include "shell/keybhnd.h"
#include "tests/support/door.h"
#include "tests/support/picture.h"
#include "tests/support/program.h"
#include "toolbar/colorhnd.h"
#include "toolbar/iconhnd.h"

using namespace picture;

namespace {

constexpr int Back = 5;
// The selection shown when each command runs, away from every probe below.
constexpr int L = 500, T = 150, R = 560, B = 190;

// A change made after a snapshot, as a stroke of a tool leaves it.
void Stroke() {
  UndoBuf.Add();
  fg_setcolor(Back);
  fg_rect(300, 310, 300, 310);
}

struct Case {
  const char* name;
  std::function<void()> before;   // before the selection is made
  std::function<void()> command;  // with the selection shown
  std::function<bool()> kept;     // the command's work, after the next press
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case Cases[] = {
    {"Clear", [] {}, FClear, [] { return Pixel(150, 100) == Back; }},
    {"New", [] {}, FNew, [] { return Pixel(150, 100) == 255; }},
    {"Paste",
     [] {
       Select(200, 150, 260, 190);
       FCopy();
     },
     [] {
       kit::script("move 400 300\nwait 2\nclick 400 300\n");
       FPaste();
     },
     // The clipboard's centre pixel came from (230, 170).
     [] { return Pixel(400, 300) == PatternAt(230, 170); }},
    {"Undo", Stroke, FUndo, [] { return Pixel(305, 305) == Back; }},
    {"UndoKey", Stroke,
     [] {
       kit::script("key ctrl+z\n");
       KeyBoardHnd.Handler();
     },
     [] { return Pixel(305, 305) == Back; }},
    {"Open",
     [] {
       fg_mousevis(0);
       fg_makepcx(AreaLeft, AreaRight, AreaTop, AreaBottom, "Pics\\o.pcx");
       fg_mousevis(1);
       fg_setcolor(Back);
       fg_rect(AreaLeft, AreaRight, AreaTop, AreaBottom);
     },
     [] {
       kit::script("text o\nkey enter\n");
       FOpen();
     },
     [] { return Pixel(150, 100) == PatternAt(150, 100); }},
};

class SelectionTest : public ::testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() { DialogBox.Init(); }
  void SetUp() override {
    Reset();
    // The last case's button change runs out its hold first.
    int x, y, z;
    for (int i = 0; i < kit::HoldPolls; ++i) fg_mousepos(&x, &y, &z);
    UndoBuf.Refresh();
    ColorHnd.SetBackColor(Back);
    CutCopyBuf.Copied = 0;
    MarkSaved();
    PaintPattern();
  }
  void TearDown() override { kit::script_clear(); }
};

TEST_P(SelectionTest, EndsTheSelectionAndKeepsItsWorkAtTheNextPress) {
  const Case& c = GetParam();
  c.before();
  Select(L, T, R, B);
  // A pixel of the dashed frame (the pattern has no black).
  int fx = L;
  while (fx <= R && Pixel(fx, T) != 0) ++fx;
  ASSERT_LE(fx, R);
  RunThroughTheDoor(c.command);
  EXPECT_FALSE(Clp.Enabled());
  ASSERT_TRUE(c.kept());

  // A pencil dot elsewhere, through the tool dispatcher.
  IconHandler bar;
  FunctionHandler dispatcher;
  kit::script("down 700 450\nwait 2\nup\nwait 2\n");
  dispatcher.Handler(bar.GetOp());
  EXPECT_TRUE(c.kept()) << "the press took the command back";
  EXPECT_NE(Pixel(fx, T), 0) << "no frame left in the picture";
}

INSTANTIATE_TEST_SUITE_P(Commands, SelectionTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& i) { return i.param.name; });

}  // namespace
