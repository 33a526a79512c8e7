// fg_makepcx and fg_showpcx: the rectangle and the palette written, the
// pointer in the picture while shown, flags 2 and 3 and the file's corner,
// clipping, files that cannot be read, DOS-style names.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/files.h"
#include "kit/headless.h"
#include "kit/pcx.h"
#include "kit/pictures.h"
#include "shell/geometry.h"
#include "shell/graphics.h"
#include "tests/kit/pcx_testutil.h"
#include "tests/support/program.h"

namespace fs = std::filesystem;

namespace {

// A palette of a test picture's own: entry i = (255 - i, i, 77).
const uint8_t* OwnPalette() {
  // One static buffer serves every call, so the pointer stays valid after the return and a later
  // call refills it with the same values. Red falls as green rises, so no two entries are alike:
  // entry 1 is (254, 1, 77), entry 200 is (55, 200, 77).
  static uint8_t palette[768];
  for (int i = 0; i < 256; ++i) {
    palette[3 * i] = static_cast<uint8_t>(255 - i);
    palette[3 * i + 1] = static_cast<uint8_t>(i);
    palette[3 * i + 2] = 77;
  }
  return palette;
}

// A test picture: w x h, pixel (x, y) = (x + 2 y) % 200 + 1, in the screen's
// palette or, with own, in OwnPalette; its corner stored at (cx, cy).
std::string WritePicture(const std::string& name, int w, int h, int cx = 0, int cy = 0,
                         bool own = false) {
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h);
  // The values run from 1 to 200 and are never 0, so a drawn pixel can be told from the 0 of an
  // erased screen. Pixel (29, 19) of a 30 x 20 picture is (29 + 38) % 200 + 1 = 68.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>((x + 2 * y) % 200 + 1);
  const uint8_t* palette = own ? OwnPalette() : kit::palette();
  // A bare name such as pic.pcx has an empty parent path, which names no folder to create; the
  // current one stands in for it.
  fs::create_directories(fs::path(dos_path(name.c_str())).parent_path().empty()
                             ? fs::path(".")
                             : fs::path(dos_path(name.c_str())).parent_path());
  // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning a
  // string cannot do.
  EXPECT_TRUE(kit::write_file_atomic(dos_path(name.c_str()),
                                     kit::pcx_encode(w, h, pixels.data(), w, palette, cx, cy)));
  return dos_path(name.c_str());
}

// Screen, palette and pointer are global to the process, so each test here starts with this call
// and none depends on what another left behind.
void Reset() {
  fg_setmode(26);  // a fresh screen and the default palette
  fg_mousevis(0);
}

// A copy, not the live pointer: a palette saved before a call can still be compared after the call
// has changed the real one.
std::vector<unsigned char> Palette() { return {kit::palette(), kit::palette() + 768}; }

TEST(PcxFile, MakepcxWritesTheRectangleAndThePalette) {
  Reset();
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      // Neighbours differ by 3 across and by 1 down, so a rectangle taken one pixel off in either
      // direction fails the comparison below.
      fg_setcolor((x * 3 + y) % 256);
      fg_point(x, y);
    }
  // The bounds go left, right, top, bottom and are inclusive: 10 to 29 is 20 columns, 5 to 14 is
  // 10 rows.
  ASSERT_EQ(fg_makepcx(10, 29, 5, 14, "part.pcx"), 0);
  kit::PcxImage image = ReadPcx("part.pcx");
  EXPECT_EQ(image.width, 20);
  EXPECT_EQ(image.height, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) EXPECT_EQ(PixelAt(image, x, y), fg_getpixel(10 + x, 5 + y));
  EXPECT_EQ(std::memcmp(image.palette, kit::palette(), 768), 0);
  // Cut to the screen.
  ASSERT_EQ(fg_makepcx(790, 900, 595, 700, "edge.pcx"), 0);
  image = ReadPcx("edge.pcx");
  // Of columns 790 to 900 only 790 to 799 are on the screen, and of rows 595 to 700 only 595 to
  // 599.
  EXPECT_EQ(image.width, 10);
  EXPECT_EQ(image.height, 5);
  EXPECT_EQ(PixelAt(image, 9, 4), fg_getpixel(ScreenRight, ScreenBottom));
}

