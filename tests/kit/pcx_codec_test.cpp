// The PCX codec in memory: round trips, the writer's rules checked on the
// bytes, every kind of file the reader takes, and malformed files refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "kit/pcx.h"
#include "shell/geometry.h"
#include "tests/kit/pcx_testutil.h"

using namespace pcxtest;

namespace {

int le16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }

// Walks the run-length data of a file we wrote, line by line, and checks
// what the writer promises: even lines padded with 0, runs of 1 to 63 bytes
// that end within their line, no run split needlessly, and the data ending
// exactly at the palette marker.
void expect_writer_rules(const std::vector<uint8_t>& b, int width, int height) {
  const int bpl = le16(b, 66);
  ASSERT_EQ(bpl, width + width % 2);
  ASSERT_GE(b.size(), 128u + 769u);
  const size_t data_end = b.size() - 769;
  EXPECT_EQ(b[data_end], 0x0C);
  size_t at = 128;
  for (int y = 0; y < height; ++y) {
    int x = 0, last_value = -1, last_count = 0;
    while (x < bpl) {
      ASSERT_LT(at, data_end) << "data end before line " << y;
      int count = 1, value = b[at++];
      if (value >= 0xC0) {
        count = value & 0x3F;
        value = b[at++];
        ASSERT_GE(count, 1) << "empty run in line " << y;
      }
      ASSERT_LE(x + count, bpl) << "run crosses the end of line " << y;
      if (value == last_value) {
        EXPECT_EQ(last_count, 63) << "run split in line " << y;
      }
      if (width % 2 && x + count == bpl) {
        EXPECT_EQ(value, 0) << "pad byte of line " << y;
      }
      last_value = value;
      last_count = count;
      x += count;
    }
  }
  EXPECT_EQ(at, data_end);
}

void expect_header(const std::vector<uint8_t>& b, int width, int height, int xmin, int ymin,
                   const std::vector<uint8_t>& palette) {
  EXPECT_EQ(b[0], 0x0A);
  EXPECT_EQ(b[1], 5);
  EXPECT_EQ(b[2], 1);
  EXPECT_EQ(b[3], 8);
  EXPECT_EQ(le16(b, 4), xmin);
  EXPECT_EQ(le16(b, 6), ymin);
  EXPECT_EQ(le16(b, 8), xmin + width - 1);
  EXPECT_EQ(le16(b, 10), ymin + height - 1);
  EXPECT_EQ(le16(b, 12), 72);
  EXPECT_EQ(le16(b, 14), 72);
  EXPECT_EQ(b[64], 0);
  EXPECT_EQ(b[65], 1);
  EXPECT_EQ(le16(b, 68), 1);
  EXPECT_EQ(le16(b, 70), 800);
  EXPECT_EQ(le16(b, 72), 600);
  EXPECT_TRUE(std::equal(palette.begin(), palette.begin() + 48, b.begin() + 16));
  EXPECT_TRUE(std::equal(palette.begin(), palette.end(), b.end() - 768));
}

struct RoundTripCase {
  int width, height, xmin, ymin, stride_extra;
};

class PcxRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(PcxRoundTrip, KeepsIndicesAndPaletteAndFollowsTheWriterRules) {
  const auto c = GetParam();
  const size_t stride = c.width + c.stride_extra;
  const auto pixels = test_pixels(c.width, c.height, stride);
  const auto palette = test_palette(c.width);
  const auto bytes = kit::pcx_encode(c.width, c.height, pixels.data(), stride, palette.data(),
                                     c.xmin, c.ymin);
  expect_header(bytes, c.width, c.height, c.xmin, c.ymin, palette);
  expect_writer_rules(bytes, c.width, c.height);

