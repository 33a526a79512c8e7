// The writer that codes again only the rows that changed gives the bytes of
// a whole new encode, however the rows change between files; and the files
// the screen is written to (the undo steps, the recovery copy) are those
// bytes too, whichever other rectangle was written between.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "kit/pcx.h"
#include "kit/pcx_lines.h"
#include "shell/graphics.h"

namespace {

std::vector<uint8_t> Noise(int w, int h, unsigned seed) {
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h);
  srand(seed);
  for (uint8_t& p : pixels) p = static_cast<uint8_t>(rand() % 7 == 0 ? rand() : 200 + rand() % 3);
  return pixels;
}

TEST(PcxLines, GivesTheBytesOfAWholeEncodeAfterEveryKindOfChange) {
  uint8_t palette[768];
  for (int i = 0; i < 768; ++i) palette[i] = static_cast<uint8_t>(i * 7);
  struct Case {
    int w, h;
    const char* what;
  } cases[] = {
      {726, 474, "the drawing area"}, {35, 9, "an odd width, padded"}, {1, 1, "one pixel"}};
  for (const Case& c : cases) {
    kit::PcxLines lines;
    std::vector<uint8_t> pixels = Noise(c.w, c.h, 3);
    for (int step = 0; step < 40; ++step) {
      // A dot, a row, a whole stripe, nothing at all, a new palette entry.
      const int y = rand() % c.h, x = rand() % c.w;
      switch (step % 5) {
        case 0: pixels[size_t(y) * c.w + x] ^= 0x80; break;
        case 1:
          for (int k = 0; k < c.w; ++k) pixels[size_t(y) * c.w + k] = static_cast<uint8_t>(k);
          break;
        case 2:
          for (size_t k = 0; k < pixels.size() / 3; ++k) pixels[k] = 0xC5;
          break;
        case 3: break;
        case 4: palette[step] ^= 0xFF; break;
      }
      EXPECT_EQ(lines.encode(c.w, c.h, pixels.data(), c.w, palette, 71, 46),
                kit::pcx_encode(c.w, c.h, pixels.data(), c.w, palette, 71, 46))
          << c.what << ", step " << step;
    }
  }
}

std::vector<uint8_t> FileBytes(const char* name) {
  std::ifstream f(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> ScreenEncode(int minx, int maxx, int miny, int maxy) {
  std::vector<uint8_t> area(static_cast<size_t>(maxx - minx + 1) * (maxy - miny + 1));
  fg_getrect(minx, maxx, miny, maxy, area.data());
  return kit::pcx_encode(maxx - minx + 1, maxy - miny + 1, area.data(), maxx - minx + 1,
                         kit::palette(), minx, miny);
}

TEST(PcxLines, ScreenFilesAreWholeEncodesBetweenOtherRectangles) {
  fg_setmode(26);
  fg_mousevis(0);
  for (int i = 0; i < 12; ++i) {
    fg_setcolor(i * 19);
    fg_point(71 + i * 31, 46 + i * 17);  // a pencil dot in the drawing area
    ASSERT_EQ(fg_makepcx(71, 796, 46, 519, "Undo0.pcx"), 0);
    EXPECT_EQ(FileBytes("Undo0.pcx"), ScreenEncode(71, 796, 46, 519)) << "dot " << i;
    fg_rect(300, 340, 100, 140);  // a menu's background written between
    ASSERT_EQ(fg_makepcx(300 - i, 420, 90, 200, "mnusav.pcx"), 0);
    EXPECT_EQ(FileBytes("mnusav.pcx"), ScreenEncode(300 - i, 420, 90, 200)) << "menu " << i;
  }
  std::remove("Undo0.pcx");
  std::remove("mnusav.pcx");
}

}  // namespace
