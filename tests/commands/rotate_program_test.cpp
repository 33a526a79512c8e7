// Rotate through the whole program: a turn by a multiple of 90 degrees of a
// selection full of detail moves every pixel exactly, so a whole turn and
// two half turns give back the picture that was saved before them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/program.h"
#include "tests/support/screen.h"

namespace {

// Spray and pencil strokes in two colours: no two neighbours alike for long.
const char Detail[] =
    "click 48 218\nwait 3\ndown 250 200\nmove 260 210\nwait 300\nmove 330 260\nwait 300\nup\n"
    "wait 3\nclick 140 542\nwait 5\nclick 48 114\nwait 3\ndrag 130 110 410 290 30\nwait 3\n"
    "drag 410 110 130 290 30\nwait 3\nkey ctrl+a\ntext before\nkey enter\nwait 5\n";
// The clip tool: 301 x 201 pixels, an even difference; then Rotate by N.
std::string Turn(const std::string& degrees) {
  return "click 48 62\nwait 3\ndrag 120 100 420 300 12\nwait 3\n"
         "click 250 35\nwait 5\nclick 250 74\nwait 5\ntext " +
         degrees + "\nkey enter\nwait 5\n";
}

TEST(RotateProgram, WholeAndHalfTurnsGiveBackThePicture) {
  for (const std::string& turns : {Turn("360"), Turn("180") + Turn("180"), Turn("720")}) {
    SCOPED_TRACE(turns);
    const std::string dir = FreshRunDir();
    ProgramRun run = RunProgram(
        dir, std::string(Detail) + turns + "key ctrl+a\ntext after\n" + "key enter\nwait 5\n");
    EXPECT_EQ(run.status, 3) << run.output;
    const kit::PcxImage before = ReadPcx(dir + "/Pics/before.pcx");
    const kit::PcxImage after = ReadPcx(dir + "/Pics/after.pcx");
    long differ = 0;
    for (size_t i = 0; i < before.pixels.size(); ++i) differ += before.pixels[i] != after.pixels[i];
    EXPECT_EQ(differ, 0);
    EXPECT_GT(std::set<uint8_t>(before.pixels.begin(), before.pixels.end()).size(), 2u)
        << "the picture has detail";
  }
}

}  // namespace
