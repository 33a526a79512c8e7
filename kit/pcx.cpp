// The PCX codec. The writer makes one kind of file (version 5, RLE, 8 bits,
// one plane, 256-colour palette at the end); the reader takes what other
// programs write and refuses anything it cannot decode without guessing.
#include "kit/pcx.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kit {
namespace {

constexpr size_t kHeaderSize = 128;
constexpr size_t kPaletteTail = 769;  // 0x0C and 768 palette bytes
constexpr uint8_t kPaletteMarker = 0x0C;
constexpr int kMaxRun = 63;
// Larger than any picture this program shows; keeps a forged header from
// making us allocate gigabytes.
constexpr uint64_t kMaxPixels = uint64_t(1) << 26;
constexpr size_t kMaxFileSize = size_t(1) << 28;
// The screen the files are written from, stored in the screen-size fields.
constexpr int kScreenWidth = 800, kScreenHeight = 600;
constexpr int kDpi = 72;

// ---------------------------------------------------------------- reading

// Every byte of the file goes through this: past the end it gives 0 and
// remembers that it ran out, so the decoder needs no bounds checks of its own.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t byte() {
    if (pos_ < size_) return data_[pos_++];
    overrun_ = true;
    return 0;
  }
  bool overrun() const { return overrun_; }
  size_t left() const { return size_ - pos_; }
  const uint8_t* here() const { return data_ + pos_; }
  void skip(size_t n) { pos_ += n; }  // callers check left() first

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool overrun_ = false;
};

uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

struct Header {
  int version, encoding, bits, planes, bytes_per_line;
  int xmin, ymin, xmax, ymax;
  const uint8_t* ega_palette;  // 16 entries of the header
};

Header parse_header(const uint8_t* h) {
  Header hd;
  hd.version = h[1];
  hd.encoding = h[2];
  hd.bits = h[3];
  hd.xmin = le16(h + 4);
  hd.ymin = le16(h + 6);
  hd.xmax = le16(h + 8);
  hd.ymax = le16(h + 10);
  hd.ega_palette = h + 16;
  hd.planes = h[65];
  hd.bytes_per_line = le16(h + 66);
  return hd;
}

bool fail(std::string* reason, const char* text) {
  if (reason) *reason = text;
  return false;
}

bool supported_kind(int bits, int planes) {
  if (planes == 1) return bits == 1 || bits == 2 || bits == 4 || bits == 8;
  if (bits == 1) return planes >= 2 && planes <= 4;
  return bits == 8 && (planes == 3 || planes == 4);
}

// Checks the header against itself and the file size, so that nothing is
// allocated for an image the data cannot hold.
bool check_header(const Header& hd, size_t data_size, std::string* reason) {
  if (hd.version > 5) return fail(reason, "unknown PCX version");
  if (hd.encoding != 0 && hd.encoding != 1) return fail(reason, "unknown PCX encoding");
  if (hd.xmax < hd.xmin || hd.ymax < hd.ymin) return fail(reason, "PCX size is zero or negative");
  if (!supported_kind(hd.bits, hd.planes)) return fail(reason, "unsupported PCX bits and planes");
  const uint64_t width = uint64_t(hd.xmax - hd.xmin) + 1, height = uint64_t(hd.ymax - hd.ymin) + 1;
  if (width * height > kMaxPixels) return fail(reason, "PCX image too large");
  if (hd.bytes_per_line == 0) return fail(reason, "PCX bytes per line is zero");
  if (uint64_t(hd.bytes_per_line) * 8 < width * hd.bits)
    return fail(reason, "PCX bytes per line too small for the width");
  const uint64_t total = uint64_t(hd.bytes_per_line) * hd.planes * height;
  const uint64_t most = hd.encoding == 1 ? uint64_t(data_size) * kMaxRun : data_size;
  if (total > most) return fail(reason, "PCX data truncated");
  return true;
}

