// The boxes in the whole program, headless: keys that show nothing type
// nothing, and closing the window while a box is open cancels the box, then
// leaves through the exit and its save question.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/support/program.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> Pictures(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir + "/Pics"))
    names.insert(entry.path().filename());
  return names;
}

TEST(BoxesInTheProgram, SaveAsTypesOnlyWhatTheKeysShow) {
  std::string dir = FreshRunDir();
  ProgramRun run = RunProgram(dir,
                              "key ctrl+a\nwait 3\n"
                              "key left\nkey alt+x\ntext a\nkey home\nkey del\nkey f1\ntext b\n"
                              "key enter\nwait 3\nkey alt+x\nwait 3\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Pictures(dir), std::set<std::string>{"ab.pcx"});
}

}  // namespace
