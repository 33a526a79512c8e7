// A picture in true colours, as the codecs of other programs' formats
// (kit/png.h, kit/jpeg.h) and the desktop's clipboard give and take it.
#pragma once
#include <cstdint>
#include <vector>

namespace kit {

// width x height pixels of 8-bit R, G, B, row by row.
struct RgbPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

// The most pixels a picture may hold to be read: a photo of 24 megapixels
// (72 MB once decoded). Larger ones are refused before anything is allocated.
constexpr uint64_t PicturePixelLimit = 24u << 20;

}  // namespace kit