// Decodes the whole stream of scan lines at once: runs may cross line and
// plane ends, as some writers make them.
bool unpack_rle(ByteReader& in, uint8_t* out, size_t total) {
  size_t n = 0;
  while (n < total) {
    // Fast path while at least two bytes are surely there.
    if (in.left() >= 2) {
      const uint8_t* p = in.here();
      uint8_t b = p[0];
      if (b < 0xC0) {
        out[n++] = b;
        in.skip(1);
        continue;
      }
      size_t count = b & 0x3F;
      if (count > total - n) count = total - n;
      std::memset(out + n, p[1], count);
      n += count;
      in.skip(2);
      continue;
    }
    uint8_t b = in.byte();
    size_t count = 1;
    if (b >= 0xC0) {
      count = b & 0x3F;
      b = in.byte();
    }
    if (in.overrun()) return false;
    if (count > total - n) count = total - n;
    std::memset(out + n, b, count);
    n += count;
  }
  return true;
}

bool unpack(ByteReader& in, int encoding, uint8_t* out, size_t total) {
  if (encoding == 1) return unpack_rle(in, out, total);
  if (in.left() < total) return false;
  std::memcpy(out, in.here(), total);
  return true;
}

// Maps colours to the nearest entry of a palette (squared RGB distance,
// lowest index on ties), remembering recent answers: pictures repeat colours.
class NearestColour {
 public:
  explicit NearestColour(const uint8_t* palette) : palette_(palette) {
    for (auto& slot : cache_) slot = kEmpty;
  }
  uint8_t operator()(uint8_t r, uint8_t g, uint8_t b) {
    const uint32_t key = (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
    uint32_t& slot = cache_[(key * 2654435761u) >> (32 - kCacheBits)];
    if ((slot >> 8) == key && slot != kEmpty) return uint8_t(slot);
    const uint8_t index = search(r, g, b);
    slot = (key << 8) | index;
    return index;
  }

 private:
  static constexpr int kCacheBits = 12;
  // An empty slot looks like white mapped to 255; that pair is just never
  // cached, which costs a search and nothing else.
  static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
  uint8_t search(int r, int g, int b) const {
    int best = 0, best_distance = 1 << 30;
    for (int i = 0; i < 256; ++i) {
      const int dr = r - palette_[3 * i], dg = g - palette_[3 * i + 1], db = b - palette_[3 * i + 2];
      const int d = dr * dr + dg * dg + db * db;
      if (d < best_distance) best = i, best_distance = d;
    }
    return uint8_t(best);
  }
  const uint8_t* palette_;
  uint32_t cache_[1 << kCacheBits];
};

// The colour table of an image with at most 16 colours: black and white for
// one bit in one plane (the header palette of such files is rarely set),
// otherwise the header's 16-colour palette.
void small_palette(const Header& hd, uint8_t colours[48]) {
  if (hd.bits == 1 && hd.planes == 1) {
    std::memset(colours, 0, 48);
    std::memset(colours + 3, 255, 3);
    return;
  }
  std::memcpy(colours, hd.ega_palette, 48);
}

// Colour index of pixel x of a scan line of 1, 2 or 4 bits packed, or of
// 1 bit in several planes (plane p gives bit p).
int small_index(const Header& hd, const uint8_t* line, int x) {
  if (hd.planes == 1) {
    const int bit = x * hd.bits;
    const int shift = 8 - hd.bits - (bit & 7);
    return (line[bit >> 3] >> shift) & ((1 << hd.bits) - 1);
  }
  int index = 0;
  for (int p = 0; p < hd.planes; ++p)
    index |= ((line[p * hd.bytes_per_line + (x >> 3)] >> (7 - (x & 7))) & 1) << p;
  return index;
}

void map_small(const Header& hd, const uint8_t* raw, const uint8_t* target, PcxImage& out) {
  uint8_t colours[48];
  small_palette(hd, colours);
  NearestColour nearest(target);
  uint8_t lookup[16];
  for (int i = 0; i < 16; ++i) lookup[i] = nearest(colours[3 * i], colours[3 * i + 1], colours[3 * i + 2]);
  const size_t line_size = size_t(hd.bytes_per_line) * hd.planes;
  for (int y = 0; y < out.height; ++y) {
    const uint8_t* line = raw + y * line_size;
    uint8_t* row = out.pixels.data() + size_t(y) * out.width;
    for (int x = 0; x < out.width; ++x) row[x] = lookup[small_index(hd, line, x)];
  }
}

void map_rgb(const Header& hd, const uint8_t* raw, const uint8_t* target, PcxImage& out) {
  NearestColour nearest(target);
  const size_t bpl = hd.bytes_per_line, line_size = bpl * hd.planes;
  for (int y = 0; y < out.height; ++y) {
    const uint8_t* r = raw + y * line_size;
    const uint8_t* g = r + bpl;
    const uint8_t* b = g + bpl;
    uint8_t* row = out.pixels.data() + size_t(y) * out.width;
    for (int x = 0; x < out.width; ++x) row[x] = nearest(r[x], g[x], b[x]);
  }
}

// An 8-bit one-plane file keeps its palette at the end, after a 0x0C byte.
// Without one we use a grey ramp, as other readers show such files.
const uint8_t* find_vga_palette(const uint8_t* data, size_t size) {
  if (size < kHeaderSize + kPaletteTail) return nullptr;
  const uint8_t* tail = data + size - kPaletteTail;
  return tail[0] == kPaletteMarker ? tail + 1 : nullptr;
}

void grey_palette(uint8_t palette[768]) {
  for (int i = 0; i < 256; ++i) palette[3 * i] = palette[3 * i + 1] = palette[3 * i + 2] = uint8_t(i);
}

void copy_indexed(const Header& hd, const uint8_t* raw, PcxImage& out) {
  for (int y = 0; y < out.height; ++y)
    std::memcpy(out.pixels.data() + size_t(y) * out.width, raw + size_t(y) * hd.bytes_per_line,
                out.width);
}

// ---------------------------------------------------------------- writing

// The writer's output: bytes appended to a vector, so it is tested in memory.
class ByteSink {
 public:
  explicit ByteSink(std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  void byte(uint8_t b) { bytes_.push_back(b); }
  void le16(int v) {
    byte(uint8_t(v & 0xFF));
    byte(uint8_t((v >> 8) & 0xFF));
  }
  void bytes(const uint8_t* p, size_t n) { bytes_.insert(bytes_.end(), p, p + n); }
  void zeros(size_t n) { bytes_.resize(bytes_.size() + n, 0); }

 private:
  std::vector<uint8_t>& bytes_;
};

void write_header(ByteSink& out, int width, int height, int bpl, const uint8_t* palette, int xmin,
                  int ymin) {
  out.byte(0x0A);  // ZSoft
  out.byte(5);     // version 5: 256-colour palette at the end
  out.byte(1);     // run-length encoding
  out.byte(8);     // bits per pixel in a plane
  out.le16(xmin);
  out.le16(ymin);
  out.le16(xmin + width - 1);
  out.le16(ymin + height - 1);
  out.le16(kDpi);
  out.le16(kDpi);
  out.bytes(palette, 48);  // the first 16 colours, for readers that look here
  out.byte(0);             // reserved
  out.byte(1);             // planes
  out.le16(bpl);
  out.le16(1);  // palette info: colour
  out.le16(kScreenWidth);
  out.le16(kScreenHeight);
  out.zeros(54);
}

// One scan line: runs never cross its end; a single byte of 0xC0 or more is
// written as a run of one, or it would read as a count.
void write_line(ByteSink& out, const uint8_t* line, int bpl) {
  int x = 0;
  while (x < bpl) {
    const uint8_t value = line[x];
    int run = 1;
    while (run < kMaxRun && x + run < bpl && line[x + run] == value) ++run;
    if (run > 1 || value >= 0xC0) out.byte(uint8_t(0xC0 | run));
    out.byte(value);
    x += run;
  }
}

}  // namespace

bool pcx_decode(const uint8_t* data, size_t size, PcxImage& out, std::string* reason,
                const uint8_t* target_palette) {
  if (!data || size < kHeaderSize) return fail(reason, "not a PCX file");
  if (data[0] != 0x0A) return fail(reason, "not a PCX file");
  const Header hd = parse_header(data);
  const bool indexed = hd.bits == 8 && hd.planes == 1;
  const uint8_t* vga = indexed ? find_vga_palette(data, size) : nullptr;
  // The image data stop where the palette starts.
  const size_t data_end = vga ? size - kPaletteTail : size;
  if (!check_header(hd, data_end - kHeaderSize, reason)) return false;
  if (!indexed && !target_palette) return fail(reason, "PCX kind needs a target palette");

  const size_t total = size_t(hd.bytes_per_line) * hd.planes * (hd.ymax - hd.ymin + 1);
  std::vector<uint8_t> raw(total);
  ByteReader in(data + kHeaderSize, data_end - kHeaderSize);
  if (!unpack(in, hd.encoding, raw.data(), total)) return fail(reason, "PCX data truncated");

  PcxImage image;
  image.width = hd.xmax - hd.xmin + 1;
  image.height = hd.ymax - hd.ymin + 1;
  image.xmin = hd.xmin;
  image.ymin = hd.ymin;
  image.pixels.resize(size_t(image.width) * image.height);
  if (indexed) {
    copy_indexed(hd, raw.data(), image);
    if (vga)
      std::memcpy(image.palette, vga, 768);
    else
      grey_palette(image.palette);
  } else {
    if (hd.bits == 8)
      map_rgb(hd, raw.data(), target_palette, image);
    else
      map_small(hd, raw.data(), target_palette, image);
    // The indices now refer to the target palette.
    std::memcpy(image.palette, target_palette, 768);
    image.mapped = true;
  }
  out = std::move(image);
  return true;
}

std::vector<uint8_t> pcx_encode(int width, int height, const uint8_t* pixels, size_t stride,
                                const uint8_t palette[768], int xmin, int ymin) {
  std::vector<uint8_t> bytes;
  if (width <= 0 || height <= 0 || xmin < 0 || ymin < 0 || xmin + width - 1 > 0xFFFF ||
      ymin + height - 1 > 0xFFFF || !pixels || !palette)
    return bytes;
  const int bpl = width + (width & 1);  // even, padded with 0
  bytes.reserve(kHeaderSize + size_t(bpl) * height / 2 + kPaletteTail);
  ByteSink out(bytes);
  write_header(out, width, height, bpl, palette, xmin, ymin);
  std::vector<uint8_t> line(bpl, 0);
  for (int y = 0; y < height; ++y) {
    std::memcpy(line.data(), pixels + size_t(y) * stride, width);
    write_line(out, line.data(), bpl);
  }
  out.byte(kPaletteMarker);
  out.bytes(palette, 768);
  return bytes;
}

bool pcx_read_file(const std::string& path, PcxImage& out, std::string* reason,
                   const uint8_t* target_palette) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return fail(reason, "cannot open file");
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
    if (bytes.size() + n > kMaxFileSize) {
      std::fclose(f);
      return fail(reason, "file too large");
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  const bool read_error = std::ferror(f);
  std::fclose(f);
  if (read_error) return fail(reason, "cannot read file");
  return pcx_decode(bytes.data(), bytes.size(), out, reason, target_palette);
}

namespace {

bool write_all(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

// A name beside the target that no other writer of this process or another
// one picks at the same time.
std::string temporary_name(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

}  // namespace

bool write_file_atomic(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string temp = temporary_name(path);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = write_all(fd, bytes);
  ok = (::close(fd) == 0) && ok;
  ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace kit