  kit::PcxImage image;
  std::string reason;
  ASSERT_TRUE(kit::pcx_decode(bytes.data(), bytes.size(), image, &reason)) << reason;
  EXPECT_EQ(image.width, c.width);
  EXPECT_EQ(image.height, c.height);
  EXPECT_EQ(image.xmin, c.xmin);
  EXPECT_EQ(image.ymin, c.ymin);
  EXPECT_FALSE(image.mapped);
  for (int y = 0; y < c.height; ++y)
    ASSERT_TRUE(std::equal(image.pixels.begin() + y * c.width,
                           image.pixels.begin() + (y + 1) * c.width, pixels.begin() + y * stride))
        << "row " << y;
  EXPECT_TRUE(std::equal(palette.begin(), palette.end(), image.palette));
}

std::string round_trip_name(const testing::TestParamInfo<RoundTripCase>& info) {
  return "w" + std::to_string(info.param.width) + "h" + std::to_string(info.param.height);
}

// 300 rows of a width-1 picture already hold every byte value; 65 and 130
// put line ends just past the writer's 64-byte steps.
INSTANTIATE_TEST_SUITE_P(
    Widths, PcxRoundTrip,
    testing::Values(RoundTripCase{1, 300, 0, 0, 0}, RoundTripCase{2, 300, 0, 0, 3},
                    RoundTripCase{3, 200, 5, 7, 1}, RoundTripCase{65, 40, 0, 0, 0},
                    RoundTripCase{130, 40, 0, 0, 2},
                    RoundTripCase{AreaWidth, AreaHeight, AreaLeft, AreaTop, 74},
                    RoundTripCase{799, 20, 0, 0, 0}, RoundTripCase{800, 600, 0, 0, 0}),
    round_trip_name);

// The rule written plainly: each line's runs of equal bytes, at most 63 a
// run; a single byte below 0xC0 as itself, anything else as count and value.
std::vector<uint8_t> plain_rule(const std::vector<uint8_t>& pixels, int width, int height) {
  std::vector<uint8_t> out;
  const int bpl = width + (width & 1);
  for (int y = 0; y < height; ++y) {
    std::vector<uint8_t> line(pixels.begin() + y * width, pixels.begin() + (y + 1) * width);
    line.resize(bpl, 0);
    for (int x = 0; x < bpl;) {
      int run = 1;
      while (x + run < bpl && run < 63 && line[x + run] == line[x]) ++run;
      if (run > 1 || line[x] >= 0xC0) out.push_back(uint8_t(0xC0 | run));
      out.push_back(line[x]);
      x += run;
    }
  }
  return out;
}

// Noise (every byte its own run, a quarter of them 0xC0 and above) and
// noise broken by long runs: the bytes are those of the plain rule.
TEST(PcxEncode, WritesWhatThePlainRuleWrites) {
  std::mt19937 random(99);
  for (const int width : {200, 726, 131}) {
    SCOPED_TRACE(width);
    std::vector<uint8_t> pixels(size_t(width) * 30);
    for (size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = (i / 97) % 3 == 0 ? 0xC7 : uint8_t(random());
    const auto palette = test_palette(1);
    const auto bytes = kit::pcx_encode(width, 30, pixels.data(), width, palette.data());
    ASSERT_GT(bytes.size(), 128u + 769u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 128, bytes.end() - 769),
              plain_rule(pixels, width, 30));
    kit::PcxImage image;
    ASSERT_TRUE(kit::pcx_decode(bytes.data(), bytes.size(), image, nullptr));
    EXPECT_EQ(image.pixels, pixels) << "and read back";
  }
}

TEST(PcxEncode, RefusesSizesAFileCannotHold) {
  const std::vector<uint8_t> pixels(16, 1), palette(768, 0);
  EXPECT_TRUE(kit::pcx_encode(0, 4, pixels.data(), 4, palette.data()).empty());
  EXPECT_TRUE(kit::pcx_encode(4, -1, pixels.data(), 4, palette.data()).empty());
  EXPECT_TRUE(kit::pcx_encode(4, 1, pixels.data(), 4, palette.data(), 65533).empty());
  EXPECT_FALSE(kit::pcx_encode(4, 1, pixels.data(), 4, palette.data(), 65532).empty());
}

// ------------------------------------------------------------ what we read

struct ReadCase {
  const char* name;
  std::vector<uint8_t> file;
  std::vector<uint8_t> expected;  // indices
  bool mapped;
};

