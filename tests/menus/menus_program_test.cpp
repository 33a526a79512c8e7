// The menus in the whole program, headless: a press on a title dragged down
// the menu runs only the item it is released over.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/program.h"

namespace {

TEST(MenusInTheProgram, PressDragReleaseRunsOnlyTheItemReleasedOver) {
  std::string dir = FreshRunDir();
  // A stroke, then File pressed and held over New, Open and Save down to
  // Save As (item 4, y 105..124), let go there. New or Open would ask about
  // the stroke first; the Enter would then answer that question.
  ProgramRun run = RunProgram(dir,
                              "drag 200 200 300 200 10\nwait 3\n"
                              "move 50 35\nbuttons 1\nwait 3\n"
                              "move 50 54\nwait 3\nmove 50 74\nwait 3\nmove 50 94\nwait 3\n"
                              "move 50 114\nwait 3\nbuttons 0\nwait 5\n"
                              "text drag\nkey enter\nwait 5\nkey alt+x\nwait 5\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(FilesIn(dir + "/Pics"), std::set<std::string>{"drag.pcx"});
  EXPECT_EQ(PixelAt(ReadPcx(dir + "/Pics/drag.pcx"), 250 - 71, 200 - 46), 0) << "the stroke";
}

// A name typed while the menu is still open reaches the box its item opens.
TEST(MenusInTheProgram, KeysTypedAheadReachTheBoxTheItemOpens) {
  std::string dir = FreshRunDir();
  ProgramRun run = RunProgram(dir,
                              "click 50 35\nwait 5\ntext ahead\nclick 50 114\nwait 5\n"
                              "key enter\nwait 5\nkey alt+x\nwait 5\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(FilesIn(dir + "/Pics"), std::set<std::string>{"ahead.pcx"});
}

}  // namespace
