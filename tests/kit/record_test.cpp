// A session recorded (PCXPAINT_RECORD) and replayed (--replay) headless:
// the same files byte for byte, and a recording changed by hand reported at
// the first read whose screen differs, with both screens beside it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "kit/pcx.h"
#include "tests/support/program.h"
#include "tests/support/testdir.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

ProgramRun RunIn(const fs::path& dir, const std::string& how) {
  const std::string command = "cd '" + dir.string() + "' && " + how + " 2>&1";
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 4096> chunk;
  size_t n;
  while ((n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0) run.output.append(chunk.data(), n);
  const int status = pclose(pipe);
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

ProgramRun Replay(const fs::path& dir, const fs::path& recording) {
  fs::create_directories(dir);
  return RunIn(dir, "timeout -k 2 60 '" PCXPAINT_BIN "' --replay '" + recording.string() + "'");
}

// A picture of the drawing area's size in stripes of the palette's colours.
void WritePicture(const fs::path& path, int seed) {
  std::vector<uint8_t> pixels(726 * 474);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t((i / 726 / 20 + seed) * 37);
  uint8_t palette[768];
  for (int i = 0; i < 768; ++i) palette[i] = uint8_t(i / 3);
  const std::vector<uint8_t> bytes = kit::pcx_encode(726, 474, pixels.data(), 726, palette);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Opens a picture of Pics\, takes a file dropped from elsewhere, sprays,
// draws, snapshots, undoes and redoes, and saves under a typed name.
const char* const Session = R"(wait 5
key ctrl+o
text house
key enter
wait 20
drop @FAR@
wait 20
click 49 219
down 400 300
wait 40
move 410 305
wait 40
up
click 49 115
drag 200 200 300 260 8
key f9
key ctrl+z
key ctrl+y
key ctrl+a
text pic1
key enter
wait 20
key f9
key alt+x
wait 30
)";

class Recorded : public ::testing::Test {
 protected:
  void SetUp() override {
    live_ = FreshRunDir();
    WritePicture(live_ / "Pics" / "house.pcx", 1);
    fs::create_directories(TestDir() + "/elsewhere");
    far_ = TestDir() + "/elsewhere/far away.pcx";
    WritePicture(far_, 2);
    std::string script = Session;
    script.replace(script.find("@FAR@"), 5, far_.string());
    std::ofstream(TestDir() + "/session.script") << script;
    recording_ = TestDir() + "/session.rec";
    const ProgramRun run = RunIn(live_, "PCXPAINT_SCRIPT='" + TestDir() + "/session.script' " +
                                            "PCXPAINT_RECORD='" + recording_.string() + "' '" +
                                            PCXPAINT_BIN "'");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(fs::exists(live_ / "Pics" / "pic1.pcx"));
  }

  fs::path live_, far_, recording_;
};

TEST_F(Recorded, ReplaysInAnEmptyFolderWithTheSameFilesAndScreens) {
  const std::string text = Slurp(recording_);
  EXPECT_NE(text.find("holds only what pcxpaint received"), std::string::npos);
  EXPECT_NE(text.find("seed "), std::string::npos) << "the spray's seed";
  EXPECT_NE(text.find("drop " + far_.string()), std::string::npos);
  fs::remove(far_);  // the replay reads the copy beside the recording
  const fs::path replay = TestDir() + "/replay";
  const ProgramRun run = Replay(replay, recording_);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("the replay matched the recording"), std::string::npos) << run.output;
  for (const char* name : {"house.pcx", "pic1.pcx", "Snap.pcx"})
    EXPECT_EQ(Slurp(replay / "Pics" / name), Slurp(live_ / "Pics" / name)) << name;
  EXPECT_EQ(FilesIn(replay / "Pics"), FilesIn(live_ / "Pics"));
}

TEST_F(Recorded, AMoveChangedByHandIsReportedWhereTheScreenFirstDiffers) {
  // The fourth move of the pencil's drag goes 18 pixels lower.
  std::istringstream in(Slurp(recording_));
  std::ostringstream edited;
  std::string line;
  long read = 0, edited_read = -1, first_after = -1;
  while (std::getline(in, line)) {
    if (line[0] == '+') read += std::stol(line.substr(1));
    if (line == "+1 move 237 222") {
      line = "+1 move 237 240";
      edited_read = read;
    } else if (edited_read >= 0 && first_after < 0 && line.rfind("screen ", 0) == 0 &&
               read > edited_read) {
      first_after = read;
    }
    edited << line << "\n";
  }
  ASSERT_GT(edited_read, 0) << "no such move in the recording";
  const fs::path changed = TestDir() + "/changed.rec";
  std::ofstream(changed) << edited.str();
  fs::copy(recording_.string() + ".files", changed.string() + ".files",
           fs::copy_options::recursive);
  const ProgramRun run = Replay(TestDir() + "/replay", changed);
  ASSERT_EQ(run.status, 4) << run.output;
  EXPECT_NE(run.output.find("diverged at read " + std::to_string(first_after) + " "),
            std::string::npos)
      << run.output;
  // The screens at the next step the recording kept whole: the stroke bends
  // only in the replay's.
  const size_t at = run.output.find("as recorded and as replayed: ");
  ASSERT_NE(at, std::string::npos) << run.output;
  std::istringstream names(run.output.substr(at + 29));
  std::string recorded, replayed;
  names >> recorded >> replayed;
  recorded.pop_back();  // the comma
  const kit::PcxImage a = ReadPcx(recorded), b = ReadPcx(replayed);
  ASSERT_EQ(a.pixels.size(), b.pixels.size());
  EXPECT_NE(a.pixels, b.pixels);
  EXPECT_NE(PixelAt(a, 237, 240), 0) << "the recorded stroke does not pass there";
  EXPECT_EQ(PixelAt(b, 237, 240), 0) << "the replayed one goes through the edited point";
}

}  // namespace
