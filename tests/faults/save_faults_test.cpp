// Saving where the file cannot be written: a full file system, a picture
// that is a folder. The status line says the picture could not be saved, an
// earlier file of that name stays as it was, and the save question still
// guards the drawing at the exit. (A read-only Pics/, or a Pics that is a
// file, is met at the start: see workdir_faults_test.cpp.)
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/faults/mount.h"
#include "tests/support/testdir.h"
#include "tests/support/textfile.h"

namespace fs = std::filesystem;

namespace {

enum class Setup { FullFileSystem, PictureIsAFolder };

struct Case {
  const char* name;
  Setup setup;
  const char* reason;  // as the system words it
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// An earlier picture of the name the session saves to: a small one, so the
// full file system still holds it.
void WriteEarlierPicture(const std::string& path) {
  std::vector<uint8_t> pixels(20 * 10, 7), palette(768, 99);
  auto bytes = kit::pcx_encode(20, 10, pixels.data(), 20, palette.data());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Draws, saves as "x" (yes to overwriting), snaps the screen, then Alt+X
// and snaps again: the save question must be showing. Esc leaves it unsaved.
std::string Session(const std::string& after_save, const std::string& at_exit) {
  return "move 400 300\n"
         "drag 150 100 600 400 12\n"
         "drag 600 100 150 400 12\n"
         "move 400 300\n"
         "key ctrl+a\n"
         "text x\n"
         "key enter\n"
         "key enter\n"
         "wait 40\n"
         "snap " +
         after_save +
         "\n"
         "key alt+x\n"
         "wait 40\n"
         "snap " +
         at_exit +
         "\n"
         "click 520 360\n";
}

class SaveFault : public testing::TestWithParam<Case> {};

TEST_P(SaveFault, ReportsTheFailureAndKeepsTheEarlierFile) {
  const std::string dir = FreshRunDir();
  const std::string pics = dir + "/Pics";
  std::unique_ptr<Tmpfs> fs_guard;
  if (GetParam().setup == Setup::PictureIsAFolder) {
    fs::create_directories(pics + "/x.pcx");
    std::ofstream(pics + "/x.pcx/in the way") << "x";
  } else {
    fs_guard = std::make_unique<Tmpfs>(pics, "size=64k");
    MOUNT_OR_SKIP(*fs_guard);
    WriteEarlierPicture(pics + "/x.pcx");
    ASSERT_NO_FATAL_FAILURE(FillUp(pics));
  }
  const bool earlier = GetParam().setup != Setup::PictureIsAFolder;
  const std::string before = earlier ? ReadFile(pics + "/x.pcx") : "";

  const std::string after_save = TestDir() + "/after_save.pcx";
  const std::string at_exit = TestDir() + "/at_exit.pcx";
  ProgramRun run = RunProgram(dir, Session(after_save, at_exit));
  EXPECT_EQ(run.status, 0) << run.output;

  kit::PcxImage screen = ReadPcx(after_save);
  ASSERT_EQ(screen.width, kit::ScreenWidth);
  EXPECT_EQ(
      Region(screen, HelpFieldLeft, HelpFieldRight, StatusFieldTop, StatusFieldBottom),
      HelpFieldShowing((std::string("Could not save Pics/x.pcx: ") + GetParam().reason).c_str()))
      << "the status line tells that the picture was not saved";
  if (earlier) {
    EXPECT_EQ(ReadFile(pics + "/x.pcx"), before) << "the earlier file is untouched";
    for (const auto& entry : fs::directory_iterator(pics)) {
      EXPECT_TRUE(entry.path().filename() == "x.pcx" || entry.path().filename() == "filler")
          << "left behind: " << entry.path();
    }
  }

  // Alt+X asked the save question: its box stands over the drawing.
  ASSERT_TRUE(FileExists(at_exit)) << "the program ended at Alt+X without asking";
  kit::PcxImage question = ReadPcx(at_exit);
  EXPECT_NE(Region(question, 227, 574, 207, 393), Region(screen, 227, 574, 207, 393));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFault,
    testing::Values(Case{"FullFileSystem", Setup::FullFileSystem, "No space left on device"},
                    Case{"PictureIsAFolder", Setup::PictureIsAFolder, "not a regular file"}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// The same session with room to write: the picture is saved over the
// earlier one and the status line does not complain, so the checks above
// see the fault and not the session.
TEST(SaveFault, WithRoomThePictureIsSaved) {
  const std::string dir = FreshRunDir();
  WriteEarlierPicture(dir + "/Pics/x.pcx");
  const std::string after_save = TestDir() + "/after_save.pcx";
  const std::string at_exit = TestDir() + "/at_exit.pcx";
  ProgramRun run = RunProgram(dir, Session(after_save, at_exit));
  EXPECT_EQ(run.status, 0) << run.output;
  kit::PcxImage saved = ReadPcx(dir + "/Pics/x.pcx");
  kit::PcxImage screen = ReadPcx(after_save);
  ASSERT_EQ(saved.width, AreaWidth);
  ASSERT_EQ(saved.height, AreaHeight);
  EXPECT_EQ(saved.pixels, Region(screen, AreaLeft, AreaRight, AreaTop, AreaBottom));
  EXPECT_NE(Region(screen, HelpFieldLeft, HelpFieldRight, StatusFieldTop, StatusFieldBottom),
            HelpFieldShowing("Could not save Pics/x.pcx: No space left on device"));
  EXPECT_FALSE(FileExists(at_exit)) << "saved: Alt+X ends the program without a question";
}

}  // namespace
