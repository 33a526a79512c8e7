// The pictures of the run directory: each one the program names is there,
// of the size its place needs, all with the one palette whose fixed entries
// the program draws with, and in the looks their places expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "shell/geometry.h"
#include "tests/support/program.h"
#include "toolbar/colours.h"

namespace {

std::string InRun(const std::string& name) { return std::string(PCXPAINT_RUN_DIR) + "/" + name; }

struct Picture {
  std::string name;
  int width, height;
};

// Every picture the program reads, by the name it uses, and its size.
std::vector<Picture> AllPictures() {
  std::vector<Picture> all = {{"fscr8x6.pcx", 800, 600},        {"Icons/fscr8x6.pcx", 800, 600},
                              {"Icons/ExitIco.pcx", 26, 26},    {"Icons/ExitDIco.pcx", 26, 26},
                              {"Icons/ExitTIco.pcx", 26, 26},   {"Icons/Dlg.pcx", 348, 187},
                              {"Icons/DlgOkCan.pcx", 348, 187}, {"Icons/About.pcx", 420, 355}};
  for (const char* b : {"ok", "can"})
    for (const char* look : {"nrm", "clk", "hlt"})
      all.push_back({std::string("Icons/") + b + look + ".pcx", 76, 24});
  for (int n = 1; n <= 14; ++n)
    for (const char* look : {"n", "c", "r"})
      all.push_back({"Icons/" + std::to_string(n) + look + ".pcx", 26, 26});
  return all;
}

struct Rgb {
  int r, g, b;
};
Rgb Entry(const kit::PcxImage& image, int i) {
  return {image.palette[3 * i], image.palette[3 * i + 1], image.palette[3 * i + 2]};
}
int Brightness(Rgb c) { return c.r * 30 + c.g * 59 + c.b * 11; }

}  // namespace

TEST(Pictures, EachOneTheProgramNamesHasTheSizeOfItsPlace) {
  for (const Picture& p : AllPictures()) {
    kit::PcxImage image = ReadPcx(InRun(p.name));
    EXPECT_EQ(image.width, p.width) << p.name;
    EXPECT_EQ(image.height, p.height) << p.name;
  }
}

TEST(Pictures, AllCarryTheBackgroundsPalette) {
  kit::PcxImage background = ReadPcx(InRun("Icons/fscr8x6.pcx"));
  for (const Picture& p : AllPictures()) {
    kit::PcxImage image = ReadPcx(InRun(p.name));
    EXPECT_EQ(std::memcmp(image.palette, background.palette, 768), 0) << p.name;
  }
}

TEST(Palette, TheColoursTheProgramDrawsWithAreFixed) {
  kit::PcxImage bg = ReadPcx(InRun("Icons/fscr8x6.pcx"));
  Rgb black = Entry(bg, ColorBlack), white = Entry(bg, ColorWhite);
  Rgb grey = Entry(bg, ColorGray), blue = Entry(bg, ColorBlue);
  EXPECT_TRUE(black.r == 0 && black.g == 0 && black.b == 0);
  EXPECT_TRUE(white.r == 255 && white.g == 255 && white.b == 255);
  EXPECT_TRUE(grey.r == grey.g && grey.g == grey.b && grey.r >= 160 && grey.r <= 224) << grey.r;
  EXPECT_TRUE(blue.b >= 112 && blue.r <= 32 && blue.g <= 32)
      << blue.r << " " << blue.g << " " << blue.b;
}

// The swatches read as a paint program's two rows: dark tones over light.
TEST(Palette, SwatchesShowTwoRowsOfDarkOverLight) {
  kit::PcxImage bg = ReadPcx(InRun("Icons/fscr8x6.pcx"));
  for (int column = 0; column < 14; ++column) {
    Rgb upper = Entry(bg, ColorDraw[2 * column]), lower = Entry(bg, ColorDraw[2 * column + 1]);
    EXPECT_LT(Brightness(upper), Brightness(lower)) << "column " << column;
  }
  Rgb grey_upper = Entry(bg, ColorDraw[2]), grey_lower = Entry(bg, ColorDraw[3]);
  EXPECT_TRUE(grey_upper.r == grey_upper.g && grey_upper.g == grey_upper.b);
  EXPECT_TRUE(grey_lower.r == grey_lower.g && grey_lower.g == grey_lower.b);
  std::vector<int> seen;
  for (int i = 0; i < 28; ++i) {
    Rgb c = Entry(bg, ColorDraw[i]);
    seen.push_back(c.r << 16 | c.g << 8 | c.b);
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::unique(seen.begin(), seen.end()) - seen.begin(), 27);  // index 68 stands twice
}

// Columns 2 to 7 are the primaries and their mixtures, in the classic order:
// red, yellow, green, cyan, blue, magenta; the channels a hue has stand out.
TEST(Palette, SwatchColumnsTwoToSevenHaveTheirHues) {
  kit::PcxImage bg = ReadPcx(InRun("Icons/fscr8x6.pcx"));
  const bool hues[6][3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}};
  for (int h = 0; h < 6; ++h)
    for (int row = 0; row < 2; ++row) {
      Rgb c = Entry(bg, ColorDraw[2 * (h + 2) + row]);
      int channel[3] = {c.r, c.g, c.b};
      int least_on = 255, most_off = 0;
      for (int k = 0; k < 3; ++k)
        if (hues[h][k])
          least_on = std::min(least_on, channel[k]);
        else
          most_off = std::max(most_off, channel[k]);
      EXPECT_GE(least_on - most_off, 96) << "column " << h + 2 << " row " << row;
    }
}

