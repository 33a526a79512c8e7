// The file commands: the boxes they open and what is written, read, named
// and remembered after each answer; the mended failures of save and open.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "canvas/pending.h"
#include "commands/menufun.h"
#include "dialogs/dialog.h"
#include "kit/console.h"
#include "shell/statbar.h"
#include "tests/support/picture.h"
#include "tests/support/program.h"
#include "tests/support/textfile.h"

using namespace picture;
namespace fs = std::filesystem;

namespace {

// The exit button of every box, in its title bar.
const char ClickExit[] = "click 560 220\n";
// A click meant for a second box waits until the first one has closed.
const char Later[] = "wait 5\n";

class FileTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { DialogBox.Init(); }  // as the program does at start
  void SetUp() override {
    Reset();
    fs::remove_all("Pics");
    fs::create_directory("Pics");
    SetFileName("");
    MarkSaved();
    PaintPattern();
  }
  void TearDown() override { kit::script_clear(); }
};

bool PicsEmpty() { return fs::is_empty("Pics"); }

// Every key of the script was read, so the box that was to read it was shown.
void ExpectScriptUsed() { EXPECT_FALSE(kbhit()) << "no box read the keys"; }

// The drawing area of a screen in a saved picture of 726 x 474.
void ExpectAreaIn(const std::string& path, const std::vector<unsigned char>& screen) {
  kit::PcxImage image = ReadPcx(path);
  ASSERT_EQ(image.width, AreaWidth);
  ASSERT_EQ(image.height, AreaHeight);
  long differ = 0;
  for (int y = AreaTop; y <= AreaBottom; ++y)
    for (int x = AreaLeft; x <= AreaRight; ++x)
      differ += PixelAt(image, x - AreaLeft, y - AreaTop) != At(screen, x, y);
  EXPECT_EQ(differ, 0) << path;
}

std::vector<unsigned char> MessageField() {
  std::vector<unsigned char> field;
  for (int y = StatusFieldTop; y <= StatusFieldBottom; ++y)
    for (int x = 0; x <= 558; ++x) field.push_back(static_cast<unsigned char>(Pixel(x, y)));
  return field;
}

// The status line's message field shows text, as the status bar draws it.
void ExpectMessage(const char* text) {
  std::vector<unsigned char> shown = MessageField();
  StatBar.PostMessage(text);
  EXPECT_TRUE(shown == MessageField()) << "the status line does not say \"" << text << "\"";
}

bool SameArea(const std::vector<unsigned char>& expected) {
  for (int y = AreaTop; y <= AreaBottom; ++y)
    for (int x = AreaLeft; x <= AreaRight; ++x)
      if (Pixel(x, y) != At(expected, x, y)) return false;
  return true;
}

// --- save and save as -----------------------------------------------------

TEST_F(FileTest, SaveWithoutANameAsksAndCancelSavesNothing) {
  MarkChanged();
  kit::script("text pic\nkey esc\n");
  FSave();
  ExpectScriptUsed();
  EXPECT_TRUE(PicsEmpty());
  EXPECT_EQ(Saved, 0);
  EXPECT_STREQ(MFileName, "");
}

// The box confirmed as it opened ("Pics\\.pcx") names no file: neither
// command writes or reads the hidden "Pics/.pcx".
TEST_F(FileTest, SaveAsAndOpenWithTheUntouchedNameDoNothing) {
  WriteFile("Pics/.pcx", "");
  SetFileName("Pics\\keep.pcx");
  MarkChanged();
  UndoBuf.Add();
  Counters history = History();
  std::vector<unsigned char> before = Screen();
  kit::script("key enter\n");
  FSave_as();
  kit::script(std::string("click 520 360\n") + Later + "key enter\n");  // no to the save question
  FOpen();
  ExpectScriptUsed();
  EXPECT_EQ(ReadFile("Pics/.pcx"), "");
  EXPECT_STREQ(MFileName, "Pics\\keep.pcx");
  EXPECT_EQ(Saved, 0);
  EXPECT_EQ(History(), history);
  EXPECT_TRUE(SameScreen(before));
}

