// The menus in the whole program, headless: a press on a title dragged down
// the menu runs only the item it is released over.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/program.h"
#include "tests/support/screen.h"
#include "tests/support/textfile.h"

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

// A menu runs at most nine items (a tenth would read as the next menu's
// "nothing chosen"): a definition file with more is refused at start, its
// menu left empty, and the window names the file before anything else; the
// other menus work. Nine items are taken whole.
TEST(MenusInTheProgram, ADefinitionFileWithTenItemsIsRefusedAndNamed) {
  const std::string nine = "Edit 9 Cut 0 Copy 1 Paste 2 Undo 3 Redo 4 Clear_All 5 A 6 B 7 C 8";
  const std::string ten = nine.substr(0, 5) + "10" + nine.substr(6) + " D 9";
  for (const std::string& definition : {nine, ten}) {
    SCOPED_TRACE(definition);
    const bool refused = definition == ten;
    std::string dir = FreshRunDir();
    WriteFile(dir + "/Txt/Menu2.txt", definition);
    // Enter answers the box if there is one; then File > Save As works.
    ProgramRun run = RunProgram(dir,
                                "wait 5\nsnap start.pcx\nkey enter\nwait 5\nsnap after.pcx\n"
                                "click 50 35\nwait 5\nclick 50 114\nwait 5\ntext ok\nkey enter\n"
                                "wait 5\nkey alt+x\nwait 5\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Txt/Menu2.txt refused") != std::string::npos, refused) << run.output;
    const auto box = [&](const std::string& snap) {
      return screen_test::Region(ReadPcx(dir + "/" + snap), 227, 574, 207, 393);
    };
    EXPECT_EQ(box("start.pcx") != box("after.pcx"), refused) << "a box at start";
    // The Edit title: drawn when its file is taken, blank when refused.
    const auto title = screen_test::Region(ReadPcx(dir + "/after.pcx"), 110, 190, 28, 42);
    EXPECT_EQ(std::set<unsigned char>(title.begin(), title.end()).size() == 1, refused);
    EXPECT_TRUE(FileExists(dir + "/Pics/ok.pcx")) << "the File menu works";
  }
}

}  // namespace
