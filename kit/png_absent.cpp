// Where libpng is not linked (the page, the asset generator): the PNG
// functions of kit/png.h as stand-ins that the program's kit/png.cpp
// replaces. A PNG is still recognised, so the refusal says what it was.
#include "kit/png.h"

#include <cstring>

namespace kit {

__attribute__((weak)) bool png_signature(const uint8_t* data, size_t size) {
  static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return size >= 8 && std::memcmp(data, signature, 8) == 0;
}

__attribute__((weak)) bool png_decode(const uint8_t*, size_t, RgbPicture&, std::string* reason) {
  if (reason != nullptr) *reason = "PNG files are not read here";
  return false;
}

__attribute__((weak)) std::vector<uint8_t> png_encode(const RgbPicture&) { return {}; }

}  // namespace kit