struct Overwrite {
  const char* name;
  const char* answer;
  bool written;
};

void PrintTo(const Overwrite& c, std::ostream* os) { *os << c.name; }

const Overwrite Overwrites[] = {
    {"Ok", "key enter\n", true},
    {"Esc", "key esc\n", false},
    {"CancelButton", "click 520 360\n", false},
    {"ExitButton", ClickExit, false},
};

class OverwriteTest : public FileTest, public ::testing::WithParamInterface<Overwrite> {};

TEST_P(OverwriteTest, SaveAsOntoAnExistingFileAsksFirst) {
  WriteFile("Pics/a.pcx", "the older picture");
  SetFileName("Pics\\b.pcx");
  MarkChanged();
  kit::script(std::string("text a\nkey enter\n") + Later + GetParam().answer);
  FSave_as();
  ExpectScriptUsed();
  if (GetParam().written) {
    EXPECT_STREQ(MFileName, "Pics\\a.pcx");
    EXPECT_EQ(Saved, 1);
    ExpectAreaIn("Pics/a.pcx", Screen());
  } else {
    EXPECT_STREQ(MFileName, "Pics\\b.pcx");
    EXPECT_EQ(Saved, 0);
    EXPECT_EQ(ReadFile("Pics/a.pcx"), "the older picture");
  }
  EXPECT_FALSE(FileExists("Pics/b.pcx"));
}

INSTANTIATE_TEST_SUITE_P(Answers, OverwriteTest, ::testing::ValuesIn(Overwrites),
                         [](const ::testing::TestParamInfo<Overwrite>& i) { return i.param.name; });

// Save ends the selection first, as every command does: the file and the
// screen hold the picture without the frame.
TEST_F(FileTest, SaveWithASelectionEndsItAndWritesNoFrame) {
  std::vector<unsigned char> unframed = Screen();
  Select(200, 150, 400, 300);
  Counters history = History();
  SetFileName("Pics\\sel.pcx");
  MarkChanged();
  RunCommand(FSave);
  ExpectAreaIn("Pics/sel.pcx", unframed);
  EXPECT_TRUE(SameScreen(unframed));
  EXPECT_FALSE(Clp.Enabled());
  EXPECT_EQ(History().Un, history.Un - 1) << "the frame's step went with it";
  EXPECT_EQ(Saved, 1);
}

