// The nearest colour through the cells' candidate lists gives what the plain
// rule gives (squared distance, lowest index on ties) for every palette
// kind: random colours, many repeated entries, a grey ramp, the program's.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "kit/headless.h"
#include "kit/nearest.h"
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
    const uint8_t white[3] = {255, 255, 255};
    EXPECT_EQ(kit::nearest_color(palettes[p].data(), 255, 255, 255),
              pcxtest::nearest(palettes[p].data(), white));
  }
}

}  // namespace
