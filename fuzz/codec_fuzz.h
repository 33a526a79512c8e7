// What the codec fuzz targets share: how a fault stops the run, and a target
// palette for mapping (the program's own is not at hand here).
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

// Names the target and the fault, and aborts so the fuzzer keeps the input.
[[noreturn]] inline void Broken(const char* target, const char* what) {
  std::fprintf(stderr, "%s: %s\n", target, what);
  std::abort();
}

// 256 distinct entries, red stepping by RedStep (odd, so no red repeats);
// each target keeps the step its saved inputs were found with.
template <int RedStep>
const uint8_t* DistinctPalette() {
  static_assert(RedStep % 2 == 1, "an even step repeats reds");
  static uint8_t palette[768];
  static bool made = false;
  if (!made) {
    for (int i = 0; i < 256; ++i) {
      palette[3 * i] = uint8_t(i * RedStep);
      palette[3 * i + 1] = uint8_t(i * 37);
      palette[3 * i + 2] = uint8_t(255 - i * 11);
    }
    made = true;
  }
  return palette;
}

}  // namespace fuzz
