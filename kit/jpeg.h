// JPEG through libjpeg-turbo's TurboJPEG interface (Debian's libturbojpeg):
// photos from other programs read. Linked as kit/png.h is: by the program
// and its tests only, with the stand-ins of kit/codecs_absent.cpp elsewhere.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "kit/rgbpicture.h"

namespace kit {

// True when the bytes begin as a JPEG does (a start-of-image marker).
bool jpeg_signature(const uint8_t* data, size_t size);
// Decodes a JPEG in memory (baseline or progressive, colour or grey). False
// with a short reason for anything the library cannot decode or larger than
// PicturePixelLimit; a progressive file of endless scans is refused, so the
// time is bounded too. A file that is only damaged (cut short, stray bytes)
// is shown as the library makes it out, as other viewers show it.
bool jpeg_decode(const uint8_t* data, size_t size, RgbPicture& out, std::string* reason);

}  // namespace kit
