// A working file that cannot be written (a folder of its name stands in its
// way): the screen under a menu or a box still comes back exactly, and every
// other failure says so on the status line instead of passing for success.
#include <filesystem>
#include <fstream>

#include "tests/faults/mount.h"
#include "tests/support/testdir.h"

namespace fs = std::filesystem;

namespace {

const char Strokes[] =
    "drag 150 100 600 400 12\n"
    "drag 600 100 150 400 12\n"
    "move 700 450\n"
    "wait 5\n";
const char Leave[] = "key alt+x\nwait 10\nclick 520 360\n";

// A folder that neither a rename nor a removal can replace.
void Block(const std::string& dir, const std::string& name) {
  fs::create_directories(dir + "/" + name);
  std::ofstream(dir + "/" + name + "/in the way") << "x";
}

std::vector<uint8_t> Above(const std::string& snap) {
  return Region(ReadPcx(snap), 0, 799, 0, 579);  // all but the status line
}

TEST(WorkingFileFaults, ScreenUnderAMenuAndABoxComesBackExactly) {
  const std::string dir = FreshRunDir();
  Block(dir, "mnusav.pcx");
  Block(dir, "dlgtmp.pcx");
  ProgramRun run = RunProgram(dir,
                              std::string(Strokes) +
                                  "snap before.pcx\n"
                                  "move 50 35\nwait 3\nclick 50 35\nwait 5\n"
                                  "click 600 450\nwait 5\nmove 700 450\nwait 5\nsnap menu.pcx\n"
                                  "key ctrl+a\nwait 5\nkey esc\nwait 5\nsnap box.pcx\n" +
                                  Leave);
  ASSERT_EQ(run.status, 0) << run.output;
  const auto before = Above(dir + "/before.pcx");
  EXPECT_EQ(Above(dir + "/menu.pcx"), before) << "the menu's box is left in the picture";
  EXPECT_EQ(Above(dir + "/box.pcx"), before) << "the box is left in the picture";
}

// And the Ctrl+Z that would give back the step that was not kept says why
// it changes nothing.
TEST(WorkingFileFaults, AnUndoStepThatCannotBeKeptSaysSo) {
  const std::string dir = FreshRunDir();
  Block(dir, "Undo1.pcx");  // the second stroke's step
  ProgramRun run = RunProgram(
      dir, std::string(Strokes) + "snap drawn.pcx\nkey ctrl+z\nwait 5\nsnap undone.pcx\n" + Leave);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(HelpFieldOf(dir + "/drawn.pcx"),
            HelpFieldShowing("Could not keep the undo step in Undo1.pcx"));
  EXPECT_EQ(HelpFieldOf(dir + "/undone.pcx"),
            HelpFieldShowing("Could not undo: that step could not be kept"));
  EXPECT_EQ(AreaOf(dir + "/undone.pcx"), AreaOf(dir + "/drawn.pcx"));
}

// A recovery copy that cannot be written says so: a kill would now cost the
// work since the last save.
TEST(WorkingFileFaults, ARecoveryCopyThatCannotBeKeptSaysSo) {
  const std::string dir = FreshRunDir();
  Block(dir, "Recover0.pcx");
  ProgramRun run = RunProgram(dir, std::string(Strokes) + "snap drawn.pcx\n" + Leave);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(HelpFieldOf(dir + "/drawn.pcx"),
            HelpFieldShowing("Could not keep the recovery copy: save the picture"));
}

// A clipboard that could not be written holds nothing: Cut leaves the
// selection's pixels in the picture and Paste has nothing to drop.
TEST(WorkingFileFaults, AClipboardThatCannotBeWrittenIsNotCopied) {
  const std::string dir = FreshRunDir();
  Block(dir, "CopyBuf.pcx");
  ProgramRun run = RunProgram(dir, std::string(Strokes) +
                                       "snap drawn.pcx\n"
                                       "click 49 63\nwait 3\ndrag 200 150 500 350 10\nwait 3\n"
                                       "key ctrl+x\nwait 5\nsnap cut.pcx\n"
                                       "key ctrl+v\nmove 650 300\nwait 10\nsnap paste.pcx\n" +
                                       Leave);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(HelpFieldOf(dir + "/cut.pcx"),
            HelpFieldShowing("Could not copy to the clipboard file CopyBuf.pcx"));
  EXPECT_EQ(AreaOf(dir + "/cut.pcx"), AreaOf(dir + "/drawn.pcx")) << "the cut took the pixels away";
  EXPECT_EQ(AreaOf(dir + "/paste.pcx"), AreaOf(dir + "/drawn.pcx")) << "something was pasted";
}

TEST(WorkingFileFaults, ScreenSnapshotsThatCannotBeWrittenSaySo) {
  for (const char* key : {"f9", "f10"}) {
    SCOPED_TRACE(key);
    const std::string dir = FreshRunDir();
    Block(dir, "Pics/Snap.pcx");
    ProgramRun run = RunProgram(dir, std::string("move 400 300\nwait 3\nkey ") + key +
                                         "\nwait 3\nsnap after.pcx\n" + Leave);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(HelpFieldOf(dir + "/after.pcx"),
              HelpFieldShowing("Could not save Pics/Snap.pcx: not a regular file"));
  }
}

}  // namespace
