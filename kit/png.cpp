// libpng's simplified interface: it keeps its own error recovery (no
// longjmp crosses our frames), and the buffer it decodes into is ours, so
// the size is checked before any memory is given to the picture.
#include "kit/png.h"

#include <png.h>

#include <cstring>

namespace kit {

bool png_signature(const uint8_t* data, size_t size) {
  return size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

namespace {

bool refuse(png_image& image, std::string* reason, const std::string& text) {
  if (reason != nullptr) *reason = text;
  png_image_free(&image);
  return false;
}

// libpng's own words for what broke, as "PNG: <what>".
std::string broken(const png_image& image) {
  return image.message[0] != '\0' ? std::string("PNG: ") + image.message : "PNG: unreadable";
}

}  // namespace

bool png_decode(const uint8_t* data, size_t size, RgbPicture& out, std::string* reason) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_signature(data, size)) return refuse(image, reason, "not a PNG file");
  if (!png_image_begin_read_from_memory(&image, data, size))
    return refuse(image, reason, broken(image));
  if (image.width == 0 || image.height == 0 ||
      uint64_t(image.width) * image.height > PicturePixelLimit)
    return refuse(
        image, reason,
        "too large: " + std::to_string(image.width) + " x " + std::to_string(image.height));
  image.format = PNG_FORMAT_RGB;
  out.width = int(image.width);
  out.height = int(image.height);
  out.rgb.assign(PNG_IMAGE_SIZE(image), 0);
  const png_color white = {255, 255, 255};
  if (!png_image_finish_read(&image, &white, out.rgb.data(), 0, nullptr)) {
    out = RgbPicture();
    return refuse(image, reason, broken(image));
  }
  return true;
}

std::vector<uint8_t> png_encode(const RgbPicture& picture) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(picture.width);
  image.height = png_uint_32(picture.height);
  image.format = PNG_FORMAT_RGB;
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgb.size() != size_t(picture.width) * picture.height * 3)
    return {};
  std::vector<uint8_t> bytes(PNG_IMAGE_PNG_SIZE_MAX(image));
  png_alloc_size_t used = bytes.size();
  if (!png_image_write_to_memory(&image, bytes.data(), &used, 0, picture.rgb.data(), 0, nullptr))
    return {};
  bytes.resize(used);
  return bytes;
}

}  // namespace kit