const std::vector<uint8_t>& target() {
  static const auto palette = target_palette();
  return palette;
}

// Index of a target colour: the hand-made files use target colours, so
// their pixels must land exactly there.
uint8_t t(uint8_t r, uint8_t g, uint8_t b) {
  const uint8_t rgb[3] = {r, g, b};
  return nearest(target().data(), rgb);
}

HeaderFields header(int version, int encoding, int bits, int planes, int width, int height, int bpl,
                    std::vector<uint8_t> ega = {}) {
  HeaderFields h;
  h.version = version;
  h.encoding = encoding;
  h.bits = bits;
  h.planes = planes;
  h.xmax = width - 1;
  h.ymax = height - 1;
  h.bytes_per_line = bpl;
  h.ega_palette = std::move(ega);
  return h;
}

// A header palette: black, red, green, blue, white, then black.
const std::vector<uint8_t> kEga = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};

std::vector<ReadCase> read_cases() {
  const auto grey = test_palette(9);
  return {
      // Odd bytes per line and a line longer than the width: padding skipped.
      {"odd_bpl",
       make_pcx(header(5, 1, 8, 1, 2, 2, 3), {1, 2, 9, 3, 4, 9}, grey),
       {1, 2, 3, 4},
       false},
      {"padded_bpl",
       make_pcx(header(5, 1, 8, 1, 1, 2, 4), {0xC4, 7, 8, 0xC3, 0}, grey),
       {7, 8},
       false},
      // One run across both lines, and one across a line end.
      {"run_across_lines",
       make_pcx(header(5, 1, 8, 1, 3, 2, 3), {0xC6, 0xC1}, grey),
       {0xC1, 0xC1, 0xC1, 0xC1, 0xC1, 0xC1},
       false},
      {"run_across_line_end",
       make_pcx(header(5, 1, 8, 1, 2, 2, 2), {5, 0xC2, 6, 7}, grey),
       {5, 6, 6, 7},
       false},
      {"raw_encoding", make_pcx(header(5, 0, 8, 1, 2, 1, 2), {0xC5, 3}, grey), {0xC5, 3}, false},
      {"version_0", make_pcx(header(0, 1, 8, 1, 1, 1, 1), {4}, grey), {4}, false},
      {"no_vga_palette", make_pcx(header(5, 1, 8, 1, 2, 1, 2), {0xC1, 200, 10}), {200, 10}, false},
      // Without a palette of their own, the pixel data may run into the
      // last 769 bytes, one of them 0x0C where a palette's marker would be.
      {"marker_among_pixels",
       make_pcx(header(5, 0, 8, 1, 770, 1, 770), std::vector<uint8_t>(770, 0x0C)),
       std::vector<uint8_t>(770, 0x0C), false},
      {"data_runs_into_palette",
       make_pcx(header(5, 1, 8, 1, 4, 2, 4), {0xC5, 1, 0x0C}, std::vector<uint8_t>(768, 2)),
       {1, 1, 1, 1, 1, 12, 12, 2},
       false},
      // The small kinds, mapped through the header palette to the target:
      // one bit shows the header's two colours, or black and white where
      // they are the same.
      {"1bit_header_colours",
       make_pcx(header(5, 1, 1, 1, 3, 1, 2, kEga), {0xA0, 0}),
       {t(255, 0, 0), t(0, 0, 0), t(255, 0, 0)},
       true},
      {"1bit_black_white",
       make_pcx(header(5, 1, 1, 1, 3, 1, 2), {0xA0, 0}),
       {t(255, 255, 255), t(0, 0, 0), t(255, 255, 255)},
       true},
      {"2bit_packed",
       make_pcx(header(5, 1, 2, 1, 5, 1, 2, kEga), {0x1B, 0x40}),
       {t(0, 0, 0), t(255, 0, 0), t(0, 255, 0), t(0, 0, 255), t(255, 0, 0)},
       true},
      {"4bit_packed",
       make_pcx(header(5, 1, 4, 1, 3, 1, 2, kEga), {0x41, 0x20}),
       {t(255, 255, 255), t(255, 0, 0), t(0, 255, 0)},
       true},
      // Planes give bits 0, 1, 2 of the index; padded planes skipped.
      {"1bit_3_planes",
       make_pcx(header(5, 1, 1, 3, 3, 1, 2, kEga), {0x80, 0x3F, 0x40, 0x3F, 0x20, 0x3F}),
       {t(255, 0, 0), t(0, 255, 0), t(255, 255, 255)},
       true},
      {"1bit_4_planes",
       make_pcx(header(2, 1, 1, 4, 1, 1, 1, kEga), {0x00, 0x00, 0x80, 0x00}),
       {t(255, 255, 255)},
       true},
      {"24bit_rgb",
       make_pcx(header(5, 1, 8, 3, 2, 1, 2), {0xC1, 255, 0, 0, 0x33, 0, 0x66}),
       {t(255, 0, 0), t(0, 51, 102)},
       true},
      {"32bit_rgba",
       make_pcx(header(5, 1, 8, 4, 1, 1, 1), {0, 0xC1, 255, 153, 0x7F}),
       {t(0, 255, 153)},
       true},
  };
}