TEST(PcxFile, WholeScreenWithAShownPointerContainsIt) {
  Reset();
  // With the whole screen in one colour, any pixel of the file that is not 100 must come from the
  // pointer.
  fg_setcolor(100);
  fg_rect(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  fg_mousemov(300, 200);
  fg_mousevis(1);
  ASSERT_EQ(fg_makepcx(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom, "Pics\\Snap.pcx"), 0);
  kit::PcxImage with = ReadPcx("Pics/Snap.pcx");
  // The arrow's tip is outline (black), inside it white.
  EXPECT_EQ(PixelAt(with, 300, 200), 0);
  // White is checked by its colour in the file's palette, so the test does not depend on which
  // index the pointer uses for it.
  const uint8_t* white = &with.palette[3 * PixelAt(with, 301, 205)];
  EXPECT_EQ(white[0], 255);
  EXPECT_EQ(white[1], 255);
  EXPECT_EQ(white[2], 255);
  int differing = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) differing += PixelAt(with, x, y) != 100;
  EXPECT_GT(differing, 50);
  EXPECT_LT(differing, 11 * 18);
  // The screen itself never holds the pointer.
  EXPECT_EQ(fg_getpixel(300, 200), 100);
  EXPECT_EQ(kit::screen()[200 * 800 + 300], 100);
  // Hidden: not in the picture.
  fg_mousevis(0);
  ASSERT_EQ(fg_makepcx(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom, "Pics\\Snap.pcx"), 0);
  kit::PcxImage without = ReadPcx("Pics/Snap.pcx");
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) ASSERT_EQ(PixelAt(without, x, y), 100);
  // A region that misses the pointer has none of it; one that cuts it has
  // its part.
  fg_mousevis(1);
  ASSERT_EQ(fg_makepcx(302, 320, 204, 230, "part.pcx"), 0);
  kit::PcxImage part = ReadPcx("part.pcx");
  // Pixel (0, 0) of this file is screen pixel (302, 204), two right of the arrow's tip and four
  // below it.
  EXPECT_NE(PixelAt(part, 0, 0), 100);
  ASSERT_EQ(fg_makepcx(400, 420, 204, 230, "far.pcx"), 0);
  kit::PcxImage far = ReadPcx("far.pcx");
  for (uint8_t p : far.pixels) EXPECT_EQ(p, 100);
}

