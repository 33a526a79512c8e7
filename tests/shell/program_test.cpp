// The whole program, headless: what the screen shows after start-up, the
// ways out of the main loop, the shortcut keys, and what is left on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "shell/geometry.h"
#include "tests/support/program.h"

namespace fs = std::filesystem;

namespace {

// A file menu of our own, so that its fifth item is Exit whatever the
// shipped texts say.
void WriteFileMenu(const std::string& dir) {
  // The stream is a temporary, closed at the semicolon, so the menu is on disk before a run reads
  // it. The 5 after the title matches the five items below it, numbered from 0, which makes Exit
  // number 4.
  std::ofstream(dir + "/Txt/Menu1.txt") << "File 5\nNew 0\nOpen 1\nSave 2\nSave_As 3\nExit 4\n";
}

// Working files live only while the program runs.
void ExpectNoWorkingFiles(const std::string& dir) {
  // Called after RunProgram has returned, when the program has had its chance to clean up. rfind
  // with position 0 can match only at the start of a name, so it is a prefix test: Undo and Redo
  // files count whatever follows, while the other names must match whole.
  for (const std::string& name : FilesIn(dir)) {
    EXPECT_FALSE(name.rfind("Undo", 0) == 0 || name.rfind("Redo", 0) == 0 || name == "mnusav.pcx" ||
                 name == "dlgtmp.pcx" || name == "CopyBuf.pcx" || name == "PasteTmp.pcx" ||
                 name == "tempp.dat")
        << name << " left behind";
  }
}

TEST(Program, StartUpScreen) {
  // Nothing is drawn in this run, so Alt+X needs no answer to a save question in the script.
  std::string dir = FreshRunDir();
  ProgramRun run = RunProgram(dir, "snap start.pcx\nkey alt+x\n");
  ASSERT_EQ(run.status, 0) << run.output;
  kit::PcxImage s = ReadPcx(dir + "/start.pcx");
  // The probes below are screen coordinates for 800 by 600; at another size they would point at
  // other places, so the test stops here.
  ASSERT_EQ(s.width, 800);
  ASSERT_EQ(s.height, 600);
  struct Probe {
    int x, y, colour;
    const char* what;
  };
  // Many places are plain numbers rather than names from geometry.h, so a layout that moves
  // together with its constants still fails here.
  const Probe probes[] = {
      {450, 30, 243, "menu bar band"},
      {5, 300, 243, "tool bar column"},
      {400, 300, 255, "blank drawing area"},
      {AreaLeft, AreaTop, 255, "drawing area corner"},
      {AreaRight, AreaBottom, 255, "drawing area corner"},
      {400, 45, 0, "line under the menu bar"},
      {70, 300, 0, "left edge"},
      {35, 520, 0, "foot of the tool bar"},
      {400, 520, 0, "foot of the drawing area"},
      {797, 300, 0, "right edge"},
      {798, 300, 243, "right edge strip"},
      {400, 579, 0, "dark line over the status line"},
      {30, 46, 255, "tool bar highlight"},
      {400, 521, 255, "light line"},
      {400, 580, 255, "status line's top"},
      {559, 590, 0, "separator, dark"},
      {560, 590, 255, "separator, light"},
      {679, 590, 255, "separator, light"},
      {680, 590, 0, "separator, dark"},
      {740, 590, 243, "empty field"},
      {SelectorBox.Left, SelectorBox.Top + 40, 0, "selector box, left"},
      {SelectorBox.Left + 20, SelectorBox.Top, 0, "selector box, top"},
      {SelectorBox.Right, SelectorBox.Top + 40, 255, "selector box, right"},
      {SelectorBox.Left + 20, SelectorBox.Bottom, 255, "selector box, bottom"},
      {SelectorBox.Left + 25, SelectorBox.Top + 40, 243, "no panel at start"},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(PixelAt(s, p.x, p.y), p.colour) << p.what << " at " << p.x << "," << p.y;
  // The default help text and "0,0" are on the status line.
  int help = 0, position = 0;
  for (int y = StatusFieldTop; y <= StatusFieldBottom; ++y) {
    // Both ranges keep clear of the separator's dark column at 559 and light one at 560; column
    // 559 alone would add one black pixel for each row to the help count.
    for (int x = 3; x <= 558; ++x) help += PixelAt(s, x, y) == 0;
    for (int x = 561; x <= 584; ++x) position += PixelAt(s, x, y) == 0;
  }
  // Lower bounds, not exact counts: an empty field gives 0, and the wording or the font may change
  // without failing the test.
  EXPECT_GT(help, 100);
  EXPECT_GT(position, 10);
  ExpectNoWorkingFiles(dir);
}

// Every way out ends the program through the exit command, which asks
// about the unsaved stroke: the picture is saved under the name typed.
TEST(Program, WaysOut) {
  struct Case {
    const char* name;
    const char* script;
  };
  // The menu click opens File at y 35; its first item lies at y 54 and the items are 20 apart, so
  // the fifth is at 54 + 4 * 20 = 134.
  const Case cases[] = {
      {"Alt+X", "key alt+x\n"},
      {"Ctrl+J", "key ctrl+j\n"},
      {"exit button", "click 785 12\n"},
      {"fifth item of the file menu", "click 50 35\nwait 5\nclick 50 134\n"},
      {"closing the window", "close\n"},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so that a w.pcx saved by an earlier way out cannot pass for this
    // one's.
    std::string dir = FreshRunDir();
    WriteFileMenu(dir);
    // The stroke comes first, to give the exit something to ask about. Then the first Enter
    // accepts the save, and the name and second Enter fill the name box; w.pcx can appear only if
    // both boxes came up.
    ProgramRun run = RunProgram(dir, std::string("drag 200 200 300 200 10\nwait 3\n") + c.script +
                                         "wait 5\nkey enter\ntext w\nkey enter\n");
    EXPECT_EQ(run.status, 0) << c.name << ": " << run.output;
    EXPECT_TRUE(FileExists(dir + "/Pics/w.pcx")) << c.name << ": no save question";
    ExpectNoWorkingFiles(dir);
  }
}

TEST(Program, UndoAndRedoKeys) {
  std::string dir = FreshRunDir();
  // A pencil stroke, then Ctrl+Z takes it back and Ctrl+Y brings it again.
  ProgramRun run = RunProgram(dir,
                              "drag 200 200 300 200 10\nwait 3\n"
                              "snap drawn.pcx\nkey ctrl+z\nwait 3\nsnap undone.pcx\n"
                              "key ctrl+y\nwait 3\nsnap redone.pcx\n"
                              "key alt+x\nwait 5\nclick 520 360\nwait 5\n");
  ASSERT_EQ(run.status, 0) << run.output;
  // (250, 200) is the middle of the stroke from (200, 200) to (300, 200), so it goes black, white,
  // black. The redone stroke is an unsaved change again, which is why the script ends with a click
  // that turns the save down.
  EXPECT_EQ(PixelAt(ReadPcx(dir + "/drawn.pcx"), 250, 200), 0);
  EXPECT_EQ(PixelAt(ReadPcx(dir + "/undone.pcx"), 250, 200), 255);
  EXPECT_EQ(PixelAt(ReadPcx(dir + "/redone.pcx"), 250, 200), 0);
  ExpectNoWorkingFiles(dir);
}

TEST(Program, SnapshotKeysWithAndWithoutThePointer) {
  std::string dir2 = FreshRunDir();
  // The script's own snap comes just before F9, with the pointer at rest, so both pictures show
  // the same screen and can be compared pixel for pixel.
  ProgramRun first = RunProgram(
      dir2, "move 400 300\nwait 3\nsnap screen.pcx\nkey f9\nwait 3\nkey alt+x\n");
  ASSERT_EQ(first.status, 0) << first.output;
  kit::PcxImage without = ReadPcx(dir2 + "/Pics/Snap.pcx");
  kit::PcxImage screen = ReadPcx(dir2 + "/screen.pcx");
  EXPECT_EQ(without.pixels, screen.pixels) << "F9 leaves the pointer out";

  // F9 and F10 both write Pics/Snap.pcx, so the second key gets its own folder and run; the
  // picture without the pointer, already read, serves as the reference.
  std::string dir3 = FreshRunDir();
  ProgramRun second = RunProgram(dir3, "move 400 300\nwait 3\nkey f10\nwait 3\nkey alt+x\n");
  ASSERT_EQ(second.status, 0) << second.output;
  kit::PcxImage with = ReadPcx(dir3 + "/Pics/Snap.pcx");
  int differ = 0;
  // The box is 12 by 20 pixels, 240 in all, with the pointer's position at its upper-left corner.
  // More than 20 must differ, which shows that a pointer was drawn without fixing its exact shape.
  for (int y = 300; y < 320; ++y)
    for (int x = 400; x < 412; ++x) differ += PixelAt(with, x, y) != PixelAt(without, x, y);
  EXPECT_GT(differ, 20) << "F10 shows the pointer at (400, 300)";
}

}  // namespace
