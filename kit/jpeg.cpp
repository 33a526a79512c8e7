// TurboJPEG reports failures through its handle, not through a longjmp
// across our frames; the size is checked from the header before the
// picture's memory is given.
#include "kit/jpeg.h"

#include <turbojpeg.h>

namespace kit {

bool jpeg_signature(const uint8_t* data, size_t size) {
  return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

namespace {

bool refuse(tjhandle handle, std::string* reason, const std::string& text) {
  if (reason != nullptr) *reason = text;
  if (handle != nullptr) tjDestroy(handle);
  return false;
}

std::string broken(tjhandle handle) { return std::string("JPEG: ") + tjGetErrorStr2(handle); }

}  // namespace

bool jpeg_decode(const uint8_t* data, size_t size, RgbPicture& out, std::string* reason) {
  if (!jpeg_signature(data, size)) return refuse(nullptr, reason, "not a JPEG file");
  tjhandle handle = tjInitDecompress();
  if (handle == nullptr) return refuse(nullptr, reason, "JPEG: no decoder");
  int w = 0, h = 0, subsampling = 0, colours = 0;
  if (tjDecompressHeader3(handle, data, static_cast<unsigned long>(size), &w, &h, &subsampling,
                          &colours) != 0)
    return refuse(handle, reason, broken(handle));
  if (w <= 0 || h <= 0) return refuse(handle, reason, "JPEG: no picture in it");
  if (uint64_t(w) * uint64_t(h) > PicturePixelLimit)
    return refuse(handle, reason, "too large: " + std::to_string(w) + " x " + std::to_string(h));
  out.width = w, out.height = h;
  out.rgb.assign(size_t(w) * h * 3, 0);
  // Warnings (a file cut short) still give the whole picture; errors do not.
  if (tjDecompress2(handle, data, static_cast<unsigned long>(size), out.rgb.data(), w, 0, h,
                    TJPF_RGB, TJFLAG_LIMITSCANS) != 0 &&
      tjGetErrorCode(handle) != TJERR_WARNING) {
    out = RgbPicture();
    return refuse(handle, reason, broken(handle));
  }
  tjDestroy(handle);
  return true;
}

}  // namespace kit
