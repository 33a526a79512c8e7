// The PCX reader against any bytes: with and without a target palette
// (a file of 8 bits in one plane keeps its indices; other kinds are mapped
// or refused). What it accepts must make sense: the size it reports, and a
// picture that the writer codes and the reader gives back unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kit/pcx.h"

namespace {

[[noreturn]] void Broken(const char* what) {
  __builtin_printf("pcx_fuzz: %s\n", what);
  std::abort();
}

// The program's palette is not at hand here; any palette with distinct
// entries serves as a target.
const uint8_t* TargetPalette() {
  static uint8_t palette[768];
  static bool made = false;
  if (!made) {
    for (int i = 0; i < 256; ++i) {
      palette[3 * i] = uint8_t(i);
      palette[3 * i + 1] = uint8_t(i * 37);
      palette[3 * i + 2] = uint8_t(255 - i * 11);
    }
    made = true;
  }
  return palette;
}

// Pictures the reader accepted go back through the writer: the reader must
// return the same indices and palette.
void RoundTrip(const kit::PcxImage& image) {
  if (size_t(image.width) * image.height > (size_t(1) << 16)) return;  // keep runs fast
  std::vector<uint8_t> bytes = kit::pcx_encode(image.width, image.height, image.pixels.data(),
                                               image.width, image.palette, 0, 0);
  if (bytes.empty()) Broken("the writer refused a picture the reader made");
  kit::PcxImage again;
  std::string reason;
  if (!kit::pcx_decode(bytes.data(), bytes.size(), again, &reason))
    Broken("the reader refused what the writer made");
  if (again.width != image.width || again.height != image.height) Broken("round trip size");
  if (again.pixels != image.pixels) Broken("round trip pixels");
  if (std::memcmp(again.palette, image.palette, 768) != 0) Broken("round trip palette");
}

void Decode(const uint8_t* data, size_t size, const uint8_t* target) {
  kit::PcxImage image;
  std::string reason;
  if (!kit::pcx_decode(data, size, image, &reason, target)) {
    if (reason.empty()) Broken("a refusal without a reason");
    return;
  }
  if (image.width <= 0 || image.height <= 0) Broken("an accepted picture of no size");
  if (image.pixels.size() != size_t(image.width) * image.height) Broken("pixels and size differ");
  if (image.mapped && target == nullptr) Broken("mapped without a target palette");
  RoundTrip(image);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Decode(data, size, nullptr);
  Decode(data, size, TargetPalette());
  return 0;
}