TEST(PcxDecode, ReadsEveryKindOfFile) {
  for (const auto& c : read_cases()) {
    SCOPED_TRACE(c.name);
    kit::PcxImage image;
    std::string reason;
    // 8-bit files are read in their own palette here, the others need ours.
    const uint8_t* palette = c.mapped ? target().data() : nullptr;
    ASSERT_TRUE(kit::pcx_decode(c.file.data(), c.file.size(), image, &reason, palette)) << reason;
    EXPECT_EQ(image.pixels, c.expected);
    EXPECT_EQ(image.mapped, c.mapped);
    EXPECT_EQ(size_t(image.width) * image.height, c.expected.size());
  }
}

std::vector<uint8_t> read_case(const std::string& name) {
  for (const auto& c : read_cases())
    if (c.name == name) return c.file;
  ADD_FAILURE() << "no case " << name;
  return {};
}

TEST(PcxDecode, PaletteIsTheFilesOrAGreyRampOrTheTarget) {
  kit::PcxImage image;
  const auto own = read_case("odd_bpl");
  ASSERT_TRUE(kit::pcx_decode(own.data(), own.size(), image, nullptr));
  EXPECT_TRUE(std::equal(image.palette, image.palette + 768, test_palette(9).begin()));
  for (const char* name : {"no_vga_palette", "marker_among_pixels", "data_runs_into_palette"}) {
    SCOPED_TRACE(name);
    const auto grey = read_case(name);
    ASSERT_TRUE(kit::pcx_decode(grey.data(), grey.size(), image, nullptr));
    for (int i = 0; i < 256; ++i)
      ASSERT_TRUE(image.palette[3 * i] == i && image.palette[3 * i + 1] == i &&
                  image.palette[3 * i + 2] == i);
  }
  const auto rgb = read_case("24bit_rgb");
  ASSERT_TRUE(kit::pcx_decode(rgb.data(), rgb.size(), image, nullptr, target().data()));
  EXPECT_TRUE(std::equal(image.palette, image.palette + 768, target().begin()));
}

// Given a palette to show in, an 8-bit file keeps its indices only when its
// palette is that one; any other is mapped, or shown in its own on request.
TEST(PcxDecode, EightBitsKeepTheirIndicesOnlyInTheTargetPalette) {
  const std::vector<uint8_t> pixels = {0, 1, 2, 3, 200, 255};
  for (const bool same : {true, false}) {
    SCOPED_TRACE(same ? "the target's palette" : "another palette");
    const auto palette = same ? target() : test_palette(5);
    const auto file = kit::pcx_encode(6, 1, pixels.data(), 6, palette.data());
    kit::PcxImage image;
    ASSERT_TRUE(kit::pcx_decode(file.data(), file.size(), image, nullptr, target().data()));
    EXPECT_EQ(image.mapped, !same);
    EXPECT_TRUE(std::equal(image.palette, image.palette + 768, target().begin()));
    for (size_t i = 0; i < pixels.size(); ++i)
      EXPECT_EQ(image.pixels[i],
                same ? pixels[i] : nearest(target().data(), &palette[3 * pixels[i]]));
    kit::PcxOptions own;
    own.target = target().data();
    own.map_indexed = false;
    ASSERT_TRUE(kit::pcx_decode(file.data(), file.size(), image, nullptr, own));
    EXPECT_FALSE(image.mapped);
    EXPECT_EQ(image.pixels, pixels);
  }
}

