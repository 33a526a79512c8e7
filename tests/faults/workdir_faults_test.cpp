// A current directory where nothing can be written: the history's
// snapshots fail. Drawing, undo, redo and the exit must go on working, and
// the picture stays as drawn (an undo without its snapshot changes
// nothing). The screen is looked at through the script's snap lines, which
// write to a directory that can be written.
#include <algorithm>
#include <filesystem>

#include "tests/faults/mount.h"
#include "tests/support/testdir.h"

namespace fs = std::filesystem;

namespace {

const char* const Drawing =
    "move 400 300\n"
    "drag 150 100 600 400 12\n"
    "drag 600 100 150 400 12\n"
    "drag 200 450 700 120 9\n"
    "move 400 300\n"
    "wait 20\n";

std::string Snap(const std::string& file) { return "snap " + file + "\nwait 5\n"; }

TEST(ReadOnlyWorkingDirectory, DrawingUndoRedoAndExitGoOn) {
  // The run directory copied into a tmpfs that is then made read-only.
  const std::string mount_point = TestDir() + "/ro";
  fs::create_directory(mount_point);
  Tmpfs fs_guard(mount_point, "size=16m");
  MOUNT_OR_SKIP(fs_guard);
  fs::copy(FreshRunDir(), mount_point, fs::copy_options::recursive);
  ASSERT_TRUE(fs_guard.ReadOnly());

  const std::string drawn = TestDir() + "/drawn.pcx";
  const std::string undone = TestDir() + "/undone.pcx";
  const std::string redone = TestDir() + "/redone.pcx";
  ProgramRun run = RunProgram(mount_point,
                              std::string(Drawing) + Snap(drawn) + "key ctrl+z\nkey ctrl+z\n" +
                                  Snap(undone) + "key ctrl+y\n" + Snap(redone) +
                                  // A menu and a box, whose screens under them cannot
                                  // be kept either: the program goes on.
                                  "move 150 35\nwait 3\nclick 150 35\nwait 5\nclick 700 560\n"
                                  "wait 10\nkey ctrl+a\nkey esc\nwait 10\n"
                                  "key alt+x\nwait 20\nclick 520 360\n",
                              TestDir());
  EXPECT_EQ(run.status, 0) << run.output;

  // The same drawing where everything can be written, for comparison.
  const std::string reference = TestDir() + "/reference.pcx";
  ProgramRun normal = RunProgram(FreshRunDir(), std::string(Drawing) + Snap(reference) +
                                                    "key alt+x\nwait 20\nclick 520 360\n");
  ASSERT_EQ(normal.status, 0) << normal.output;

  const auto area = [](const std::string& file) {
    return Region(ReadPcx(file), AreaLeft, AreaRight, AreaTop, AreaBottom);
  };
  const auto expected = area(reference);
  ASSERT_GT(std::count(expected.begin(), expected.end(), 0), 500) << "the strokes are drawn";
  EXPECT_EQ(area(drawn), expected) << "the drawing is the same without working files";
  EXPECT_EQ(area(undone), expected) << "an undo without its snapshot keeps the picture";
  EXPECT_EQ(area(redone), expected);
}

}  // namespace
