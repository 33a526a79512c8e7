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
  for (int level = 0; level < kLevels - 1; ++level)
    coarse_[level].assign(size_t(1) << (6 + 3 * level), kUnbuilt);
  candidates_.reserve(1 << 14);
}

namespace {

// Squared distances from value v to the nearest and the farthest point of
// the span lo..hi of one channel, without a branch: a cell's list weighs
// every entry of the list around it.
inline int near_part(int v, int lo, int hi) {
  const int d = std::max(std::max(lo - v, v - hi), 0);
  return d * d;
}
inline int far_part(int v, int lo, int hi) {
  const int d = std::max(v - lo, hi - v);
  return d * d;
}

}  // namespace

uint32_t NearestColour::list_of(int level, const int lo[3]) {
  const int bits = 2 + level;  // of each channel that name the cell
  const int size = 256 >> bits;
  int base[3];
  uint32_t cell = 0;
  for (int c = 0; c < 3; ++c) {
    base[c] = lo[c] & ~(size - 1);
    cell = (cell << bits) | uint32_t(lo[c] >> (8 - bits));
  }
  uint32_t& slot = level < kLevels - 1 ? coarse_[level][cell] : cells_[cell];
  if (slot != kUnbuilt) return slot;
  // Every entry for the top level; below it, those of the cell around this one.
  uint32_t all[257];
  const uint32_t* from = all;
  int count = 256;
  if (level == 0) {
    for (int i = 0; i < 256; ++i) all[i + 1] = uint32_t(i);
  } else {
    const uint32_t parent = list_of(level - 1, lo);
    if ((parent & kAlone) != 0) return slot = parent;  // one entry there: one here
    from = &candidates_[parent];
    count = int(from[0]);
  }
  uint32_t kept[256];  // the distance above the entry, to sort by both
  int found = 0, bound = 1 << 30;
  const int top[3] = {base[0] + size - 1, base[1] + size - 1, base[2] + size - 1};
  for (int k = 1; k <= count; ++k) {
    const uint8_t* p = palette_ + 3 * (from[k] & 0xFF);
    const int n = near_part(p[0], base[0], top[0]) + near_part(p[1], base[1], top[1]) +
                  near_part(p[2], base[2], top[2]);
    const int f = far_part(p[0], base[0], top[0]) + far_part(p[1], base[1], top[1]) +
                  far_part(p[2], base[2], top[2]);
    bound = std::min(bound, f);
    kept[found] = uint32_t(n) << 8 | (from[k] & 0xFF);
    found += n <= bound;
  }
  // Those kept before the bound came down to its last value may lie beyond it.
  int left = 0;
  for (int k = 0; k < found; ++k)
    if (int(kept[k] >> 8) <= bound) kept[left++] = kept[k];
  if (left == 1) return slot = kAlone | (kept[0] & 0xFF);
  std::sort(kept, kept + left);
  const uint32_t at = uint32_t(candidates_.size());
  candidates_.push_back(uint32_t(left));
  candidates_.insert(candidates_.end(), kept, kept + left);
  return slot = at;
}

uint32_t NearestColour::build(uint32_t cell) {
  const int lo[3] = {int(cell >> 10) << 3, int((cell >> 5) & 31) << 3, int(cell & 31) << 3};
  return list_of(kLevels - 1, lo);
}

}  // namespace kit
