// The nearest colour through the cells' candidate lists gives what the plain
// rule gives (squared distance, lowest index on ties) for every palette
// kind: random colours, many repeated entries, a grey ramp, the program's;
// one colour at a time and a row at a time, with and without the wide
// instructions;
// and so do the pixels of the hard 24-bit pictures (noise, dithering,
// gradients) decoded into the program's palette, mapped beside the decoder
// or not.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "kit/mapped_rows.h"
#include "kit/nearest.h"
#include "kit/pcx.h"
#include "tests/kit/pcx_testutil.h"

namespace {

std::vector<uint8_t> RandomPalette(unsigned seed, int distinct) {
  std::mt19937 random(seed);
  std::vector<uint8_t> palette(768);
  for (int i = 0; i < 256; ++i)
    for (int c = 0; c < 3; ++c)
      palette[3 * i + c] = i < distinct ? uint8_t(random()) : palette[3 * (i % distinct) + c];
  return palette;
}

TEST(NearestColour, AgreesWithThePlainRule) {
  std::vector<uint8_t> grey(768);
  for (int i = 0; i < 768; ++i) grey[i] = uint8_t(i / 3);
  const std::vector<std::vector<uint8_t>> palettes = {
      RandomPalette(1, 256), RandomPalette(2, 7), grey, pcxtest::target_palette(),
      std::vector<uint8_t>(kit::palette(), kit::palette() + 768)};
  std::mt19937 random(3);
  for (size_t p = 0; p < palettes.size(); ++p) {
    SCOPED_TRACE("palette " + std::to_string(p));
    kit::NearestColour nearest(palettes[p].data());
    size_t wrong = 0;
    for (int k = 0; k < 60000; ++k) {
      // Random colours, and the corners and edges of the cells.
      const uint32_t v = random();
      uint8_t rgb[3] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16)};
      if (k % 2) {
        for (uint8_t& c : rgb) c = uint8_t((c & ~7) | (c & 1 ? 7 : 0));
      }
      wrong += nearest(rgb[0], rgb[1], rgb[2]) != pcxtest::nearest(palettes[p].data(), rgb);
    }
    EXPECT_EQ(wrong, 0u);
    // Rows, with and without the wide instructions, each from fresh cells:
    // random colours, cell corners, and stretches of one colour.
    for (const bool wide : {true, false}) {
      kit::NearestColour rows(palettes[p].data());
      const int width = 1003;  // not a multiple of eight
      std::vector<uint8_t> channels(size_t(3) * width), out(width);
      size_t wrong_in_rows = 0;
      for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < width; ++x)
          for (int c = 0; c < 3; ++c) {
            const uint32_t v = random();
            uint8_t& value = channels[size_t(c) * width + x];
            value = y % 3 == 0   ? uint8_t(v)
                    : y % 3 == 1 ? uint8_t((v & ~7) | (v & 1 ? 7 : 0))
                                 : uint8_t(x / 37 * 13 + c);
          }
        const uint8_t *r = channels.data(), *g = r + width, *b = g + width;
        if (wide)
          rows.map_row(r, g, b, out.data(), width);
        else
          rows.map_row_portable(r, g, b, out.data(), width);
        for (int x = 0; x < width; ++x) {
          const uint8_t rgb[3] = {r[x], g[x], b[x]};
          wrong_in_rows += out[x] != pcxtest::nearest(palettes[p].data(), rgb);
        }
      }
      EXPECT_EQ(wrong_in_rows, 0u) << (wide ? "rows" : "rows without the wide instructions");
    }
    const uint8_t white[3] = {255, 255, 255};
    EXPECT_EQ(kit::nearest_color(palettes[p].data(), 255, 255, 255),
              pcxtest::nearest(palettes[p].data(), white));
  }
}

// A 24-bit file of the area's size, without runs, each pixel's colour
// given by colour(x, y, rgb).
template <class Colour>
std::vector<uint8_t> Picture24(int w, int h, Colour colour) {
  std::vector<uint8_t> body;
  for (int y = 0; y < h; ++y) {
    std::vector<uint8_t> row(size_t(3) * w);
    for (int x = 0; x < w; ++x) {
      uint8_t rgb[3];
      colour(x, y, rgb);
      for (int c = 0; c < 3; ++c) row[size_t(c) * w + x] = rgb[c];
    }
    body.insert(body.end(), row.begin(), row.end());
  }
  pcxtest::HeaderFields h24;
  h24.encoding = 0;
  h24.planes = 3;
  h24.xmax = w - 1;
  h24.ymax = h - 1;
  h24.bytes_per_line = w;
  return pcxtest::make_pcx(h24, body);
}

