// The promise of pending work, through the whole program: what the user did
// not draw (a waiting curve's preview, a selection's dashed frame) never
// reaches a saved picture, the history, the clipboard or the recovery copy,
// whichever command or tool comes next.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program.h"
#include "tests/support/screen.h"

namespace {

// The drawing area filled with a colour that is neither the fore nor the
// back colour, so that an exclusive-or preview shows in a colour of its own;
// then another swatch as the fore colour (the back colour stays white), the
// pencil and a stroke in the lower left.
const char Stroke[] =
    "click 172 542\nwait 5\nclick 48 88\nwait 3\nclick 400 300\nwait 3\n"
    "click 140 542\nwait 5\nclick 48 114\nwait 3\ndrag 150 400 250 450 10\nwait 3\n";
// The curve tool and its first drag: the end points, a preview line that waits.
const char CurveEnds[] = "click 48 140\nwait 3\ndrag 200 200 480 300 12\nwait 3\n";
// Its second drag: both control points, a preview curve that waits.
const char CurveBend[] = "drag 340 120 360 110 6\nwait 3\n";
// The clip tool and a selection whose frame crosses nothing drawn.
const char Selection[] = "click 48 62\nwait 3\ndrag 300 120 450 250 10\nwait 3\n";
const char ClearAll[] = "click 150 35\nwait 5\nclick 150 154\nwait 5\n";
const char SaveAsX[] = "key ctrl+a\ntext x\nkey enter\nwait 5\n";
const char Undo[] = "key ctrl+z\nwait 3\n";
const char Redo[] = "key ctrl+y\nwait 3\n";

// The second swatch's colour, the back colour and the selection's frame.
constexpr int Fore = 8, Back = 255, Frame = 0;

struct Colours {
  int fore = 0, preview = 0, frame = 0;
};

// The colours of a picture of the drawing area (as a file holds it). A
// preview in fore XOR back shows on the ground (the colour in its upper
// right corner, where nothing is drawn) in a colour of its own.
Colours CountIn(const kit::PcxImage& image) {
  const int ground = PixelAt(image, image.width - 5, 5);
  const int preview = ground ^ Fore ^ Back;
  Colours c;
  for (uint8_t p : image.pixels) {
    c.fore += p == Fore;
    c.preview += p == preview && preview != Fore;
    c.frame += p == Frame;
  }
  return c;
}

// Where a script leaves its picture: the file it saved, or the recovery
// copy when it ran out (as a crash would leave it).
enum class Kept { Saved, RecoveryCopy };

struct Case {
  const char* name;
  std::string script;
  Kept kept;
  bool curve_drawn;  // the curve is part of the picture, drawn for good
};

std::string Recovered(const std::string& dir) {
  return FileExists(dir + "/Recover1.pcx") ? dir + "/Recover1.pcx" : dir + "/Recover0.pcx";
}

TEST(PendingWork, NeverReachesAFileTheHistoryTheClipboardOrTheRecoveryCopy) {
  const Case cases[] = {
      // The cases: Clear All and Save while a curve waits, Copy then Redo.
      {"curve, Clear All, its undo step",
       std::string(Stroke) + CurveEnds + ClearAll + Undo + SaveAsX, Kept::Saved, true},
      {"curve, Clear All, the next stroke",
       std::string(Stroke) + CurveEnds + ClearAll + "click 48 114\nwait 3\n" +
           "drag 600 400 650 420 8\nwait 3\n" + SaveAsX,
       Kept::Saved, false},
      {"curve at its ends, Save", std::string(Stroke) + CurveEnds + SaveAsX, Kept::Saved, true},
      {"curve bent, Save", std::string(Stroke) + CurveEnds + CurveBend + SaveAsX, Kept::Saved,
       true},
      {"curve, Undo, Redo", std::string(Stroke) + CurveEnds + Undo + Redo + SaveAsX, Kept::Saved,
       true},
      {"selection, Copy, Redo, Paste",
       std::string(Stroke) + Selection + "key ctrl+c\nwait 3\n" + Redo +
           "key ctrl+v\nmove 600 300\nwait 3\nclick 600 300\nwait 3\n" + SaveAsX,
       Kept::Saved, false},
      {"curve, Exit, save it",
       std::string(Stroke) + CurveEnds +
           "key alt+x\nwait 10\nkey enter\ntext x\nkey enter\nwait 5\n",
       Kept::Saved, true},
      {"selection, Save", std::string(Stroke) + Selection + SaveAsX, Kept::Saved, false},
      // The recovery copy is kept after every change, but not while pending
      // work is on the screen: the copy from before it is the picture.
      {"curve waiting, then a crash", std::string(Stroke) + CurveEnds, Kept::RecoveryCopy, false},
      {"curve bent, then a crash", std::string(Stroke) + CurveEnds + CurveBend, Kept::RecoveryCopy,
       false},
      {"selection shown, then a crash", std::string(Stroke) + Selection, Kept::RecoveryCopy, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = FreshRunDir();
    ProgramRun run = RunProgram(dir, c.script);
    // The script ran out, the picture left as it stood, or the program ended.
    ASSERT_TRUE(run.status == 3 || run.status == 0) << run.output;
    const std::string file = c.kept == Kept::Saved ? dir + "/Pics/x.pcx" : Recovered(dir);
    ASSERT_TRUE(FileExists(file)) << file;
    const kit::PcxImage picture = ReadPcx(file);
    const Colours found = CountIn(picture);
    EXPECT_EQ(found.preview, 0) << "pixels of a preview";
    EXPECT_EQ(found.frame, 0) << "pixels of a selection's frame";
    // The curve starts at (200, 200): drawn for good there, or not at all.
    const int start = PixelAt(picture, 200 - AreaLeft, 200 - AreaTop);
    EXPECT_EQ(start == Fore, c.curve_drawn) << "the curve's first point: " << start;
    EXPECT_GT(found.fore, 0) << "the stroke";
  }
}

}  // namespace
