// Where libpng and libjpeg-turbo are not linked (the page, the asset
// generator): the functions of kit/png.h and kit/jpeg.h as stand-ins that
// the program's kit/png.cpp and kit/jpeg.cpp replace. The formats are still
// recognised, so the refusal says what the file was.
#include <cstring>

#include "kit/jpeg.h"
#include "kit/png.h"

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

__attribute__((weak)) bool jpeg_signature(const uint8_t* data, size_t size) {
  return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

__attribute__((weak)) bool jpeg_decode(const uint8_t*, size_t, RgbPicture&, std::string* reason) {
  if (reason != nullptr) *reason = "JPEG files are not read here";
  return false;
}

}  // namespace kit