TEST(NearestColour, HardPicturesDecodeToThePlainRulesColours) {
  constexpr int W = 726, H = 474;
  std::mt19937 random(11);
  auto clamp = [](int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); };
  const std::vector<uint8_t> dither = RandomPalette(12, 64);
  struct Kind {
    const char* what;
    std::function<void(int, int, uint8_t*)> colour;
  } kinds[] = {
      {"noise over a gradient",
       [&](int x, int y, uint8_t* rgb) {
         const int base[3] = {x * 255 / W, y * 255 / H, x * y * 255 / (W * H)};
         for (int c = 0; c < 3; ++c) rgb[c] = clamp(base[c] + int(random() % 161) - 80);
       }},
      {"a dithered photo: 64 colours, picked at random between neighbours",
       [&](int x, int y, uint8_t* rgb) {
         const int k = (x / 11 + y / 7 + int(random() % 3)) % 64;
         for (int c = 0; c < 3; ++c) rgb[c] = dither[3 * k + c];
       }},
      {"a smooth gradient",
       [&](int x, int y, uint8_t* rgb) {
         rgb[0] = uint8_t(x * 255 / W), rgb[1] = uint8_t(y * 255 / H);
         rgb[2] = uint8_t((x + y) * 255 / (W + H));
       }},
  };
  const uint8_t* target = kit::palette();
  for (const Kind& kind : kinds) {
    std::vector<uint8_t> rgb(size_t(3) * W * H);
    const std::vector<uint8_t> file = Picture24(W, H, [&](int x, int y, uint8_t* out) {
      kind.colour(x, y, out);
      std::copy(out, out + 3, &rgb[3 * (size_t(y) * W + x)]);
    });
    // Mapped beside the decoder and in its thread, from cells kept from
    // the picture before and from none.
    for (const bool beside : {true, false}) {
      kit::map_beside_decoder(beside);
      kit::forget_nearest_tables();
      for (int again = 0; again < 2; ++again) {
        kit::PcxImage image;
        std::string reason;
        ASSERT_TRUE(kit::pcx_decode(file.data(), file.size(), image, &reason, target)) << reason;
        size_t wrong = 0;
        for (size_t i = 0; i < size_t(W) * H; ++i)
          wrong += image.pixels[i] != pcxtest::nearest(target, &rgb[3 * i]);
        EXPECT_EQ(wrong, 0u) << kind.what << (beside ? ", beside the decoder" : "");
      }
      // A file that ends half way leaves no row waiting: refused, and the
      // next picture is mapped as ever.
      kit::PcxImage cut;
      std::string reason;
      EXPECT_FALSE(kit::pcx_decode(file.data(), file.size() / 2, cut, &reason, target));
      EXPECT_EQ(reason, "truncated");
    }
  }
  kit::map_beside_decoder(true);
}

}  // namespace

// Rows handed over a few at a time: those put before an early end (a file
// cut short) are mapped all the same, the last few too.
TEST(MappedRows, EveryRowPutIsMappedWhenTheRestNeverComes) {
  constexpr int W = 400, H = 300, Put = 157;  // not a multiple of the rows handed at once
  std::mt19937 random(21);
  const uint8_t* target = kit::palette();
  std::vector<uint8_t> channels(size_t(3) * W * Put);
  for (uint8_t& v : channels) v = uint8_t(random());
  std::vector<uint8_t> pixels(size_t(W) * H, 0);
  {
    kit::MappedRows rows(target, pixels.data(), W, H);
    for (int y = 0; y < Put; ++y) rows.put(y, &channels[size_t(y) * 3 * W], W);
    rows.finish();
  }
  size_t wrong = 0;
  for (int y = 0; y < Put; ++y)
    for (int x = 0; x < W; ++x) {
      const uint8_t* line = &channels[size_t(y) * 3 * W];
      const uint8_t rgb[3] = {line[x], line[W + x], line[2 * W + x]};
      wrong += pixels[size_t(y) * W + x] != pcxtest::nearest(target, rgb);
    }
  EXPECT_EQ(wrong, 0u);
}

// A fork's child (a death test's) has no worker: the cells the parent's
// worker was building are neither lost nor waited for there, and an open
// maps as ever.
void OpenInTheChild(const std::vector<uint8_t>& palette) {
  std::vector<uint8_t> channels(size_t(3) * 400 * 300, 77), pixels(size_t(400) * 300);
  {
    kit::MappedRows rows(palette.data(), pixels.data(), 400, 300);
    for (int y = 0; y < 300; ++y) rows.put(y, &channels[size_t(y) * 3 * 400], 400);
  }
  const uint8_t grey[3] = {77, 77, 77};
  std::exit(pixels[0] == pcxtest::nearest(palette.data(), grey) ? 0 : 1);
}

TEST(MappedRowsDeathTest, AForkWhileCellsAreBuiltLeavesTheChildWhole) {
  GTEST_FLAG_SET(death_test_style, "fast");
  const std::vector<uint8_t> palette = RandomPalette(31, 256);
  kit::prepare_nearest_table(palette.data());  // the fork comes while they are built
  EXPECT_EXIT(OpenInTheChild(palette), ::testing::ExitedWithCode(0), "");
}