// Normal looks stand out (light upper left edge, black lower right one),
// depressed looks sink in, and the three looks of a button differ.
TEST(Pictures, ButtonLooksAreRaisedPressedAndHighlighted) {
  struct Button {
    std::string normal, depressed, highlighted;
  };
  std::vector<Button> buttons = {{"Icons/ExitIco.pcx", "Icons/ExitDIco.pcx", "Icons/ExitTIco.pcx"},
                                 {"Icons/oknrm.pcx", "Icons/okclk.pcx", "Icons/okhlt.pcx"},
                                 {"Icons/cannrm.pcx", "Icons/canclk.pcx", "Icons/canhlt.pcx"}};
  for (int n = 1; n <= 14; ++n) {
    std::string s = "Icons/" + std::to_string(n);
    buttons.push_back({s + "n.pcx", s + "c.pcx", s + "r.pcx"});
  }
  for (const Button& b : buttons) {
    kit::PcxImage n = ReadPcx(InRun(b.normal)), c = ReadPcx(InRun(b.depressed)),
                  r = ReadPcx(InRun(b.highlighted));
    int right = n.width - 1, bottom = n.height - 1;
    EXPECT_EQ(PixelAt(n, 0, 0), ColorWhite) << b.normal;
    EXPECT_EQ(PixelAt(n, right, bottom), ColorBlack) << b.normal;
    EXPECT_EQ(PixelAt(c, 0, 0), ColorBlack) << b.depressed;
    EXPECT_NE(PixelAt(c, right, bottom), ColorBlack) << b.depressed;
    EXPECT_NE(n.pixels, c.pixels) << b.normal;
    EXPECT_NE(n.pixels, r.pixels) << b.normal;
    EXPECT_NE(c.pixels, r.pixels) << b.depressed;
  }
}

TEST(Pictures, FourteenDifferentTools) {
  for (int i = 1; i <= 14; ++i)
    for (int j = i + 1; j <= 14; ++j)
      EXPECT_NE(ReadPcx(InRun("Icons/" + std::to_string(i) + "n.pcx")).pixels,
                ReadPcx(InRun("Icons/" + std::to_string(j) + "n.pcx")).pixels)
          << i << " and " << j;
}

// The background's top band carries the exit button's normal look where the
// button lies (rows 0..24 of x 773..798), on the blue title bar.
TEST(Pictures, TheTopBandHoldsTheExitButton) {
  kit::PcxImage bg = ReadPcx(InRun("Icons/fscr8x6.pcx"));
  kit::PcxImage exit = ReadPcx(InRun("Icons/ExitIco.pcx"));
  for (int y = 0; y <= 24; ++y)
    for (int x = 0; x < 26; ++x)
      ASSERT_EQ(PixelAt(bg, 773 + x, y), PixelAt(exit, x, y)) << x << "," << y;
  EXPECT_EQ(PixelAt(bg, 400, 2), ColorBlue);
  EXPECT_EQ(PixelAt(bg, ScreenRight, 12), ColorBlue);
}

// Offsets in the boxes: the text box and the question box lie at (227, 207).
TEST(Pictures, TheBoxesHaveTheirTitleBarAndTextField) {
  for (const char* name : {"Icons/Dlg.pcx", "Icons/DlgOkCan.pcx"}) {
    kit::PcxImage box = ReadPcx(InRun(name));
    // The title's place and the exit button's lie on the blue bar.
    for (int x : {267 - 227, 400 - 227, 547 - 227, 572 - 227})
      for (int y : {214 - 207, 230 - 207, 211 - 207, 236 - 207})
        EXPECT_EQ(PixelAt(box, x, y), ColorBlue) << name;
    // OK and Cancel sit on plain grey.
    for (int x : {404, 479, 485, 560})
      for (int y : {350, 373}) EXPECT_EQ(PixelAt(box, x - 227, y - 207), ColorGray) << name;
  }
  kit::PcxImage dlg = ReadPcx(InRun("Icons/Dlg.pcx"));
  for (int y = 297; y <= 315; ++y)
    for (int x = 287; x <= 557; ++x)
      ASSERT_EQ(PixelAt(dlg, x - 227, y - 207), ColorWhite) << x << "," << y;
  // A sunken edge: dark above and left of the field, light below and right.
  EXPECT_EQ(PixelAt(dlg, 286 - 227, 300 - 207), ColorBlack);
  EXPECT_EQ(PixelAt(dlg, 300 - 227, 296 - 207), ColorBlack);
  EXPECT_EQ(PixelAt(dlg, 559 - 227, 300 - 207), ColorWhite);
  EXPECT_EQ(PixelAt(dlg, 300 - 227, 317 - 207), ColorWhite);
}

// The About box leaves the places of its OK button (offset 332, 317) and its
// exit button (offset 391, 3) plain, the exit button's on the title bar.
TEST(Pictures, TheAboutBoxLeavesItsButtonsPlacesClear) {
  kit::PcxImage about = ReadPcx(InRun("Icons/About.pcx"));
  for (int y = 317; y <= 340; ++y)
    for (int x = 332; x <= 407; ++x) ASSERT_EQ(PixelAt(about, x, y), ColorGray) << x << "," << y;
  for (int y = 3; y <= 28; ++y)
    for (int x = 391; x <= 416; ++x) ASSERT_EQ(PixelAt(about, x, y), ColorBlue) << x << "," << y;
}
