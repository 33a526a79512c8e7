// The PNG reader, and the JPEG reader beside it, against any bytes. What
// one accepts must make sense: a size within the limit and as many pixels
// as it says; mapped to a palette, every index is the nearest colour's;
// small pictures go through the PNG writer and the PNG reader gives the
// same colours. What it refuses it refuses with a reason.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/codec_fuzz.h"
#include "kit/foreign.h"
#include "kit/jpeg.h"
#include "kit/nearest.h"
#include "kit/png.h"

namespace {

[[noreturn]] void Broken(const char* what) { fuzz::Broken("png_fuzz", what); }

const uint8_t* TargetPalette() { return fuzz::DistinctPalette<73>(); }

void RoundTrip(const kit::RgbPicture& picture) {
  if (size_t(picture.width) * picture.height > (size_t(1) << 14)) return;  // keep runs fast
  const std::vector<uint8_t> bytes = kit::png_encode(picture);
  if (bytes.empty()) Broken("the writer refused a picture the reader made");
  kit::RgbPicture again;
  std::string reason;
  if (!kit::png_decode(bytes.data(), bytes.size(), again, &reason))
    Broken("the reader refused what the writer made");
  if (again.width != picture.width || again.height != picture.height) Broken("round trip size");
  if (again.rgb != picture.rgb) Broken("round trip colours");
}

// A part of the picture from the bytes' last ones, mapped; each index checked
// against the one-colour search on a few pixels.
void Map(const kit::RgbPicture& picture, const uint8_t* data, size_t size) {
  kit::PcxOptions part;
  part.target = TargetPalette();
  part.left = size > 1 ? data[size - 1] % 8 : 0;
  part.top = size > 2 ? data[size - 2] % 8 : 0;
  part.width = size > 3 ? data[size - 3] : 0xFFFF;
  part.height = size > 4 ? data[size - 4] : 0xFFFF;
  kit::PcxImage image;
  kit::map_picture(picture, part, image);
  if (image.pixels.size() != size_t(image.width) * image.height) Broken("pixels and size differ");
  if (image.width > picture.width || image.height > picture.height) Broken("a part beyond it");
  for (int y = 0; y < image.height; y += 7)
    for (int x = 0; x < image.width; x += 5) {
      const uint8_t* c = &picture.rgb[(size_t(part.top + y) * picture.width + part.left + x) * 3];
      if (image.pixels[size_t(y) * image.width + x] !=
          kit::nearest_color(TargetPalette(), c[0], c[1], c[2]))
        Broken("a pixel not mapped to its nearest colour");
    }
}

using Decoder = bool (*)(const uint8_t*, size_t, kit::RgbPicture&, std::string*);

void Decode(Decoder decode, const uint8_t* data, size_t size) {
  kit::RgbPicture picture;
  std::string reason;
  if (!decode(data, size, picture, &reason)) {
    if (reason.empty()) Broken("a refusal without a reason");
    if (!picture.rgb.empty()) Broken("a refusal that kept pixels");
    return;
  }
  if (picture.width <= 0 || picture.height <= 0) Broken("an accepted picture of no size");
  if (uint64_t(picture.width) * picture.height > kit::PicturePixelLimit) Broken("beyond the limit");
  if (picture.rgb.size() != size_t(picture.width) * picture.height * 3) Broken("rgb and size");
  Map(picture, data, size);
  RoundTrip(picture);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Decode(kit::png_decode, data, size);
  Decode(kit::jpeg_decode, data, size);
  return 0;
}