// Only the part asked for is kept, cut to the picture; an 8-bit file is
// still checked whole, as where its data end decides its palette.
TEST(PcxDecode, KeepsThePartAskedFor) {
  const auto pixels = test_pixels(40, 30, 40);
  const auto palette = test_palette(3);
  const auto file = kit::pcx_encode(40, 30, pixels.data(), 40, palette.data());
  kit::PcxOptions part;
  part.left = 35, part.top = 10, part.width = 20, part.height = 4;
  kit::PcxImage image;
  ASSERT_TRUE(kit::pcx_decode(file.data(), file.size(), image, nullptr, part));
  EXPECT_EQ(image.width, 5);
  EXPECT_EQ(image.height, 4);
  EXPECT_EQ(image.file_width, 40);
  EXPECT_EQ(image.file_height, 30);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) ASSERT_EQ(image.pixels[y * 5 + x], pixels[(10 + y) * 40 + 35 + x]);
  auto broken = file;
  broken.resize(broken.size() - 769 - 40);  // the last lines gone
  std::string reason;
  EXPECT_FALSE(kit::pcx_decode(broken.data(), broken.size(), image, &reason, part));
  EXPECT_EQ(reason, "truncated");
}

TEST(PcxDecode, NearestColourTakesTheLowestIndexOnTies) {
  std::vector<uint8_t> palette(768, 200);
  auto set = [&](int i, uint8_t r, uint8_t g, uint8_t b) {
    palette[3 * i] = r, palette[3 * i + 1] = g, palette[3 * i + 2] = b;
  };
  set(3, 20, 20, 20);  // as near to (10, 10, 10) as entry 9
  set(9, 0, 0, 0);
  set(40, 90, 90, 90);  // exact for (90, 90, 90), and entry 41 repeats it
  set(41, 90, 90, 90);
  const auto file = make_pcx(header(5, 1, 8, 3, 2, 1, 2), {10, 90, 10, 90, 10, 90});
  kit::PcxImage image;
  ASSERT_TRUE(kit::pcx_decode(file.data(), file.size(), image, nullptr, palette.data()));
  EXPECT_EQ(image.pixels, (std::vector<uint8_t>{3, 40}));
}

// The reading written plainly: item after item, a run's count byte and its
// value or a plain byte, runs going on across lines; empty when the data
// end first.
std::vector<uint8_t> plain_reading(const std::vector<uint8_t>& data, int width, int height,
                                   int bpl) {
  std::vector<uint8_t> lines;
  for (size_t at = 0; lines.size() < size_t(bpl) * height;) {
    if (at >= data.size()) return {};
    const uint8_t b = data[at++];
    if (b < 0xC0) {
      lines.push_back(b);
      continue;
    }
    if (at >= data.size()) return {};
    lines.insert(lines.end(), b & 0x3F, data[at++]);
  }
  std::vector<uint8_t> pixels;
  for (int y = 0; y < height; ++y)
    pixels.insert(pixels.end(), lines.begin() + y * bpl, lines.begin() + y * bpl + width);
  return pixels;
}

