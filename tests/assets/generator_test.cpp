// The generator writes the same run directory every time, and the build's
// run directory is what it writes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/testdir.h"

namespace fs = std::filesystem;

namespace {

// Every file under dir by its relative path, with its bytes; folders as "".
std::map<std::string, std::string> Contents(const fs::path& dir) {
  std::map<std::string, std::string> all;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    std::string name = fs::relative(entry.path(), dir).string();
    if (entry.is_directory()) {
      // The slash sets a folder apart from an empty file of that name, so an empty folder still
      // counts in a comparison.
      all[name + "/"] = "";
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    all[name] = bytes.str();
  }
  return all;
}

// Returns the generator's exit status, or -1 if the command did not exit normally; the quotes keep
// a path with spaces one argument.
int Generate(const fs::path& dir) {
  std::string command = std::string("'") + PCXGEN_BIN + "' '" + dir.string() + "'";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(Generator, TwoRunsWriteTheSameBytes) {
  fs::path first = fs::path(TestDir()) / "first", second = fs::path(TestDir()) / "second";
  ASSERT_EQ(Generate(first), 0);
  ASSERT_EQ(Generate(second), 0);
  auto a = Contents(first), b = Contents(second);
  // Two empty listings would compare equal, so a minimum size comes first.
  ASSERT_GT(a.size(), 60u);
  // This also catches a name found only in b; the loop below then tells which file differs. It
  // must come first, since b[name] inserts missing names.
  EXPECT_TRUE(a == b);
  for (const auto& [name, bytes] : a) EXPECT_EQ(bytes, b[name]) << name;
}

TEST(Generator, TheBuildsRunDirectoryIsWhatItWrites) {
  fs::path fresh = fs::path(TestDir()) / "fresh";
  ASSERT_EQ(Generate(fresh), 0);
  auto generated = Contents(fresh);
  auto built = Contents(PCXPAINT_RUN_DIR);
  // Goes one way only: extra files in the run directory pass. Without the count check, built[name]
  // would make a missing folder look present, both being "".
  for (const auto& [name, bytes] : generated) {
    ASSERT_TRUE(built.count(name)) << name << " is missing from the run directory";
    EXPECT_EQ(bytes, built[name]) << name;
  }
}

// The run directory holds the program's own files alone; a user's Pics/ is
// made by the program where it is started.
TEST(Generator, WritesOnlyTheProgramsOwnFiles) {
  fs::path fresh = fs::path(TestDir()) / "fresh";
  ASSERT_EQ(Generate(fresh), 0);
  std::set<std::string> top;
  for (const auto& entry : fs::directory_iterator(fresh)) top.insert(entry.path().filename());
  EXPECT_EQ(top, (std::set<std::string>{"Icons", "Txt", "fscr8x6.pcx"}));
}

TEST(Generator, RefusesAMissingArgument) {
  int status = std::system((std::string("'") + PCXGEN_BIN + "' 2>/dev/null").c_str());
  // WEXITSTATUS has a meaning only after a normal exit.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
}
