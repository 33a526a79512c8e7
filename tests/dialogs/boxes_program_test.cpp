// The boxes in the whole program, headless: keys that show nothing type
// nothing, and closing the window while a box is open cancels the box, then
// leaves through the exit and its save question.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/program.h"

namespace {

std::set<std::string> Pictures(const std::string& dir) { return FilesIn(dir + "/Pics"); }

TEST(BoxesInTheProgram, SaveAsTypesOnlyWhatTheKeysShow) {
  std::string dir = FreshRunDir();
  ProgramRun run = RunProgram(dir,
                              "key ctrl+a\nwait 3\n"
                              "key left\nkey alt+x\ntext a\nkey home\nkey del\nkey f1\ntext b\n"
                              "key enter\nwait 3\nkey alt+x\nwait 3\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Pictures(dir), std::set<std::string>{"ab.pcx"});
}

// A box or a menu open when the window is closed closes as its Cancel would,
// a paste drops where it is and a polygon ends as it stands; then the exit
// asks its save question, answered here with Enter and a name.
TEST(BoxesInTheProgram, ClosingTheWindowCancelsTheBoxThenAsksToSave) {
  const struct {
    const char* what;
    const char* open;
    std::set<std::string> saved;
  } cases[] = {
      {"Save As box", "key ctrl+a\nwait 3\ntext ab\n", {"w.pcx"}},
      {"Open box", "key ctrl+o\nwait 3\ntext ab\n", {"w.pcx"}},
      {"About box", "key f1\nwait 3\n", {"w.pcx"}},
      {"File menu", "click 50 35\nwait 5\nmove 50 70\nwait 3\n", {"w.pcx"}},
      {"Edit menu held open", "move 150 35\nbuttons 1\nwait 3\nmove 150 70\nwait 3\n", {"w.pcx"}},
      {"a paste following the pointer",
       "click 49 63\ndrag 150 150 350 250 10\nkey ctrl+c\nwait 3\nkey ctrl+v\nmove 500 400\nwait "
       "3\n",
       {"w.pcx"}},
      {"a polygon waiting for its next vertex",
       "click 49 193\nclick 400 300\nwait 3\nclick 500 300\nwait 3\n",
       {"w.pcx"}},
      // The exit's own question: its Cancel ends without saving.
      {"the save question", "key alt+x\nwait 3\n", {}},
  };
  for (const auto& c : cases) {
    std::string dir = FreshRunDir();
    ProgramRun run = RunProgram(dir, std::string("drag 200 200 300 200 10\nwait 3\n") + c.open +
                                         "close\nwait 5\nbuttons 0\nwait 5\nkey enter\nwait 3\n"
                                         "text w\nkey enter\nwait 5\n");
    EXPECT_EQ(run.status, 0) << c.what << ": " << run.output;
    EXPECT_EQ(Pictures(dir), c.saved) << c.what;
  }
}

}  // namespace