// Item streams of every mix decode as the plain reading does, cut off
// anywhere: plain bytes, runs of one as noise has them, long runs, runs of
// none, and the short runs of a photo (counts up to 8 or 16, with values of
// 0xC0 and above) in lines long enough for many 64-byte blocks, among them
// blocks whose last byte is a count, blocks that would make more than the
// line's end holds and blocks with a longer run in them.
TEST(PcxDecode, ReadsAnyItemsAsThePlainReadingDoes) {
  struct Mix {
    int plain, ones, short_runs;  // in percent; runs of 0 to 63 make up the rest
    int longest_short;
    int widest;
  };
  const Mix mixes[] = {
      {75, 25, 0, 0, 300},    // noise
      {60, 25, 0, 0, 300},    // noise and long runs
      {45, 35, 0, 0, 300},    // more long runs
      {30, 45, 0, 0, 300},    // more still
      {50, 0, 50, 8, 2500},   // a dithered photo
      {50, 0, 50, 9, 2500},   // and runs one longer than 8
      {40, 0, 60, 16, 2500},  // a photo of smooth shades
      {50, 5, 43, 16, 2500},  // and a longer run now and then
      {10, 0, 90, 16, 2500},  // mostly runs, a count often the last byte of a block
  };
  std::mt19937 random(7);
  for (const Mix& mix : mixes) {
    for (int round = 0; round < 100; ++round) {
      const int width = 1 + random() % mix.widest, height = 1 + random() % 8;
      const int bpl = width + random() % 3;
      std::vector<uint8_t> body;
      while (body.size() < size_t(bpl) * height * 2 + 64) {
        const int r = int(random() % 100);
        if (r < mix.plain)
          body.push_back(uint8_t(random() % 0xC0));
        else if (r < mix.plain + mix.ones)
          body.insert(body.end(), {0xC1, uint8_t(random())});
        else if (r < mix.plain + mix.ones + mix.short_runs)
          body.insert(body.end(),
                      {uint8_t(0xC0 | random() % (mix.longest_short + 1)), uint8_t(random())});
        else
          body.insert(body.end(), {uint8_t(0xC0 | random() % 64), uint8_t(random())});
      }
      body.resize(random() % body.size());
      SCOPED_TRACE("mix " + std::to_string(&mix - mixes) + " round " + std::to_string(round));
      const auto file = make_pcx(header(5, 1, 8, 1, width, height, bpl), body);
      const auto expected = plain_reading(body, width, height, bpl);
      kit::PcxImage image;
      const bool decoded = kit::pcx_decode(file.data(), file.size(), image, nullptr);
      ASSERT_EQ(decoded, !expected.empty());
      if (decoded) {
        ASSERT_EQ(image.pixels, expected);
      }
    }
  }
}

// ------------------------------------------------------------ malformed files

struct BadCase {
  const char* name;
  std::vector<uint8_t> file;
  const char* reason;  // what the user is told
};

std::vector<uint8_t> cut(std::vector<uint8_t> b, size_t size) {
  b.resize(size);
  return b;
}

std::vector<uint8_t> with_byte(std::vector<uint8_t> b, size_t at, uint8_t value) {
  b[at] = value;
  return b;
}

// Enough data for a line of n bytes.
std::vector<uint8_t> runs_of_zero(size_t n) {
  std::vector<uint8_t> body;
  for (size_t i = 0; i < n; i += 63) body.insert(body.end(), {0xFF, 0});
  return body;
}

