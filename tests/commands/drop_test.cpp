// A picture dropped on the window: opened as Open would, from any folder,
// keeping its name only as a picture of Pics\ the name box could have typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/dropname.h"
#include "commands/menufun.h"
#include "dialogs/dialog.h"
#include "kit/console.h"
#include "kit/headless.h"
#include "kit/nearest.h"
#include "kit/pcx.h"
#include "kit/png.h"
#include "shell/statbar.h"
#include "tests/support/picture.h"
#include "tests/support/textfile.h"

using namespace picture;
namespace fs = std::filesystem;

namespace {

// One case: the path as dropped, and the name expected back. A null name also means the call must
// return false.
struct Named {
  std::string path;
  const char* name;  // null: the picture keeps no name
};

// Only folders are made here, no pictures, so the answer has to come from the path alone. The
// cases sit on the limits: eight characters before the extension keep the name, nine lose it, and
// a Pics folder below another folder does not count.
TEST(DropName, OnlyPicturesOfPicsThatTheNameBoxTakesKeepTheirName) {
  fs::create_directories("Pics/sub");
  fs::create_directories("elsewhere/Pics");
  const std::string here = fs::current_path().string();
  const Named cases[] = {
      {"Pics/cat.pcx", "Pics\\cat.pcx"},
      {here + "/Pics/cat.pcx", "Pics\\cat.pcx"},
      {here + "/Pics/../Pics/my-cat_2.pcx", "Pics\\my-cat_2.pcx"},
      {here + "/Pics/12345678.pcx", "Pics\\12345678.pcx"},
      {here + "/Pics/123456789.pcx", nullptr},
      {here + "/Pics/my cat.pcx", nullptr},
      {here + "/Pics/cat.PCX", nullptr},
      {here + "/Pics/cat.pcx.pcx", nullptr},
      {here + "/Pics/.pcx", nullptr},
      {here + "/Pics/sub/cat.pcx", nullptr},
      {here + "/elsewhere/Pics/cat.pcx", nullptr},
      {here + "/cat.pcx", nullptr},
      {"/no/such/folder/cat.pcx", nullptr},
  };
  for (const Named& c : cases) {
    // The filler makes a call that returns true without writing a name fail the comparison below.
    char name[128] = "unchanged";
    const bool kept = PictureInPics(c.path.c_str(), name, sizeof name);
    EXPECT_EQ(kept, c.name != nullptr) << c.path;
    if (c.name != nullptr) {
      EXPECT_STREQ(name, c.name) << c.path;
    }
  }
}

class DropTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { DialogBox.Init(); }
  // Each test starts from a saved picture named Pics\old.pcx, with the pattern on screen and the
  // block picture only on disk.
  void SetUp() override {
    Reset();
    fs::remove_all("Pics");
    fs::create_directory("Pics");
    fs::create_directories("elsewhere");
    SetFileName("Pics\\old.pcx");
    MarkSaved();
    PaintPattern();
    // A picture of a white area with a black block, in two folders.
    fg_setcolor(255);
    fg_rect(AreaLeft, AreaRight, AreaTop, AreaBottom);
    fg_setcolor(0);
    // The block lies off centre, so a picture opened shifted or mirrored would not match.
    fg_rect(AreaLeft + 10, AreaLeft + 60, AreaTop + 10, AreaTop + 40);
    picture_ = Screen();
    // The pointer is hidden first, or it could be written into the file.
    fg_mousevis(0);
    fg_makepcx(AreaLeft, AreaRight, AreaTop, AreaBottom, "Pics\\dropped.pcx");
    fs::copy_file("Pics/dropped.pcx", "elsewhere/far away.pcx");
    // Painting over the block picture means that it can only come back by being read from a file.
    PaintPattern();
    before_ = Screen();
  }
  void TearDown() override { kit::script_clear(); }

  // The file dropped, the program's poll that takes it, and the command.
  static void Drop(const std::string& path, const std::string& then = "") {
    kit::script("drop " + path + "\n" + then);
    int x, y, b;
    // The position is thrown away; the call is made because it reads the script up to the drop.
    // Lines in then stay queued for the boxes the command opens.
    fg_mousepos(&x, &y, &b);
    FOpenDropped();
  }

  // Compares the drawing area alone, edges included, since a message in the status line may
  // rightly change the rest of the screen.
  bool AreaIs(const std::vector<unsigned char>& expected) {
    for (int y = AreaTop; y <= AreaBottom; ++y)
      for (int x = AreaLeft; x <= AreaRight; ++x)
        if (Pixel(x, y) != At(expected, x, y)) return false;
    return true;
  }