// Another program reads exactly the drawing area's indices and our palette.
TEST_F(FileTest, SavedPictureReadsBackInPillow) {
  SetFileName("Pics\\pil.pcx");
  FSave();
  FILE* pipe = popen(
      "/usr/bin/python3 -c \"import sys; from PIL import Image; im = Image.open('Pics/pil.pcx'); "
      "o = sys.stdout.buffer; o.write(('%s %d %d\\n' % (im.mode, im.width, im.height)).encode()); "
      "o.write(im.tobytes()); o.write(bytes(im.getpalette()[:768]))\"",
      "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char chunk[65536];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, n);
  ASSERT_EQ(pclose(pipe), 0);
  size_t header = out.find('\n');
  ASSERT_NE(header, std::string::npos);
  EXPECT_EQ(out.substr(0, header), "P 726 474");
  ASSERT_EQ(out.size(), header + 1 + AreaWidth * AreaHeight + 768);
  const unsigned char* pixels = reinterpret_cast<const unsigned char*>(out.data()) + header + 1;
  long differ = 0;
  for (int y = 0; y < AreaHeight; ++y)
    for (int x = 0; x < AreaWidth; ++x)
      differ += pixels[y * AreaWidth + x] != Pixel(AreaLeft + x, AreaTop + y);
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(std::memcmp(pixels + AreaWidth * AreaHeight, kit::palette(), 768), 0);
}

// Pics is a file, so nothing can be written under it.
TEST_F(FileTest, SaveThatCannotWriteKeepsTheWorkGuarded) {
  fs::remove_all("Pics");
  WriteFile("Pics", "");
  SetFileName("Pics\\x.pcx");
  MarkChanged();
  FSave();
  EXPECT_EQ(Saved, 0);
  ExpectMessage("Could not save Pics/x.pcx: Not a directory");

  kit::script("click 520 360\n");  // Cancel: do not save
  AskAndSave();
  ExpectScriptUsed();
  EXPECT_EQ(Saved, 0);
  fs::remove("Pics");
  fs::create_directory("Pics");
}

// Pics/ removed while the program runs: a Save and a snapshot make it again.
TEST_F(FileTest, SaveAndSnapshotMakePicsAgain) {
  std::vector<unsigned char> picture = Screen();
  fs::remove_all("Pics");
  SetFileName("Pics\\x.pcx");
  MarkChanged();
  FSave();
  EXPECT_EQ(Saved, 1);
  ExpectAreaIn("Pics/x.pcx", picture);
  fs::remove_all("Pics");
  FPrintScreen();
  EXPECT_TRUE(fs::is_regular_file("Pics/Snap.pcx"));
}

// The working folder itself removed: the status line says so, and the
// recovery copy and the Save go to the desktop entry's folder (here in the
// test's own home).
TEST_F(FileTest, AWorkingFolderRemovedIsLeftForTheDesktopFolder) {
  const fs::path start = fs::current_path();
  const fs::path desktop = fs::path(std::getenv("HOME")) / "Pictures/pcxpaint";
  fs::create_directories("gone/Pics");
  ASSERT_EQ(chdir("gone"), 0);
  fs::remove_all(start / "gone");
  std::vector<unsigned char> picture = Screen();
  SetFileName("Pics\\x.pcx");
  MarkChanged();
  PictureChanged();  // the recovery copy
  ExpectMessage("The working folder is gone: working in ~/Pictures/pcxpaint");
  EXPECT_TRUE(fs::exists(desktop / "Recover.txt"));
  FSave();
  EXPECT_EQ(Saved, 1);
  ExpectAreaIn((desktop / "Pics/x.pcx").string(), picture);
  EXPECT_EQ(fs::current_path(), desktop);
  ASSERT_EQ(chdir(start.c_str()), 0);
}

// --- the save question ----------------------------------------------------

struct ExitAnswer {
  const char* name;
  const char* script;
  bool written;
  bool leaves;  // the exit goes on: the screen fades
};

void PrintTo(const ExitAnswer& c, std::ostream* os) { *os << c.name; }

const ExitAnswer ExitAnswers[] = {
    {"OkThenName", "key enter\ntext ex\nkey enter\n", true, true},
    {"CancelButton", "click 520 360\n", false, true},
    // Esc and the question's own exit button are no answer: back to the
    // picture.
    {"Esc", "key esc\n", false, false},
    {"ExitButton", ClickExit, false, false},
};

class ExitTest : public FileTest, public ::testing::WithParamInterface<ExitAnswer> {};

TEST_P(ExitTest, ExitAsksAboutUnsavedWorkThenFades) {
  std::vector<unsigned char> picture = Screen();
  MarkChanged();
  kit::script(GetParam().script);
  EXPECT_EQ(FExit(), GetParam().leaves ? 1 : 0);
  ExpectScriptUsed();
  if (GetParam().written) {
    ExpectAreaIn("Pics/ex.pcx", picture);
    EXPECT_EQ(Saved, 1);
  } else {
    EXPECT_TRUE(PicsEmpty());
    EXPECT_EQ(Saved, 0);
  }
  const unsigned char* palette = kit::palette();
  if (GetParam().leaves) {
    EXPECT_EQ(fg_getcolor(), 0);
    EXPECT_EQ(std::count(palette, palette + 768, 0), 768) << "faded to black";
  } else {
    EXPECT_LT(std::count(palette, palette + 768, 0), 768) << "not faded";
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, ExitTest, ::testing::ValuesIn(ExitAnswers),
                         [](const ::testing::TestParamInfo<ExitAnswer>& i) {
                           return i.param.name;
                         });

// With nothing to save no box opens: a box would wait for keys that never come.
TEST_F(FileTest, SavedWorkIsNotAskedAbout) {
  MarkSaved();
  AskAndSave();
  EXPECT_TRUE(PicsEmpty());
}

// --- new --------------------------------------------------------------------

TEST_F(FileTest, NewClearsToWhiteAndForgetsTheName) {
  SetFileName("Pics\\old.pcx");
  FNew();
  for (int y = AreaTop; y <= AreaBottom; y += 7)
    for (int x = AreaLeft; x <= AreaRight; x += 7) ASSERT_EQ(Pixel(x, y), 255) << x << "," << y;
  EXPECT_EQ(Pixel(AreaRight, AreaBottom), 255);
  EXPECT_EQ(fg_getcolor(), 255);
  EXPECT_STREQ(MFileName, "");
  EXPECT_EQ(Saved, 1) << "a blank picture nobody drew on is no unsaved work";

  kit::script("key esc\n");
  FSave();
  ExpectScriptUsed();
  EXPECT_TRUE(PicsEmpty()) << "the old picture is not overwritten";
}

// New is one history step: one Undo brings back the picture before it, and
// without the selection's frame when one was shown.
TEST_F(FileTest, NewIsUndoneInOneStep) {
  UndoBuf.Add();
  std::vector<unsigned char> old = Screen();
  Select(200, 150, 400, 300);
  Counters before = History();
  RunCommand(FNew);
  EXPECT_FALSE(Clp.Enabled());
  EXPECT_EQ(History().Un, before.Un) << "the frame's step went, New's came";
  FUndo();
  EXPECT_TRUE(SameScreen(old));
  FRedo();
  EXPECT_EQ(Pixel(300, 200), 255);
}

TEST_F(FileTest, NewOffersToSaveTheOldPictureFirst) {
  std::vector<unsigned char> old = Screen();
  MarkChanged();
  kit::script("key enter\ntext keep\nkey enter\n");
  FNew();
  ExpectScriptUsed();
  ExpectAreaIn("Pics/keep.pcx", old);
  EXPECT_EQ(Pixel(300, 300), 255);
  EXPECT_STREQ(MFileName, "");
}

// A save asked for at the question and not made (its name box cancelled, or
// the write failed) stops the command: the picture stays as it was.
struct Refusal {
  const char* name;
  const char* script;
  bool unwritable;  // Pics cannot be written
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

const Refusal Refusals[] = {
    {"NameBoxEsc", "key enter\nwait 5\nkey esc\n", false},
    {"NameBoxCancelButton", "key enter\nwait 5\nclick 520 360\n", false},
    {"WriteFails", "key enter\nwait 5\ntext x\nkey enter\n", true},
};

class RefusedSaveTest : public FileTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedSaveTest, StopsExitNewAndOpen) {
  if (GetParam().unwritable) {
    fs::remove_all("Pics");
    WriteFile("Pics", "");
  }
  const std::function<bool()> commands[] = {
      [] { return FExit() == 0; },
      [] {
        FNew();
        return true;
      },
      [] {
        FOpen();
        return true;
      },
  };
  std::vector<unsigned char> before = Screen();
  for (const auto& command : commands) {
    SetFileName("");
    MarkChanged();
    kit::script(GetParam().script);
    EXPECT_TRUE(command()) << "Exit says the program must go on";
    ExpectScriptUsed();
    EXPECT_EQ(Saved, 0);
    EXPECT_TRUE(SameArea(before));
    EXPECT_LT(std::count(kit::palette(), kit::palette() + 768, 0), 768) << "not faded out";
  }
  fs::remove_all("Pics");
  fs::create_directory("Pics");
}

INSTANTIATE_TEST_SUITE_P(Answers, RefusedSaveTest, ::testing::ValuesIn(Refusals),
                         [](const ::testing::TestParamInfo<Refusal>& i) { return i.param.name; });

// --- open -------------------------------------------------------------------

TEST_F(FileTest, OpenOfAWholeScreenSnapshotIsCutToTheArea) {
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      fg_setcolor(PatternAt(x, y));
      fg_point(x, y);
    }
  FPrintScreen();
  std::vector<unsigned char> snapshot = Screen();
  fg_setcolor(255);
  fg_rect(AreaLeft, AreaRight, AreaTop, AreaBottom);
  std::vector<unsigned char> before = Screen();
  UndoBuf.Add();
  MarkChanged();
  kit::script("click 520 360\ntext Snap\nkey enter\n");  // no to the save question
  FOpen();
  ExpectScriptUsed();

  long differ = 0;
  for (int y = AreaTop; y <= AreaBottom; ++y)
    for (int x = AreaLeft; x <= AreaRight; ++x)
      differ += Pixel(x, y) != At(snapshot, x - AreaLeft, y - AreaTop);
  EXPECT_EQ(differ, 0) << "the snapshot's upper left part fills the area";
  // The menu bar band and the tool bar column stay, but for the outline of
  // the selector box, which is a frame line.
  auto selector_outline = [](int x, int y) {
    const ScreenRect& B = SelectorBox;
    return B.Holds(x, y) && (x == B.Left || x == B.Right || y == B.Top || y == B.Bottom);
  };
  long outside = 0;
  for (int y = 25; y <= 44; ++y)
    for (int x = 0; x < 800; ++x) outside += Pixel(x, y) != At(before, x, y);
  for (int y = 47; y <= 519; ++y)
    for (int x = 0; x <= 69; ++x)
      outside += !selector_outline(x, y) && Pixel(x, y) != At(before, x, y);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(Pixel(797, 300), 0) << "the frame is drawn again";
  // Cut, it is not the file any more: the next Save asks for a name.
  EXPECT_STREQ(MFileName, "");
  ExpectMessage("Pics/Snap.pcx cut to 726 x 474");
  EXPECT_EQ(History(), (Counters{0, 0, 0, 0}));
  EXPECT_EQ(Saved, 1) << "the opened picture holds no work of the user's";
}

// The old picture given up at the question, the opened one is its file:
// no unsaved mark, and leaving asks nothing.
TEST_F(FileTest, OpenAfterTheQuestionWasDeclinedIsNoUnsavedWork) {
  fg_mousevis(0);
  ASSERT_EQ(fg_makepcx(AreaLeft, AreaRight, AreaTop, AreaBottom, "Pics\\other.pcx"), 0);
  MarkChanged();
  kit::script("click 520 360\nwait 5\ntext other\nkey enter\n");  // Cancel: do not save
  FOpen();
  ExpectScriptUsed();
  EXPECT_STREQ(MFileName, "Pics\\other.pcx");
  EXPECT_EQ(Saved, 1);
  kit::script("key esc\n");  // what a question box would take as its answer
  EXPECT_EQ(FExit(), 1);
  EXPECT_TRUE(kbhit()) << "leaving asked the question";
  kit::script_clear();
}

TEST_F(FileTest, CancelledOpenChangesNothing) {
  SetFileName("Pics\\keep.pcx");
  UndoBuf.Add();
  Counters history = History();
  std::vector<unsigned char> before = Screen();
  kit::script("text other\nkey esc\n");
  FOpen();
  ExpectScriptUsed();
  EXPECT_TRUE(SameScreen(before));
  EXPECT_STREQ(MFileName, "Pics\\keep.pcx");
  EXPECT_EQ(History(), history);
}

// A picture smaller than the drawing area stands on white: nothing of the
// old picture is left around it to be saved with it.
TEST_F(FileTest, OpenOfASmallPictureClearsAroundIt) {
  fg_mousevis(0);
  ASSERT_EQ(fg_makepcx(AreaLeft, AreaLeft + 99, AreaTop, AreaTop + 49, "Pics\\small.pcx"), 0);
  std::vector<unsigned char> before = Screen();
  kit::script("text small\nkey enter\n");
  FOpen();
  ExpectScriptUsed();
  long inside = 0, white = 0;
  for (int y = AreaTop; y <= AreaBottom; ++y)
    for (int x = AreaLeft; x <= AreaRight; ++x) {
      if (x < AreaLeft + 100 && y < AreaTop + 50)
        inside += Pixel(x, y) != At(before, x, y);
      else
        white += Pixel(x, y) == 255;
    }
  EXPECT_EQ(inside, 0) << "the picture itself";
  EXPECT_EQ(white, 726L * 474 - 100 * 50) << "white all around it";
}

struct BadFile {
  const char* name;
  const char* typed;
  const char* bytes;  // null: no such file
  const char* reason;
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

const BadFile BadFiles[] = {
    {"Missing", "nosuch", nullptr, "no such file"},
    {"NoPicture", "bad", "this is no picture at all, only text", "not a PCX file"},
    {"Empty", "empty", "", "not a PCX file"},
};

class BadOpenTest : public FileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadOpenTest, ChangesNothingAndSaysSo) {
  const BadFile& f = GetParam();
  std::string path = std::string("Pics/") + f.typed + ".pcx";
  if (f.bytes != nullptr) WriteFile(path, f.bytes);
  SetFileName("Pics\\keep.pcx");
  UndoBuf.Add();
  Counters history = History();
  std::vector<unsigned char> before = Screen();
  kit::script(std::string("text ") + f.typed + "\nkey enter\n");
  FOpen();
  ExpectScriptUsed();
  EXPECT_TRUE(SameArea(before));
  EXPECT_STREQ(MFileName, "Pics\\keep.pcx");
  EXPECT_EQ(History(), history);
  ExpectMessage((std::string("Could not open Pics/") + f.typed + ".pcx: " + f.reason).c_str());
}

INSTANTIATE_TEST_SUITE_P(Files, BadOpenTest, ::testing::ValuesIn(BadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& i) { return i.param.name; });

// --- snapshots and About ----------------------------------------------------

// F9 hides the pointer, F10 leaves it in; each replaces the file.
TEST_F(FileTest, PrintScreenTwiceReplacesTheSnapshot) {
  fg_mousevis(1);
  fg_mousemov(400, 300);
  std::vector<unsigned char> screen = Screen();
  FPrintScreen();
  kit::PcxImage first = ReadPcx("Pics/Snap.pcx");
  ASSERT_EQ(first.width, 800);
  ASSERT_EQ(first.height, 600);
  EXPECT_TRUE(first.pixels == screen) << "the whole screen, without the pointer";
  EXPECT_TRUE(kit::pointer_shown());
  ExpectMessage("Snapshot saved to Pics/Snap.pcx");

  fg_setcolor(255);
  fg_rect(AreaLeft, AreaRight, AreaTop, AreaBottom);
  screen = Screen();
  FPrintScreenWithMouse();
  kit::PcxImage second = ReadPcx("Pics/Snap.pcx");
  ASSERT_EQ(second.pixels.size(), 800u * 600u);
  long under_pointer = 0, elsewhere = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      bool near = x >= 400 && x < 420 && y >= 300 && y < 325;
      (near ? under_pointer : elsewhere) += second.pixels[y * 800 + x] != At(screen, x, y);
    }
  EXPECT_EQ(elsewhere, 0) << "the second snapshot is of the new screen";
  EXPECT_GT(under_pointer, 0) << "with the pointer in it";
  EXPECT_STREQ(MFileName, "");
  EXPECT_EQ(Saved, 1);
}

TEST_F(FileTest, AboutBoxLeavesTheScreenAsItWas) {
  std::vector<unsigned char> before = Screen();
  kit::script("key enter\n");
  FAbout();
  ExpectScriptUsed();
  EXPECT_TRUE(SameScreen(before));
}

}  // namespace