std::vector<BadCase> bad_cases() {
  const auto good = make_pcx(header(5, 1, 8, 1, 4, 2, 4), {1, 2, 3, 4, 0xC4, 9});
  return {
      {"empty", {}, "not a PCX file"},
      {"truncated_header", cut(good, 100), "not a PCX file"},
      {"not_zsoft", with_byte(good, 0, 0x0B), "not a PCX file"},
      {"truncated_run", cut(good, good.size() - 1), "truncated"},
      {"truncated_data", cut(good, good.size() - 2), "truncated"},
      {"zero_width",
       make_pcx(
           [] {
             auto h = header(5, 1, 8, 1, 1, 1, 2);
             h.xmin = 5;
             h.xmax = 4;
             return h;
           }(),
           {0, 0}),
       "no pixels"},
      {"negative_height",
       make_pcx(
           [] {
             auto h = header(5, 1, 8, 1, 1, 1, 2);
             h.ymin = 9;
             return h;
           }(),
           {0, 0}),
       "no pixels"},
      {"zero_bpl", make_pcx(header(5, 1, 8, 1, 2, 1, 0), {1, 2}), "lines too short"},
      {"bpl_too_small", make_pcx(header(5, 1, 8, 1, 5, 1, 4), {1, 2, 3, 4, 5, 6}),
       "lines too short"},
      {"bpl_too_small_1bit", make_pcx(header(5, 1, 1, 1, 17, 1, 2), {0, 0, 0, 0}),
       "lines too short"},
      {"unknown_encoding", make_pcx(header(5, 2, 8, 1, 1, 1, 1), {1}), "unknown encoding"},
      {"unknown_version", make_pcx(header(6, 1, 8, 1, 1, 1, 1), {1}), "unknown PCX version"},
      {"unknown_kind_8bit_2_planes", make_pcx(header(5, 1, 8, 2, 1, 1, 1), {1, 1}),
       "unsupported bits and planes"},
      {"unknown_kind_2bit_2_planes", make_pcx(header(5, 1, 2, 2, 1, 1, 1), {1, 1}),
       "unsupported bits and planes"},
      {"unknown_kind_16bit", make_pcx(header(5, 1, 16, 1, 1, 1, 2), {1, 1}),
       "unsupported bits and planes"},
      // Any size a header states is read; what a whole decode would keep is bounded.
      {"kept_part_over_2_26_pixels",
       make_pcx(header(5, 1, 1, 1, 65536, 1100, 8192), runs_of_zero(size_t(8192) * 1100)),
       "too large"},
      {"absurd_size",
       make_pcx(header(5, 1, 8, 1, 65535, 65535, 65535), std::vector<uint8_t>(64, 0xFF)),
       "truncated"},
      {"size_beyond_data",
       make_pcx(header(5, 1, 8, 1, 4000, 4000, 4000), std::vector<uint8_t>(64, 0xFF)), "truncated"},
  };
}

TEST(PcxDecode, RefusesMalformedFilesWithAReason) {
  for (const auto& c : bad_cases()) {
    SCOPED_TRACE(c.name);
    kit::PcxImage image;
    image.width = -7;  // must stay as it was
    std::string reason;
    EXPECT_FALSE(kit::pcx_decode(c.file.data(), c.file.size(), image, &reason, target().data()));
    EXPECT_EQ(reason, c.reason);
    EXPECT_EQ(image.width, -7);
  }
}

TEST(PcxDecode, RefusesKindsNeedingAPaletteWhenNoneIsGiven) {
  const auto file = make_pcx(header(5, 1, 8, 3, 1, 1, 1), {1, 2, 3});
  kit::PcxImage image;
  std::string reason;
  EXPECT_FALSE(kit::pcx_decode(file.data(), file.size(), image, &reason));
  EXPECT_EQ(reason, "needs a palette to show in");
}

// Random damage to good files of each kind: the decoder must answer either
// way without touching memory it does not own (the sanitizer build sees that).
TEST(PcxDecode, SurvivesDamagedFiles) {
  std::mt19937 random(1234);
  std::vector<std::vector<uint8_t>> seeds;
  for (const auto& c : read_cases()) seeds.push_back(c.file);
  const auto pixels = test_pixels(37, 9, 37);
  seeds.push_back(kit::pcx_encode(37, 9, pixels.data(), 37, test_palette(1).data()));
  int decoded = 0;
  for (int round = 0; round < 20000; ++round) {
    auto file = seeds[round % seeds.size()];
    const int damage = 1 + random() % 4;
    for (int i = 0; i < damage; ++i) file[random() % file.size()] = uint8_t(random());
    if (random() % 3 == 0) file.resize(random() % file.size());
    kit::PcxImage image;
    std::string reason;
    if (kit::pcx_decode(file.data(), file.size(), image, &reason, target().data())) {
      ++decoded;
      ASSERT_EQ(image.pixels.size(), size_t(image.width) * image.height);
    } else {
      ASSERT_FALSE(reason.empty());
    }
  }
  EXPECT_GT(decoded, 0);
}

}  // namespace