  // The status line's field as it stands.
  static std::vector<unsigned char> StatusField() {
    std::vector<unsigned char> shown;
    for (int y = StatusFieldTop; y <= StatusFieldBottom; ++y)
      for (int x = 0; x <= 558; ++x) shown.push_back(static_cast<unsigned char>(Pixel(x, y)));
    return shown;
  }

  std::vector<unsigned char> picture_, before_;
};

// A PNG of w x h pixels in colours of their own: each pixel's red, green and
// blue from its place.
kit::RgbPicture Gradient(int w, int h) {
  kit::RgbPicture p;
  p.width = w, p.height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int v : {x * 255 / std::max(w - 1, 1), y * 255 / std::max(h - 1, 1), (x ^ y) & 255})
        p.rgb.push_back(uint8_t(v));
  return p;
}

void WritePng(const std::string& path, const kit::RgbPicture& picture) {
  const std::vector<uint8_t> bytes = kit::png_encode(picture);
  WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

TEST_F(DropTest, PngFilesOpenMappedWithoutANameSayingWhatWasDone) {
  struct Case {
    int w, h;
    const char* told;  // after the path on the status line
  };
  const Case cases[] = {
      {13, 7, " 13 x 7 at the corner, colours mapped to the palette"},
      {AreaWidth, AreaHeight, " colours mapped to the palette"},
      {1000, 700, " cut to 726 x 474, colours mapped to the palette"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    SetFileName("Pics\\old.pcx");
    const kit::RgbPicture picture = Gradient(c.w, c.h);
    // In Pics/ under a name the box could type but for its kind: no name kept.
    WritePng("Pics/shot.png", picture);
    const std::string path = (fs::current_path() / "Pics/shot.png").string();
    Drop(path);
    EXPECT_STREQ(MFileName, "");
    EXPECT_EQ(Saved, 1);
    bool right = true;
    for (int y = AreaTop; y <= AreaBottom && right; ++y)
      for (int x = AreaLeft; x <= AreaRight && right; ++x) {
        const int px = x - AreaLeft, py = y - AreaTop;
        int want = 255;  // white around a smaller picture
        if (px < c.w && py < c.h) {
          const uint8_t* rgb = &picture.rgb[(size_t(py) * c.w + px) * 3];
          want = kit::nearest_color(kit::palette(), rgb[0], rgb[1], rgb[2]);
        }
        right = Pixel(x, y) == want;
        EXPECT_TRUE(right) << "at " << px << "," << py;
      }
    const std::vector<unsigned char> shown = StatusField();
    StatBar.PostNamed("", path, c.told);
    EXPECT_TRUE(shown == StatusField()) << "the status line says what was done";
  }
}

TEST_F(DropTest, AJpegOpensMappedWithoutAName) {
  const std::string path = PCXPAINT_SOURCE_DIR "/tests/kit/fixtures/pictures/baseline.jpg";
  Drop(path);
  EXPECT_STREQ(MFileName, "");
  // Its four blocks of 16 x 16: black, white, a red and a blue, each in
  // the palette's nearest colour to what the file holds.
  EXPECT_EQ(Pixel(AreaLeft + 8, AreaTop + 8), 0);
  const unsigned char* white = kit::palette() + 3 * Pixel(AreaLeft + 24, AreaTop + 8);
  EXPECT_GE(std::min({white[0], white[1], white[2]}), 240);
  EXPECT_EQ(Pixel(AreaLeft + 100, AreaTop + 100), 255) << "white around it";
  const std::vector<unsigned char> shown = StatusField();
  StatBar.PostNamed("", path, " 64 x 16 at the corner, colours mapped to the palette");
  EXPECT_TRUE(shown == StatusField());
}

TEST_F(DropTest, ABrokenPngChangesNothingAndSaysWhy) {
  std::vector<uint8_t> bytes = kit::png_encode(Gradient(50, 40));
  bytes.resize(bytes.size() / 2);
  WriteFile("elsewhere/cut.png", std::string(bytes.begin(), bytes.end()));
  const std::string path = (fs::current_path() / "elsewhere/cut.png").string();
  Drop(path);
  EXPECT_TRUE(AreaIs(before_));
  EXPECT_STREQ(MFileName, "Pics\\old.pcx");
  const std::vector<unsigned char> shown = StatusField();
  StatBar.PostMessage("");
  EXPECT_FALSE(shown == StatusField()) << "a reason is shown";
  kit::RgbPicture ignored;
  std::string reason;
  kit::png_decode(bytes.data(), bytes.size(), ignored, &reason);
  StatBar.PostNamed("Could not open ", path, ": " + reason);
  EXPECT_TRUE(shown == StatusField()) << "the status line gives libpng's reason";
}

TEST_F(DropTest, APictureFromAnotherFolderOpensAndTheNextSaveAsksForAName) {
  Drop((fs::current_path() / "elsewhere/far away.pcx").string());
  EXPECT_TRUE(AreaIs(picture_));
  EXPECT_STREQ(MFileName, "");
  // Queued only after the open, so the key can be read by nothing but the box that Save shows.
  kit::script("key esc\n");
  FSave();
  EXPECT_FALSE(kbhit()) << "Save asked for a name";
  EXPECT_EQ(Saved, 1) << "opened as Open leaves it";
}

// A backslash is part of a file's name here, not a folder's end: the
// dropped path is used as the system gives it, never turned into another
// file's (elsewhere/a\b.pcx is not elsewhere/a/b.pcx).
TEST_F(DropTest, ABackslashInADroppedPathNamesThatFile) {
  fs::create_directories("elsewhere/a");
  fs::copy_file("elsewhere/far away.pcx", "elsewhere/a\\b.pcx");
  fg_mousevis(0);
  fg_makepcx(AreaLeft, AreaRight, AreaTop, AreaBottom, "elsewhere\\a\\c.pcx");  // the pattern
  fs::copy_file("elsewhere/a/c.pcx", "elsewhere/a/b.pcx");
  Drop("elsewhere/a\\b.pcx");
  EXPECT_TRUE(AreaIs(picture_)) << "another file was opened";
  PaintPattern();
  fs::remove("elsewhere/a\\b.pcx");
  Drop("elsewhere/a\\b.pcx");
  EXPECT_TRUE(AreaIs(before_)) << "a missing file was found under another name";
}

TEST_F(DropTest, APictureOfPicsKeepsItsName) {
  Drop((fs::current_path() / "Pics/dropped.pcx").string());
  EXPECT_TRUE(AreaIs(picture_));
  EXPECT_STREQ(MFileName, "Pics\\dropped.pcx");
}

TEST_F(DropTest, AnUnsavedPictureIsOfferedASaveFirst) {
  MarkChanged();
  // One key is enough: the picture already has a name, so no name box follows the question.
  Drop("elsewhere/far away.pcx", "key enter\n");  // yes: saved under its name
  EXPECT_FALSE(kbhit()) << "the save question read the key";
  EXPECT_TRUE(AreaIs(picture_));
  // SetUp emptied Pics, so this file exists only if the save wrote it: 726 x 474 pixels.
  std::vector<unsigned char> saved = ReadPcx("Pics/old.pcx").pixels;
  EXPECT_EQ(saved.size(), size_t(AreaWidth) * AreaHeight) << "the old picture was saved first";
}

TEST_F(DropTest, ASaveThatDidNotHappenStopsTheOpen) {
  SetFileName("");
  MarkChanged();
  // The wait keeps Esc from reaching the question before the name box has replaced it.
  Drop("elsewhere/far away.pcx", "key enter\nwait 5\nkey esc\n");  // yes, then no name
  EXPECT_FALSE(kbhit());
  EXPECT_TRUE(AreaIs(before_));
  EXPECT_EQ(Saved, 0);
}

TEST_F(DropTest, AFileThatIsNoPictureChangesNothingAndSaysSo) {
  WriteFile("elsewhere/notes.pcx", "only text, no picture");
  const std::string path = (fs::current_path() / "elsewhere/notes.pcx").string();
  Drop(path);
  EXPECT_TRUE(AreaIs(before_));
  EXPECT_STREQ(MFileName, "Pics\\old.pcx");
  const std::vector<unsigned char> shown = StatusField();
  StatBar.PostNamed("Could not open ", path, ": not a PCX file");  // the path, cut to the field
  EXPECT_TRUE(shown == StatusField()) << "the status line names the file";
}

TEST_F(DropTest, NothingDroppedDoesNothing) {
  FOpenDropped();
  EXPECT_TRUE(AreaIs(before_));
  EXPECT_STREQ(MFileName, "Pics\\old.pcx");
}

}  // namespace
