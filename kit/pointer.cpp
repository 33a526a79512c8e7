// The pointer the kit draws over the screen: an arrow like the DOS one, a
// black outline around a white inside, its hot spot at the tip.
#include "kit/internal.h"
#include "kit/nearest.h"

namespace kit {
namespace {

// clang-format off
const char* const Arrow[PointerHeight] = {
    "B..........",
    "BB.........",
    "BWB........",
    "BWWB.......",
    "BWWWB......",
    "BWWWWB.....",
    "BWWWWWB....",
    "BWWWWWWB...",
    "BWWWWWWWB..",
    "BWWWWWWWWB.",
    "BWWWWWBBBBB",
    "BWWBWWB....",
    "BWB.BWWB...",
    "BB..BWWB...",
    "B....BWWB..",
    ".....BWWB..",
    "......BWWB.",
    ".......BB..",
};
// clang-format on

}  // namespace

int pointer_pixel(int px, int py) {
  if (px < 0 || py < 0 || px >= PointerWidth || py >= PointerHeight) return 0;
  char c = Arrow[py][px];
  return c == 'B' ? 1 : c == 'W' ? 2 : 0;
}

void composite_pointer(uint8_t* pixels, int w, int h, int x0, int y0, const uint8_t* palette,
                       int pointer_x, int pointer_y) {
  const uint8_t black = static_cast<uint8_t>(nearest_color(palette, 0, 0, 0));
  const uint8_t white = static_cast<uint8_t>(nearest_color(palette, 255, 255, 255));
  each_pointer_pixel(pointer_x, pointer_y, x0, y0, w, h, [&](int x, int y, int v) {
    pixels[(y - y0) * w + (x - x0)] = v == 1 ? black : white;
  });
}

}  // namespace kit
