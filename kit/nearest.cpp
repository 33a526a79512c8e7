#include "kit/nearest.h"

#include <algorithm>

namespace kit {

// One colour needs no cell table: a scan of the 256 entries.
int nearest_color(const uint8_t* palette, int r, int g, int b) {
  int best = 0, best_distance = 1 << 30;
  for (int i = 0; i < 256; ++i) {
    const int dr = r - palette[3 * i], dg = g - palette[3 * i + 1], db = b - palette[3 * i + 2];
    const int d = dr * dr + dg * dg + db * db;
    if (d < best_distance) best = i, best_distance = d;
  }
  return best;
}

NearestColour::NearestColour(const uint8_t* palette)
    : palette_(palette), cells_(new uint32_t[32768]) {
  std::fill_n(cells_.get(), 32768, kUnbuilt);
  candidates_.reserve(1 << 14);
}

namespace {

// Squared distances from value v to the nearest and the farthest point of
// the span lo..hi of one channel.
inline int near_part(int v, int lo, int hi) {
  const int d = v < lo ? lo - v : v > hi ? v - hi : 0;
  return d * d;
}
inline int far_part(int v, int lo, int hi) {
  const int d = std::max(v - lo, hi - v);
  return d * d;
}

}  // namespace

uint32_t NearestColour::build(uint32_t cell) {
  const int lo[3] = {int(cell >> 10) << 3, int((cell >> 5) & 31) << 3, int(cell & 31) << 3};
  int nearest[256];
  int bound = 1 << 30;
  for (int i = 0; i < 256; ++i) {
    int n = 0, f = 0;
    for (int c = 0; c < 3; ++c) {
      n += near_part(palette_[3 * i + c], lo[c], lo[c] + 7);
      f += far_part(palette_[3 * i + c], lo[c], lo[c] + 7);
    }
    nearest[i] = n;
    bound = std::min(bound, f);
  }
  const uint32_t at = uint32_t(candidates_.size());
  candidates_.push_back(0);
  for (int i = 0; i < 256; ++i)
    if (nearest[i] <= bound) candidates_.push_back(uint8_t(i));
  candidates_[at] = uint8_t(candidates_.size() - at - 2);
  cells_[cell] = at;
  return at;
}

}  // namespace kit