TEST(PcxFile, SnapOfTheScriptLeavesThePointerOut) {
  Reset();
  fg_setcolor(100);
  fg_rect(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  // The pointer is shown on purpose: fg_makepcx would put it in the picture, while the script's
  // snap must not.
  fg_mousevis(1);
  kit::script_clear();
  kit::script("move 300 200\nsnap snapped.pcx\n");
  int x, y, b;
  fg_mousepos(&x, &y, &b);
  kit::PcxImage image = ReadPcx("snapped.pcx");
  EXPECT_EQ(image.width, 800);
  for (uint8_t p : image.pixels) ASSERT_EQ(p, 100);
  fg_mousevis(0);
}

TEST(PcxFile, Flags3DrawsAtThePositionAndKeepsThePalette) {
  Reset();
  auto before = Palette();
  // The stored corner (5, 7) is kept away from the position (100, 50), so drawing at the wrong one
  // of the two shows.
  WritePicture("pic.pcx", 30, 20, 5, 7);
  fg_move(100, 50);
  ASSERT_EQ(fg_showpcx("pic.pcx", 3), 0);
  EXPECT_EQ(Palette(), before);
  EXPECT_FALSE(last_shown_picture().mapped) << "a picture in our palette keeps its indices";
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(fg_getpixel(100 + x, 50 + y), (x + 2 * y) % 200 + 1);
  // The picture covers columns 100 to 129 and rows 50 to 69; these three are the first pixels
  // beyond its left, right and bottom edges.
  EXPECT_EQ(fg_getpixel(99, 50), 0);
  EXPECT_EQ(fg_getpixel(130, 50), 0);
  EXPECT_EQ(fg_getpixel(100, 70), 0);
}

// A picture in another palette is shown in the nearest colours of ours.
TEST(PcxFile, Flags3MapsAnotherPaletteToTheNearestColours) {
  Reset();
  auto before = Palette();
  WritePicture("pic.pcx", 30, 20, 5, 7, true);
  fg_move(100, 50);
  ASSERT_EQ(fg_showpcx("pic.pcx", 3), 0);
  EXPECT_EQ(Palette(), before);
  const uint8_t* own = OwnPalette();
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) {
      // The file's colour is worked out again from WritePicture's formula: pixel (0, 0) has index
      // 1, which is (254, 1, 77) in OwnPalette.
      const uint8_t* c = own + 3 * ((x + 2 * y) % 200 + 1);
      ASSERT_EQ(fg_getpixel(100 + x, 50 + y), pcxtest::nearest(before.data(), c)) << x << "," << y;
    }
  EXPECT_TRUE(last_shown_picture().mapped);
}

TEST(PcxFile, Flags2DrawsAtThePositionAndTakesTheFilesPalette) {
  Reset();
  WritePicture("pic.pcx", 30, 20, 5, 7, true);
  fg_move(100, 50);
  ASSERT_EQ(fg_showpcx("pic.pcx", 2), 0);
  const unsigned char* p = kit::palette();
  for (int i = 0; i < 256; ++i) {
    ASSERT_EQ(p[3 * i], 255 - i);
    ASSERT_EQ(p[3 * i + 1], i);
    ASSERT_EQ(p[3 * i + 2], 77);
  }
  // The file's palette comes along with the picture, so its indices reach the screen unmapped and
  // the first pixel is still 1.
  EXPECT_EQ(fg_getpixel(100, 50), 1);
}

TEST(PcxFile, WithoutBit1ThePictureGoesToItsStoredCorner) {
  Reset();
  auto before = Palette();
  WritePicture("pic.pcx", 30, 20, 5, 7);
  fg_move(100, 50);
  // Bit 1 (value 2) chooses the current position over the stored corner, and bit 0 (value 1) keeps
  // the screen's palette. Flags 1 therefore draws at (5, 7) and leaves the palette alone; flags 0
  // below also draws at the corner but takes the file's palette.
  ASSERT_EQ(fg_showpcx("pic.pcx", 1), 0);
  EXPECT_EQ(fg_getpixel(5, 7), 1);
  EXPECT_EQ(fg_getpixel(4, 7), 0);
  EXPECT_EQ(fg_getpixel(100, 50), 0);
  EXPECT_EQ(Palette(), before);
  WritePicture("pic.pcx", 30, 20, 5, 7, true);
  ASSERT_EQ(fg_showpcx("pic.pcx", 0), 0);
  EXPECT_EQ(kit::palette()[0], 255);
}

