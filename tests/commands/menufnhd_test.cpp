// The menu command table: which command sits in which slot, and what a
// menu choice runs and marks as changed, through a menu bar built from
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

struct Slot {
  int row, column;
  Function command;
};

TEST(MenuFunctionTable, HoldsTheCommandsInTheirSlotsAndNothingElse) {
  const Slot filled[] = {
      {0, 0, FNew},    {0, 1, FOpen},   {0, 2, FSave},   {0, 3, FSave_as}, {1, 0, FCut},
      {1, 1, FCopy},   {1, 2, FPaste},  {1, 3, FUndo},   {1, 4, FRedo},    {1, 5, FClear},
      {2, 0, FResize}, {2, 1, FRotate}, {2, 2, FClipIn}, {2, 3, FClipOut}, {3, 0, FAbout},
  };
  MenuFunction table;
  int commands = 0;
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 10; ++column) {
      Function expected = nullptr;
      for (const Slot& s : filled)
        if (s.row == row && s.column == column) expected = s.command;
      EXPECT_EQ(table.F[row][column], expected) << row << "," << column;
      commands += table.F[row][column] != nullptr;
    }
  EXPECT_EQ(commands, 15);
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
