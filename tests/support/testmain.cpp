// Every test process works in a fresh directory of its own, so that working
// files (the history's snapshots, the saved screen under a menu) of tests
// running side by side never meet. The program's pictures and texts are read
// from the generated run directory through PCXPAINT_DATA.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "shell/cginit.h"
#include "shell/graphics.h"
#include "tests/support/testdir.h"

namespace fs = std::filesystem;

// Constructed right after the graphics start-up object and destroyed right
// before it, so the history's files are deleted before the folder goes.
class TestDirectory {
 public:
  TestDirectory() {
    char pattern[] = "/tmp/pcxpaint-test-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    path_ = pattern;
    fs::create_directory(fs::path(path_) / "Pics");
    if (chdir(path_.c_str()) != 0) std::abort();
    setenv("PCXPAINT_DATA", PCXPAINT_RUN_DIR, 1);
    // A program that must work in the desktop entry's folder makes it in a
    // home of the test's own, never in the user's.
    setenv("HOME", (path_ + "/home").c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
  }
  ~TestDirectory() {
    if (chdir("/tmp") == 0 && std::getenv("PCXPAINT_KEEP_TEST_DIR") == nullptr) {
      std::error_code ignored;
      fs::remove_all(path_, ignored);
    }
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

__attribute__((init_priority(102))) static TestDirectory TheTestDirectory;

const std::string& TestDir() { return TheTestDirectory.path(); }

// Takes the graphics start-up object into every test binary, so the screen
// is set up before any test as it is before the program's main. A plain
// (void)& would be optimised away and leave the object out of the link.
void* volatile KeepStartup = &GlobalStartupObject;

// The screen takes the program's palette from its start picture, as the
// program's start-up does: pictures in another palette are shown in
// mapped colours, so the working files must be written in this one.
static void TakeTheProgramsPalette() {
  fg_move(0, 0);
  fg_showpcx("fscr8x6.pcx", 2);
  fg_erase();
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  TakeTheProgramsPalette();
  return RUN_ALL_TESTS();
}