TEST(PcxFile, ShowpcxIsClipped) {
  Reset();
  WritePicture("pic.pcx", 30, 20);
  fg_setclip(110, 119, 55, 60);
  fg_move(100, 50);
  ASSERT_EQ(fg_showpcx("pic.pcx", 3), 0);
  // The full clip has to be back before the draws at the screen's edges further down, which would
  // otherwise be cut to the small rectangle.
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  int drawn = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x)
      if (fg_getpixel(x, y) != 0) {
        ++drawn;
        EXPECT_TRUE(x >= 110 && x <= 119 && y >= 55 && y <= 60) << x << "," << y;
      }
  // The clip lies wholly inside the picture, and no picture pixel is 0, so counting the non-zero
  // pixels gives exactly its 10 columns by 6 rows.
  EXPECT_EQ(drawn, 10 * 6);
  // Off the screen's edges.
  fg_erase();
  fg_move(790, 590);
  ASSERT_EQ(fg_showpcx("pic.pcx", 3), 0);
  // Drawn from (790, 590), the picture's pixel (9, 9) lands on (799, 599): 9 + 18 + 1 = 28.
  EXPECT_EQ(fg_getpixel(ScreenRight, ScreenBottom), (9 + 2 * 9) % 200 + 1);
  fg_move(-10, -5);
  ASSERT_EQ(fg_showpcx("pic.pcx", 3), 0);
  // From (-10, -5) the first ten columns and five rows fall off the screen, so (0, 0) shows
  // picture pixel (10, 5), which is 21.
  EXPECT_EQ(fg_getpixel(0, 0), (10 + 2 * 5) % 200 + 1);
}

TEST(PcxFile, AFileThatCannotBeReadReturnsNonZeroAndDrawsNothing) {
  Reset();
  fg_setcolor(9);
  fg_rect(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  auto before = Palette();
  fg_move(10, 10);
  // Flags 2 would take the file's palette, so the palette check below also shows that a failed
  // read changes no colours.
  EXPECT_NE(fg_showpcx("Icons\\nosuchfile.pcx", 2), 0);
  {
    FILE* f = std::fopen("junk.pcx", "wb");
    std::fputs("this is no PCX file at all", f);
    std::fclose(f);
  }
  EXPECT_NE(fg_showpcx("junk.pcx", 2), 0);
  EXPECT_EQ(Palette(), before);
  for (int i = 0; i < 800 * 600; ++i) ASSERT_EQ(kit::screen()[i], 9);
}

TEST(PcxFile, MakeAndShowRoundTripThroughDosNames) {
  Reset();
  for (int y = AreaTop; y <= AreaBottom; ++y)
    for (int x = AreaLeft; x <= AreaRight; ++x) {
      fg_setcolor((x ^ y) & 255);
      fg_point(x, y);
    }
  // The whole screen is saved, not just the area, so the comparison also catches anything drawn
  // outside it.
  std::vector<unsigned char> before(kit::screen(), kit::screen() + 800 * 600);
  fs::create_directories("Pics");
  ASSERT_EQ(fg_makepcx(AreaLeft, AreaRight, AreaTop, AreaBottom, "Pics\\round.pcx"), 0);
  EXPECT_TRUE(fs::exists("Pics/round.pcx"));
  // Without the erase the old pixels would still be there and the comparison would pass even if
  // nothing were drawn.
  fg_erase();
  fg_move(AreaLeft, AreaTop);
  ASSERT_EQ(fg_showpcx(".\\Pics\\round.pcx", 3), 0);
  EXPECT_EQ(std::memcmp(kit::screen(), before.data(), before.size()), 0);
  // A failed write returns non-zero.
  EXPECT_NE(fg_makepcx(0, 10, 0, 10, "no/such/dir/x.pcx"), 0);
}

TEST(PcxFile, ReadsFallBackToTheDataDirectory) {
  Reset();
  fs::create_directories("data/Icons");
  {
    std::string path = WritePicture("data/Icons/only.pcx", 4, 4);
    (void)path;
  }
  // The picture was written under data only, so the name Icons\only.pcx is found through this
  // variable and not from the current folder.
  setenv("PCXPAINT_DATA", (fs::current_path() / "data").c_str(), 1);
  fg_move(0, 0);
  EXPECT_EQ(fg_showpcx("Icons\\only.pcx", 3), 0);
  EXPECT_EQ(fg_getpixel(0, 0), 1);
}

}  // namespace
