// The menu command table: what each item of the program's own menus runs,
// and what a choice runs and marks as changed through a menu bar built from
// definition files of the test's own.
#include <gtest/gtest.h>

#include <string>

#include "canvas/funhnd.h"
#include "commands/menufnhd.h"
#include "commands/menufun.h"
#include "kit/headless.h"
#include "menus/menuhnd.h"
#include "shell/geometry.h"
#include "shell/graphics.h"
#include "tests/support/textfile.h"
#include "toolbar/colours.h"

namespace {

// What each item of the program's own menus runs, by the name the user
// reads; Exit is the main loop's own (it ends the program after FExit).
TEST(MenuFunctionTable, EveryItemOfTheMenusRunsTheCommandItsNameSays) {
  const std::pair<const char*, Function> named[] = {
      {"New", FNew},          {"Open...", FOpen},
      {"Save", FSave},        {"Save As...", FSave_as},
      {"Cut", FCut},          {"Copy", FCopy},
      {"Paste", FPaste},      {"Undo", FUndo},
      {"Redo", FRedo},        {"Clear All", FClear},
      {"Resize...", FResize}, {"Rotate...", FRotate},
      {"Clip In", FClipIn},   {"Clip Out", FClipOut},
      {"About...", FAbout},
  };
  MenuHandler bar(4);
  MenuFunction table;
  int items = 0;
  for (int menu = 0; menu < 4; ++menu)
    for (int item = 0; item < bar.Menus[menu].ItemNo; ++item, ++items) {
      const std::string name = bar.Menus[menu].Options[item];
      const int op = bar.GetOp(menu, item);
      const Function runs = op >= 0 && op < 10 ? table.F[menu][op] : nullptr;
      Function expected = nullptr;
      for (const auto& [title, command] : named)
        if (name == title) expected = command;
      if (MenuResult(menu, item + 1) == MenuExitChosen)
        EXPECT_EQ(runs, nullptr) << name << ": the main loop ends the program";
      else
        EXPECT_TRUE(expected != nullptr && runs == expected) << name << " runs another command";
    }
  EXPECT_EQ(items, 16) << "the program's menus were not read";
}

// The drawing area in a colour no command here paints, so a clear shows.
void PaintDrawingArea() {
  fg_setcolor(7);
  fg_rect(AreaLeft, AreaRight, AreaTop, AreaBottom);
}

bool DrawingAreaCleared() {
  return fg_getpixel(AreaLeft, AreaTop) == ColorWhite &&
         fg_getpixel(AreaRight, AreaBottom) == ColorWhite;
}

class MenuFunctionHandle : public ::testing::Test {
 protected:
  void SetUp() override {
    // Ops chosen so that most entries name empty slots: only the marking
    // shows, and the one command that runs (clear) leaves its trace.
    WriteFile("Txt/Menu1.txt", "File 5 New 6 Open 7 Save 8 Save_as 9 Exit 4");
    WriteFile("Txt/Menu2.txt", "Edit 6 A 9 B 5 C 42 D 6 E 7 F -1");
    WriteFile("Txt/Menu3.txt", "Image 4 Resize 0 Rotate 1 In 2 Out 3");
    WriteFile("Txt/Menu4.txt", "Help 1 Nothing 5");
    bar = new MenuHandler(4);
    Clp.Disable();
  }
  void TearDown() override { delete bar; }
  MenuHandler* bar = nullptr;
  MenuFunction table;
};

struct Case {
  int MenuStat;
  unsigned char saved;  // Saved afterwards, from 1
  bool cleared;         // the clear command ran
};

// The table marks nothing itself: a choice leaves the picture unsaved only
// when its command changed it, whatever the entry's place in its menu.
TEST_F(MenuFunctionHandle, RunsTheCommandOfTheOpNumberWhichMarksItsOwnChange) {
  const Case cases[] = {
      {0, 1, false},  {10, 1, false}, {20, 1, false}, {30, 1, false},
      {40, 1, false}, {1, 1, false},  {5, 1, false},  // empty slots of the file menu
      {11, 1, false},  // position 0 (cut's place) with op 9, an empty slot
      {12, 0, true},   // position 1 with op 5: clear runs and marks
      {13, 1, false},  // op 42 names no command
      {14, 1, false}, {15, 1, false}, {16, 1, false},                  // op -1 names no command
      {17, 1, false},                                                  // no seventh entry
      {21, 1, false}, {22, 1, false}, {23, 1, false}, {24, 1, false},  // no selection
      {29, 1, false}, {31, 1, false},  // op 5 of the help menu is empty
      {57, 1, false},                  // no such menu
  };
  for (const Case& c : cases) {
    MarkSaved();
    PaintDrawingArea();
    table.Handle(c.MenuStat, *bar);
    EXPECT_EQ(Saved, c.saved) << c.MenuStat;
    EXPECT_EQ(DrawingAreaCleared(), c.cleared) << c.MenuStat;
  }
}

TEST_F(MenuFunctionHandle, NothingChosenLeavesSavedClear) {
  for (int MenuStat : {0, 10, 20}) {
    MarkChanged();
    table.Handle(MenuStat, *bar);
    EXPECT_EQ(Saved, 0) << MenuStat;
  }
}

}  // namespace
