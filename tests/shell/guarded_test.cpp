// Every way out guarded, through the whole program: a change made by a key
// or a menu makes the exit ask about it, and an exit, New or Open whose
// offered save did not happen goes back to the picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/program.h"
#include "tests/support/screen.h"

namespace fs = std::filesystem;

namespace {

const char Stroke[] = "drag 200 200 300 200 10\nwait 3\n";
const char SaveAsX[] = "key ctrl+a\ntext x\nkey enter\nwait 5\n";
const char Selection[] = "click 49 63\nwait 3\ndrag 400 150 500 220 10\nwait 3\n";
// The box of the save question and the name boxes.
constexpr int BoxLeft = 227, BoxRight = 574, BoxTop = 207, BoxBottom = 393;

std::vector<unsigned char> Box(const kit::PcxImage& screen) {
  return screen_test::Region(screen, BoxLeft, BoxRight, BoxTop, BoxBottom);
}

struct Change {
  const char* name;
  std::string script;  // ends with a change made after the picture was saved
};

// After the change, Alt+X must ask: its box stands over the picture.
TEST(GuardedExit, EveryChangeByKeyOrMenuIsAskedAbout) {
  const std::string stroke_saved = std::string(Stroke) + SaveAsX;
  const Change changes[] = {
      {"Ctrl+V", (std::string(Selection) + "key ctrl+c\nwait 3\n" + SaveAsX +
                  "key ctrl+v\nmove 600 400\nwait 3\nclick 600 400\nwait 3\n")},
      // Save ends a selection, as every command does: the selection comes after it.
      {"Ctrl+X", (std::string(Stroke) + SaveAsX + Selection + "key ctrl+x\nwait 3\n")},
      {"Ctrl+Z", (stroke_saved + "key ctrl+z\nwait 3\n")},
      {"Ctrl+Y", (std::string(Stroke) + "key ctrl+z\nwait 3\n" + SaveAsX + "key ctrl+y\nwait 3\n")},
      {"Edit > Undo", (stroke_saved + "click 150 35\nwait 5\nclick 150 114\nwait 5\n")},
      {"Edit > Redo", (std::string(Stroke) + "key ctrl+z\nwait 3\n" + SaveAsX +
                       "click 150 35\nwait 5\nclick 150 134\nwait 5\n")},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    const std::string dir = FreshRunDir();
    ProgramRun run = RunProgram(
        dir, c.script + "snap before.pcx\nkey alt+x\nwait 20\nsnap asked.pcx\nclick 520 360\n");
    EXPECT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(FileExists(dir + "/Pics/x.pcx")) << "the picture was saved first";
    if (!FileExists(dir + "/asked.pcx")) {
      ADD_FAILURE() << "Alt+X ended the program without asking";
      continue;
    }
    EXPECT_NE(Box(ReadPcx(dir + "/asked.pcx")), Box(ReadPcx(dir + "/before.pcx")));
  }
}

struct Refusal {
  const char* name;
  const char* command;  // the command that offers to save
  const char* answer;   // OK to the question, then what the name box is given
  bool unwritable;      // Pics/x.pcx cannot be written (a folder is in its place)
};

// The command stops and the picture stays, with no box left over it; a
// second Alt+X still asks.
TEST(GuardedExit, AnOfferedSaveNotMadeStopsTheCommand) {
  const Refusal refusals[] = {
      {"Alt+X, name box Esc", "key alt+x\n", "key esc\n", false},
      {"Alt+X, name box Cancel", "key alt+x\n", "click 520 360\n", false},
      {"Alt+X, write fails", "key alt+x\n", "text x\nkey enter\nwait 5\nkey enter\n", true},
      {"Ctrl+O, name box Esc", "key ctrl+o\n", "key esc\n", false},
      {"File > New, write fails", "click 50 35\nwait 5\nclick 50 54\n",
       "text x\nkey enter\nwait 5\nkey enter\n", true},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    const std::string dir = FreshRunDir();
    if (r.unwritable) {
      fs::create_directories(dir + "/Pics/x.pcx");
      std::ofstream(dir + "/Pics/x.pcx/in the way") << "x";
    }
    ProgramRun run = RunProgram(dir, std::string(Stroke) + "snap before.pcx\n" + r.command +
                                         "wait 5\nkey enter\nwait 5\n" + r.answer +
                                         "wait 10\nsnap after.pcx\n"
                                         "key alt+x\nwait 20\nsnap asked.pcx\nclick 520 360\n");
    EXPECT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(FileExists(dir + "/after.pcx")) << "the program ended";
    kit::PcxImage before = ReadPcx(dir + "/before.pcx"), after = ReadPcx(dir + "/after.pcx");
    EXPECT_EQ(screen_test::Region(after, AreaLeft, AreaRight, AreaTop, AreaBottom),
              screen_test::Region(before, AreaLeft, AreaRight, AreaTop, AreaBottom));
    EXPECT_EQ(PixelAt(after, 250, 200), 0) << "the stroke is there";
    ASSERT_TRUE(FileExists(dir + "/asked.pcx")) << "the second Alt+X did not ask";
  }
}

// Only a change of the picture marks it changed: after a Save, New gives a
// blank picture nobody drew on, and Open and Exit ask nothing about it; a
// selection taken off by Undo leaves the picture as it was. A question would
// eat the keys meant for the Open box, or keep the program from ending.
TEST(GuardedExit, WhatChangesNothingAsksNothing) {
  const char New[] = "click 50 35\nwait 5\nclick 50 54\nwait 5\n";
  const Change untouched[] = {
      {"New, Exit", std::string(Stroke) + SaveAsX + New},
      {"New, New, Exit", std::string(Stroke) + SaveAsX + New + New},
      {"a selection, Undo, Exit",
       std::string(Stroke) + SaveAsX + Selection + "key ctrl+z\nwait 3\n"},
      {"a drawing given up at New's question, Exit",
       std::string(Stroke) + "click 50 35\nwait 5\nclick 50 54\nwait 10\nclick 520 360\nwait 5\n"},
  };
  for (const Change& c : untouched) {
    SCOPED_TRACE(c.name);
    const std::string dir = FreshRunDir();
    ProgramRun run = RunProgram(dir, c.script + "key alt+x\nwait 20\nsnap asked.pcx\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(FileExists(dir + "/asked.pcx")) << "Alt+X asked about an unchanged picture";
  }
  // After New, Ctrl+O goes straight to the name box and opens the saved picture.
  const std::string dir = FreshRunDir();
  ProgramRun run = RunProgram(dir, std::string(Stroke) + SaveAsX + "snap saved.pcx\n" + New +
                                       "key ctrl+o\nwait 10\ntext x\nkey enter\nwait 10\n"
                                       "snap opened.pcx\nkey alt+x\nwait 20\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(screen_test::AreaOf(dir + "/opened.pcx"), screen_test::AreaOf(dir + "/saved.pcx"));
}

// Esc at "File not saved, Save now?" is no answer, as the box's exit button
// is none: Exit, New and Open stop, the picture and its recovery copy stay,
// and the next Alt+X asks again (a window closed then keeps the copy).
TEST(GuardedExit, EscAtTheSaveQuestionGoesBack) {
  const Change commands[] = {
      {"Alt+X", "key alt+x\n"},
      {"File > New", "click 50 35\nwait 5\nclick 50 54\n"},
      {"Ctrl+O", "key ctrl+o\n"},
  };
  for (const Change& c : commands) {
    SCOPED_TRACE(c.name);
    const std::string dir = FreshRunDir();
    ProgramRun run = RunProgram(dir, std::string(Stroke) + "snap before.pcx\n" + c.script +
                                         "wait 10\nsnap question.pcx\nkey esc\nwait 10\n"
                                         "snap after.pcx\nkey alt+x\nwait 20\nsnap asked.pcx\n"
                                         "close\nwait 5\n");
    EXPECT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(FileExists(dir + "/after.pcx")) << "Esc ended the program";
    const auto before = screen_test::AreaOf(dir + "/before.pcx");
    EXPECT_NE(Box(ReadPcx(dir + "/question.pcx")), Box(ReadPcx(dir + "/before.pcx")))
        << "no question";
    EXPECT_EQ(screen_test::AreaOf(dir + "/after.pcx"), before) << "the picture stays";
    EXPECT_EQ(Box(ReadPcx(dir + "/after.pcx")), Box(ReadPcx(dir + "/before.pcx"))) << "box left";
    EXPECT_NE(Box(ReadPcx(dir + "/asked.pcx")), Box(ReadPcx(dir + "/before.pcx")))
        << "the second Alt+X did not ask";
    const std::string copy = FileExists(dir + "/Recover0.pcx") ? "/Recover0.pcx" : "/Recover1.pcx";
    ASSERT_TRUE(FileExists(dir + copy)) << "the recovery copy went";
    EXPECT_EQ(ReadPcx(dir + copy).pixels, before);
  }
}

}  // namespace
