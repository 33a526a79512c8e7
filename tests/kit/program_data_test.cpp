// The program started from a folder that holds none of its files: it takes
// them from beside itself, as an installed program takes its own, and names
// once each file it could find nowhere.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/program.h"
#include "tests/support/testdir.h"

namespace fs = std::filesystem;

namespace {

// Runs the program binary exe in an empty folder with the script, without
// PCXPAINT_DATA; what it wrote to standard error.
std::string RunFromEmptyFolder(const std::string& exe, const std::string& script,
                               const std::string& folder) {
  fs::create_directories(folder);
  std::ofstream(folder + "/../input.script") << script;
  std::string command = "cd '" + folder +
                        "' && env -u PCXPAINT_DATA PCXPAINT_SCRIPT=../input.script '" + exe +
                        "' 2>&1 >/dev/null";
  std::string err;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return err;
  char chunk[4096];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) err.append(chunk, n);
  pclose(pipe);
  return err;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(ProgramData, TheBuiltProgramFindsItsFilesFromAnyFolder) {
  std::string empty = TestDir() + "/elsewhere";
  std::string err = RunFromEmptyFolder(PCXPAINT_BIN, "snap ../start.pcx\nkey alt+x\n", empty);
  EXPECT_EQ(err, "");
  // The pencil's icon, shown pressed, is the build's own picture.
  kit::PcxImage start = ReadPcx(TestDir() + "/start.pcx");
  kit::PcxImage icon = ReadPcx(std::string(PCXPAINT_RUN_DIR) + "/Icons/6c.pcx");
  int differ = 0;
  for (int y = 0; y < icon.height; ++y)
    for (int x = 0; x < icon.width; ++x)
      differ += PixelAt(start, 36 + x, 102 + y) != PixelAt(icon, x, y);
  EXPECT_EQ(differ, 0);
  EXPECT_TRUE(fs::is_directory(empty + "/Pics"));
}

// A copy of the program with its build's files beside it, but for the About
// picture and the Edit menu's help: each is named once, however often it is
// looked for, with the folders searched.
TEST(ProgramData, AFileMissingEverywhereIsNamedOnce) {
  fs::path bin = fs::path(TestDir()) / "bin";
  fs::create_directories(bin);
  fs::copy_file(PCXPAINT_BIN, bin / "pcxpaint");
  fs::copy(PCXPAINT_RUN_DIR, bin / "run", fs::copy_options::recursive);
  fs::remove(bin / "run/Icons/About.pcx");
  fs::remove(bin / "run/Txt/Help2.txt");
  std::string empty = TestDir() + "/elsewhere";
  std::string err = RunFromEmptyFolder(
      (bin / "pcxpaint").string(),
      "key f1\nwait 3\nkey enter\nwait 3\nkey f1\nwait 3\nkey enter\nwait 3\n"
      "click 150 35\nwait 3\nmove 150 55\nwait 3\nmove 150 75\nwait 3\nkey esc\nwait 3\n"
      "key alt+x\n",
      empty);
  EXPECT_EQ(Count(err, "\n"), 2) << err;
  const std::string folders = "; looked in " + fs::canonical(empty).string() + ", " + TestDir() +
                              "/share/pcxpaint, " + (bin / "run").string() + "\n";
  EXPECT_EQ(Count(err, "pcxpaint: Icons/About.pcx is missing" + folders), 1) << err;
  EXPECT_EQ(Count(err, "pcxpaint: Txt/Help2.txt is missing" + folders), 1) << err;
}

}  // namespace
