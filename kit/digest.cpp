// The digest a recording keeps of screens and files: eight lanes, each word
// (8 bytes, little-endian) xored in and the lane multiplied by an odd
// constant, then the lanes mixed together. A screen costs a few
// microseconds, and a change of any one word always changes the digest;
// not for secrets, only to see a change.
#include <algorithm>
#include <cstring>

#include "kit/internal.h"
#include "kit/record.h"

namespace kit {
namespace {

constexpr uint64_t Prime = 0x9E3779B97F4A7C15ull;
constexpr int Lanes = 8;

inline uint64_t mix(uint64_t h, uint64_t w) {
  h = (h ^ w) * Prime;
  return h ^ (h >> 29);
}

inline uint64_t word(const uint8_t* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;  // the machines we build for are little-endian
}

}  // namespace

uint64_t digest(const uint8_t* data, size_t size) {
  uint64_t lane[Lanes];
  for (int k = 0; k < Lanes; ++k) lane[k] = k + 1;
  size_t i = 0;
  for (; i + 8 * Lanes <= size; i += 8 * Lanes)
    for (int k = 0; k < Lanes; ++k) lane[k] = (lane[k] ^ word(data + i + 8 * k)) * Prime;
  uint8_t tail[8 * Lanes] = {};
  std::memcpy(tail, data + i, size - i);
  for (int k = 0; k < Lanes; ++k) lane[k] = (lane[k] ^ word(tail + 8 * k)) * Prime;
  uint64_t h = size;
  for (uint64_t l : lane) h = mix(h, l ^ (l >> 29));
  return h;
}

// The digest of the screen is that of its 16 x 16 tiles' digests (then
// mixed with the palette's): only the tiles drawn on since the last one are
// hashed again, so a digest at every step of a drag costs little.
uint64_t screen_digest() {
  State& s = state();
  constexpr int T = Damage::Tile, Count = Damage::Rows * Damage::Columns;
  static uint64_t* tiles = new uint64_t[Count];
  s.damage.take_touched([&](int t) {
    const int x0 = (t % Damage::Columns) * T, y0 = (t / Damage::Columns) * T;
    const int h = std::min(T, ScreenHeight - y0);
    uint8_t tile[T * T] = {};
    for (int y = 0; y < h; ++y)
      std::memcpy(tile + y * T, s.screen + (y0 + y) * ScreenWidth + x0, T);
    tiles[t] = digest(tile, sizeof tile);
  });
  return mix(digest(reinterpret_cast<const uint8_t*>(tiles), Count * sizeof(uint64_t)),
             digest(s.palette, sizeof s.palette));
}

}  // namespace kit
