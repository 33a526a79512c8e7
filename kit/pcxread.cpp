// Reading a PCX file: opened without waiting, taken only when it is a
// regular file, its header checked before anything else is read, and then
// no more read than that header implies, a piece at a time.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "kit/pcx.h"
#include "kit/pcx_decoder.h"

namespace kit {
namespace {

bool fail(std::string* reason, const char* text) {
  if (reason) *reason = text;
  return false;
}

bool read_at(int fd, uint8_t* into, size_t n, off_t at) {
  while (n > 0) {
    const ssize_t got = ::pread(fd, into, n, at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    into += got, n -= size_t(got), at += got;
  }
  return true;
}

// The data after the header, in order.
class FileSource : public pcx_rle::ByteSource {
 public:
  explicit FileSource(int fd) : fd_(fd) {}
  size_t read(uint8_t* into, size_t most) override {
    for (;;) {
      const ssize_t got = ::pread(fd_, into, most, at_);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return 0;
      at_ += got;
      return size_t(got);
    }
  }

 private:
  int fd_;
  off_t at_ = off_t(PcxHeaderSize);
};

}  // namespace

// A FIFO without a writer would block an open for reading, and a device
// or a folder is no picture: the open never waits, and only a regular file
// is kept. -1 with a reason otherwise.
int open_regular(const std::string& path, struct stat& st, std::string* reason) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    fail(reason, errno == ENOENT   ? "no such file"
                 : errno == EACCES ? "not allowed"
                                   : "cannot open");
    return -1;
  }
  const bool known = ::fstat(fd, &st) == 0;
  if (!known || !S_ISREG(st.st_mode)) {
    fail(reason, !known                ? "cannot read"
                 : S_ISDIR(st.st_mode) ? "a folder, not a picture"
                                       : "not a regular file");
    ::close(fd);
    return -1;
  }
  return fd;
}

namespace {

bool read_header(int fd, uint64_t size, uint8_t* header, std::string* reason) {
  if (size < PcxHeaderSize || !read_at(fd, header, PcxHeaderSize, 0) || header[0] != 0x0A)
    return fail(reason, "not a PCX file");
  return pcx_check_header(header, size - PcxHeaderSize, reason);
}

bool read_open_file(int fd, uint64_t size, PcxImage& out, std::string* reason,
                    const PcxOptions& options) {
  uint8_t header[PcxHeaderSize];
  if (!read_header(fd, size, header, reason)) return false;
  uint8_t tail[PcxPaletteTail];
  const bool has_tail = size >= PcxHeaderSize + PcxPaletteTail &&
                        read_at(fd, tail, PcxPaletteTail, off_t(size - PcxPaletteTail));
  FileSource source(fd);
  pcx_rle::ByteReader in(source, size_t(std::min(size - PcxHeaderSize, pcx_data_bound(header))));
  return pcx_decode_stream(header, in, has_tail ? tail : nullptr, size, out, reason, options);
}

}  // namespace

bool pcx_read_file(const std::string& path, PcxImage& out, std::string* reason,
                   const PcxOptions& options) {
  struct stat st;
  const int fd = open_regular(path, st, reason);
  if (fd < 0) return false;
  const bool ok = read_open_file(fd, uint64_t(st.st_size), out, reason, options);
  ::close(fd);
  return ok;
}

bool pcx_read_box(const std::string& path, int& xmin, int& ymin, int& xmax, int& ymax,
                  std::string* reason) {
  struct stat st;
  const int fd = open_regular(path, st, reason);
  if (fd < 0) return false;
  uint8_t header[PcxHeaderSize];
  const bool ok = read_header(fd, uint64_t(st.st_size), header, reason);
  ::close(fd);
  if (!ok) return false;
  xmin = header[4] | header[5] << 8, ymin = header[6] | header[7] << 8;
  xmax = header[8] | header[9] << 8, ymax = header[10] | header[11] << 8;
  return true;
}

bool pcx_read_corner(const std::string& path, int& xmin, int& ymin, std::string* reason) {
  int xmax, ymax;
  return pcx_read_box(path, xmin, ymin, xmax, ymax, reason);
}

bool pcx_read_file(const std::string& path, PcxImage& out, std::string* reason,
                   const uint8_t* target_palette) {
  PcxOptions options;
  options.target = target_palette;
  return pcx_read_file(path, out, reason, options);
}

}  // namespace kit
