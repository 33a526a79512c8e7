// PNG through libpng (Debian's libpng16, the format's reference library):
// pictures from other programs read, the selection written for the
// desktop's clipboard. Only the program and its tests link it (kit/png.cpp);
// elsewhere (the page, the generator) the stand-ins of kit/png_absent.cpp
// refuse every PNG with a reason.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

// A picture in true colours: width x height pixels of 8-bit R, G, B, row by row.
struct RgbPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

// The most pixels a PNG may hold to be read: a photo of 24 megapixels
// (72 MB once decoded). Larger ones are refused before anything is allocated.
constexpr uint64_t PngPixelLimit = 24u << 20;

// True when the bytes begin with the PNG signature.
bool png_signature(const uint8_t* data, size_t size);
// Decodes a PNG in memory (any bit depth, palette, grey, alpha: what is
// transparent is shown on white). False with a short reason for anything
// malformed or too large; never reads outside data.
bool png_decode(const uint8_t* data, size_t size, RgbPicture& out, std::string* reason);
// Encodes a picture as an 8-bit RGB PNG; empty when it cannot.
std::vector<uint8_t> png_encode(const RgbPicture& picture);

}  // namespace kit
