// The recovery copy and the history when their files cannot be written: each
// says so once on the status line, and says so again once it works again,
// so the user knows when a crash would cost the work since the last save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "canvas/document.h"
#include "canvas/recovery.h"
#include "canvas/undo.h"
#include "tests/support/screen.h"

namespace fs = std::filesystem;
using screen_test::Region;

namespace {

// A folder of that name, with a file in it, keeps the file from being written.
void Block(const std::string& name) {
  fs::create_directories(name);
  std::ofstream(name + "/in the way") << "x";
}

std::vector<unsigned char> HelpField() {
  return Region(HelpFieldLeft, HelpFieldRight, StatusFieldTop, StatusFieldBottom);
}

// The help field says text now; it is then set to something else, so a
// message posted again shows.
void ExpectSaid(const char* text) {
  const std::vector<unsigned char> shown = HelpField();
  EXPECT_EQ(shown, screen_test::HelpFieldShowing(text)) << "the status line does not say " << text;
  StatBar.PostMessage("something else");
}

void ExpectSaidNothing() { ExpectSaid("something else"); }

TEST(Recovery, ACopyThatCannotBeKeptIsToldOnceAndAgainWhenItIsKept) {
  fs::create_directory("Pics");
  SetFileName("Pics\\mine.pcx");
  Block("Recover0.pcx");
  StatBar.PostMessage("something else");
  MarkChanged();
  KeepRecoveryCopy();
  ExpectSaid("Could not keep the recovery copy: save the picture");
  KeepRecoveryCopy();
  ExpectSaidNothing();
  fs::remove_all("Recover0.pcx");
  KeepRecoveryCopy();
  ExpectSaid("The recovery copy is kept again");
  EXPECT_TRUE(fs::is_regular_file("Recover0.pcx"));
  KeepRecoveryCopy();
  ExpectSaidNothing();
}

TEST(Recovery, AnUndoStepThatCannotBeKeptIsToldOnceAndAgainWhenOneIsKept) {
  Block("Undo0.pcx");
  Block("Undo1.pcx");
  StatBar.PostMessage("something else");
  UndoBuf.Add();
  ExpectSaid("Could not keep the undo step in Undo0.pcx");
  UndoBuf.Add();
  ExpectSaidNothing();
  UndoBuf.Add();
  ExpectSaid("Undo steps are kept again");
  UndoBuf.Add();
  ExpectSaidNothing();
  // The steps of Undo0 and Undo1 were never written: their undo says so.
  UndoBuf.undo();
  UndoBuf.undo();
  ExpectSaidNothing();
  UndoBuf.undo();
  ExpectSaid("Could not undo: that step could not be kept");
}

}  // namespace
