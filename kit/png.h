// PNG through libpng (Debian's libpng16, the format's reference library):
// pictures from other programs read, the selection written for the
// desktop's clipboard. Only the program and its tests link it (kit/png.cpp);
// elsewhere (the page, the generator) the stand-ins of
// kit/codecs_absent.cpp refuse every PNG with a reason.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/rgbpicture.h"

namespace kit {

// True when the bytes begin with the PNG signature.
bool png_signature(const uint8_t* data, size_t size);
// Decodes a PNG in memory (any bit depth, palette, grey, alpha: what is
// transparent is shown on white). False with a short reason for anything
// malformed or larger than PicturePixelLimit; never reads outside data.
bool png_decode(const uint8_t* data, size_t size, RgbPicture& out, std::string* reason);
// Encodes a picture as an 8-bit RGB PNG; empty when it cannot.
std::vector<uint8_t> png_encode(const RgbPicture& picture);

}  // namespace kit
