// Pictures far larger than the drawing area open through the whole program,
// whatever size their header states: only the part the area shows is kept.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/kit/pcx_testutil.h"
#include "tests/support/program.h"
#include "tests/support/screen.h"

namespace {

struct Large {
  const char* name;
  int width, height, bits;
};

// The colour of pixel (x, y) of the 8-bit pictures: blocks of 100 x 100.
int BlockColour(int x, int y) { return 1 + (x / 100 + 3 * (y / 100)) % 20; }

// One run-length line: the blocks of 100 of an 8-bit line, or bytes of
// 0xF0 (four set pixels, four clear) for a 1-bit one, in runs of at most 63.
void AppendLine(std::vector<uint8_t>& body, const Large& p, int y) {
  const int bytes = p.bits == 8 ? p.width : (p.width + 7) / 8;
  for (int x = 0; x < bytes;) {
    const int block_end = p.bits == 8 ? std::min(bytes, (x / 100 + 1) * 100) : bytes;
    const int run = std::min(63, block_end - x);
    body.push_back(uint8_t(0xC0 | run));
    body.push_back(uint8_t(p.bits == 8 ? BlockColour(x, y) : 0xF0));
    x += run;
  }
}

void WritePicture(const std::string& path, const Large& p, const uint8_t* palette) {
  pcxtest::HeaderFields h;
  h.bits = p.bits;
  h.xmax = p.width - 1;
  h.ymax = p.height - 1;
  h.bytes_per_line = p.bits == 8 ? p.width : (p.width + 7) / 8;
  h.ega_palette = {0, 0, 0, 255, 255, 255};
  std::vector<uint8_t> body;
  for (int y = 0; y < p.height; ++y) AppendLine(body, p, y);
  const std::vector<uint8_t> vga(palette, palette + 768);
  const auto file = pcxtest::make_pcx(h, body, p.bits == 8 ? vga : std::vector<uint8_t>{});
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
}

TEST(LargePictures, AnySizeAHeaderCanStateOpens) {
  const Large pictures[] = {
      {"8192 x 8193", 8192, 8193, 8},
      {"10000 x 10000", 10000, 10000, 8},
      {"65536 x 65536, one bit", 65536, 65536, 1},
  };
  for (const Large& p : pictures) {
    SCOPED_TRACE(p.name);
    const std::string dir = FreshRunDir();
    const kit::PcxImage ours = ReadPcx(dir + "/fscr8x6.pcx");
    WritePicture(dir + "/Pics/big.pcx", p, ours.palette);
    // The one-bit picture's white is the first white of our palette.
    int white = 0;
    while (white < 255 && (ours.palette[3 * white] != 255 || ours.palette[3 * white + 1] != 255 ||
                           ours.palette[3 * white + 2] != 255))
      ++white;
    ProgramRun run = RunProgram(
        dir, "key ctrl+o\ntext big\nkey enter\nwait 5\nsnap open.pcx\nkey alt+x\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const kit::PcxImage shown = ReadPcx(dir + "/open.pcx");
    for (int y : {0, 99, 100, AreaHeight - 1})
      for (int x : {0, 3, 4, 99, 100, 250, AreaWidth - 1}) {
        const int expected = p.bits == 8 ? BlockColour(x, y) : (x % 8 < 4 ? white : 0);
        EXPECT_EQ(PixelAt(shown, AreaLeft + x, AreaTop + y), expected) << x << "," << y;
      }
  }
}

}  // namespace
