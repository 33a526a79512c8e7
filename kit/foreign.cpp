/*
 * Turns pictures in true colours into rows of palette indices. A file is loaded whole into memory,
 * decoded to RGB by the decoder its first bytes select, then handed to map_picture, which cuts out
 * the wanted part and has MappedRows choose the indices. map_picture also takes a picture that
 * never was a file, and is the one place that needs the target palette. Its answer about exact
 * colours goes to direct callers; foreign_read_file drops it.
 */
#include "kit/foreign.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "kit/jpeg.h"
#include "kit/mapped_rows.h"
#include "kit/pcx_decoder.h"
#include "kit/png.h"

namespace kit {
namespace {

constexpr uint64_t FileLimit = 64u << 20;

// read may deliver fewer bytes than asked for, so this loops until n are in. A signal's
// interruption is retried; end of file before n bytes counts as failure.
bool read_all(int fd, uint8_t* into, size_t n) {
  while (n > 0) {
    const ssize_t got = ::read(fd, into, n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    into += got, n -= size_t(got);
  }
  return true;
}

// The whole regular file, when it is no larger than FileLimit.
bool read_file(const std::string& path, std::vector<uint8_t>& bytes, std::string* reason) {
  struct stat st;
  const int fd = open_regular(path, st, reason);
  if (fd < 0) return false;
  const uint64_t size = uint64_t(st.st_size);
  // Checked before the buffer is sized, so an oversized file costs no memory.
  bool ok = size <= FileLimit;
  if (!ok && reason != nullptr) *reason = "too large a file";
  if (ok) {
    bytes.resize(size_t(size));
    ok = read_all(fd, bytes.data(), bytes.size());
    if (!ok && reason != nullptr) *reason = "cannot read";
  }
  ::close(fd);
  return ok;
}

}  // namespace

bool map_picture(const RgbPicture& picture, const PcxOptions& o, PcxImage& out) {
  const int left = std::clamp(o.left, 0, picture.width);
  const int top = std::clamp(o.top, 0, picture.height);
  // The sum is made in 64 bits so that a huge width cannot overflow int. With left -5, width 20
  // and a picture 50 wide, left becomes 0 and right 15, so 15 columns are kept.
  const int64_t right = std::min<int64_t>(int64_t(o.left) + o.width, picture.width);
  const int64_t bottom = std::min<int64_t>(int64_t(o.top) + o.height, picture.height);
  out.width = int(std::max<int64_t>(right - left, 0));
  out.height = int(std::max<int64_t>(bottom - top, 0));
  if (out.width == 0 || out.height == 0) out.width = out.height = 0;
  out.file_width = picture.width;
  out.file_height = picture.height;
  out.xmin = out.ymin = 0;
  out.mapped = true;
  std::memcpy(out.palette, o.target, sizeof out.palette);
  out.pixels.resize(size_t(out.width) * out.height);
  // Each row's channels apart, as a 24-bit PCX line holds them, mapped as
  // such a file's rows are.
  std::vector<uint8_t> channels(size_t(3) * out.width);
  bool exact = true;
  {
    MappedRows rows(o.target, out.pixels.data(), out.width, out.height);
    for (int y = 0; y < out.height; ++y) {
      const uint8_t* from = &picture.rgb[(size_t(top + y) * picture.width + left) * 3];
      for (int x = 0; x < out.width; ++x)
        for (int c = 0; c < 3; ++c) channels[size_t(c) * out.width + x] = from[3 * x + c];
      rows.put(y, channels.data(), size_t(out.width));
    }
  }
  // Compares the colour each index shows with the source pixel and stops at the first difference.
  // An empty cut has no pixels to differ and so counts as exact.
  for (int y = 0; y < out.height && exact; ++y) {
    const uint8_t* from = &picture.rgb[(size_t(top + y) * picture.width + left) * 3];
    const uint8_t* row = &out.pixels[size_t(y) * out.width];
    for (int x = 0; x < out.width && exact; ++x)
      exact = std::memcmp(o.target + 3 * row[x], from + 3 * x, 3) == 0;
  }
  return exact;
}

bool foreign_file(const std::string& path) {
  struct stat st;
  const int fd = open_regular(path, st, nullptr);
  if (fd < 0) return false;
  uint8_t head[8];
  // A file shorter than eight bytes fails here and is not foreign.
  const bool read = read_all(fd, head, sizeof head);
  ::close(fd);
  return read && (png_signature(head, sizeof head) || jpeg_signature(head, sizeof head));
}

bool foreign_read_file(const std::string& path, PcxImage& out, std::string* reason,
                       const PcxOptions& options) {
  std::vector<uint8_t> bytes;
  if (!read_file(path, bytes, reason)) return false;
  RgbPicture picture;
  const bool png = png_signature(bytes.data(), bytes.size());
  if (png ? !png_decode(bytes.data(), bytes.size(), picture, reason)
          : !jpeg_decode(bytes.data(), bytes.size(), picture, reason))
    return false;
  bytes = {};
  // map_picture copies from the target without a check, so a null one must stop here.
  if (options.target == nullptr) {
    if (reason != nullptr) *reason = "no palette to show the picture in";
    return false;
  }
  map_picture(picture, options, out);
  return true;
}

}  // namespace kit
