// The working folder. One that fills up while the program runs: the
// history's snapshots fail, and drawing, undo, redo and the exit must go on
// working, the picture staying as drawn (an undo without its snapshot
// changes nothing). One where nothing can be kept from the start: the
// window says so before a line is drawn, and the program works in the
// desktop entry's folder or ends. The screen is looked at through the
// script's snap lines, which write to a directory that can be written.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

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

TEST(FullWorkingDirectory, DrawingUndoRedoAndExitGoOn) {
  // The run directory copied into a tmpfs that is then filled up.
  const std::string mount_point = TestDir() + "/full";
  fs::create_directory(mount_point);
  Tmpfs fs_guard(mount_point, "size=4m");
  MOUNT_OR_SKIP(fs_guard);
  fs::copy(FreshRunDir(), mount_point, fs::copy_options::recursive);
  ASSERT_NO_FATAL_FAILURE(FillUp(mount_point));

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

struct Unkept {
  const char* name;
  // Makes dir a folder where no picture can be kept; false when it cannot.
  bool (*make)(const std::string& dir, std::unique_ptr<Tmpfs>& mount);
  const char* why;  // the start's words for it
};

void PrintTo(const Unkept& c, std::ostream* os) { *os << c.name; }

bool ReadOnly(const std::string& dir, std::unique_ptr<Tmpfs>& mount) {
  const std::string source = FreshRunDir();
  mount = std::make_unique<Tmpfs>(dir, "size=16m");
  if (!mount->mounted()) return false;
  fs::copy(source, dir, fs::copy_options::recursive);
  return mount->ReadOnly();
}

bool ReadOnlyPics(const std::string& dir, std::unique_ptr<Tmpfs>& mount) {
  fs::copy(FreshRunDir(), dir, fs::copy_options::recursive);
  mount = std::make_unique<Tmpfs>(dir + "/Pics", "size=64k");
  return mount->mounted() && mount->ReadOnly();
}

bool PicsIsAFile(const std::string& dir, std::unique_ptr<Tmpfs>&) {
  fs::copy(FreshRunDir(), dir, fs::copy_options::recursive);
  fs::remove_all(dir + "/Pics");
  std::ofstream(dir + "/Pics") << "not a folder";
  return true;
}

const Unkept UnkeptFolders[] = {
    {"ReadOnlyFolder", ReadOnly, ": Read-only file system"},
    {"ReadOnlyPics", ReadOnlyPics, "/Pics: Read-only file system"},
    {"PicsIsAFile", PicsIsAFile, "/Pics: Not a directory"},
};

class StartedWhereNothingIsKept : public testing::TestWithParam<Unkept> {
 protected:
  void SetUp() override {
    dir_ = TestDir() + "/start";
    fs::create_directory(dir_);
    if (!GetParam().make(dir_, mount_))
      GTEST_SKIP() << "cannot mount a tmpfs here: " << (mount_ ? mount_->error() : "");
  }
  std::string dir_;
  std::unique_ptr<Tmpfs> mount_;
};

// OK: the program works in ~/Pictures/pcxpaint (the test's home), where the
// drawing is saved; the box named the folder, why and where.
TEST_P(StartedWhereNothingIsKept, SaysSoAndWorksInTheDesktopFolder) {
  const std::string home_pics = TestDir() + "/home/Pictures/pcxpaint/Pics";
  fs::remove_all(TestDir() + "/home");
  const std::string box = TestDir() + "/box.pcx", drawn = TestDir() + "/drawn.pcx";
  ProgramRun run = RunProgram(dir_,
                              "wait 5\nsnap " + box + "\nkey enter\nwait 10\n" + Drawing + "snap " +
                                  drawn +
                                  "\nkey ctrl+a\ntext x\nkey enter\nwait 10\n"
                                  "key alt+x\nwait 20\n",
                              TestDir());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Cannot write in " + dir_ + GetParam().why), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("working in " + TestDir() + "/home/Pictures/pcxpaint"),
            std::string::npos)
      << run.output;
  ASSERT_TRUE(FileExists(home_pics + "/x.pcx")) << "not saved in the desktop folder";
  EXPECT_EQ(ReadPcx(home_pics + "/x.pcx").pixels, AreaOf(drawn));
  // The box stood over the start picture, its message in black.
  const auto message = Region(ReadPcx(box), 284, 560, 262, 330);
  EXPECT_GT(std::count(message.begin(), message.end(), 0), 300) << "no message in the box";
}

// Cancel: the program ends, having made and written nothing.
TEST_P(StartedWhereNothingIsKept, CancelEnds) {
  fs::remove_all(TestDir() + "/home");
  ProgramRun run = RunProgram(dir_, "wait 5\nclick 520 360\nwait 10\n", TestDir());
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_FALSE(FileExists(TestDir() + "/home")) << "the desktop folder was made";
}

INSTANTIATE_TEST_SUITE_P(Folders, StartedWhereNothingIsKept, testing::ValuesIn(UnkeptFolders),
                         [](const testing::TestParamInfo<Unkept>& i) { return i.param.name; });

}  // namespace
