// The digest a recording keeps of screens and files: four lanes of
// multiply-and-shift over 8-byte words (little-endian), so a whole screen
// costs a few tens of microseconds; not for secrets, only to see a change.
#include <cstring>

#include "kit/internal.h"
#include "kit/record.h"

namespace kit {
namespace {

constexpr uint64_t Prime = 0x9E3779B97F4A7C15ull;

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
  uint64_t lane[4] = {1, 2, 3, 4};
  size_t i = 0;
  for (; i + 32 <= size; i += 32)
    for (int k = 0; k < 4; ++k) lane[k] = mix(lane[k], word(data + i + 8 * k));
  uint8_t tail[32] = {};
  std::memcpy(tail, data + i, size - i);
  for (int k = 0; k < 4; ++k) lane[k] = mix(lane[k], word(tail + 8 * k));
  uint64_t h = size;
  for (uint64_t l : lane) h = mix(h, l);
  return h;
}

uint64_t screen_digest() {
  const State& s = state();
  return mix(digest(s.screen, sizeof s.screen), digest(s.palette, sizeof s.palette));
}

}  // namespace kit
