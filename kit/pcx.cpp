// The PCX codec. The writer makes one kind of file (version 5, RLE, 8 bits,
// one plane, 256-colour palette at the end); the reader takes what other
// programs write and refuses anything it cannot decode without guessing.
#include "kit/pcx.h"
#include "kit/pcx_rle.h"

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
using pcx_rle::kMaxRun;
using pcx_rle::kSlack;
// Larger than any picture this program shows; keeps a forged header from
// making us allocate gigabytes.
constexpr uint64_t kMaxPixels = uint64_t(1) << 26;
constexpr size_t kMaxFileSize = size_t(1) << 28;
// The screen the files are written from, stored in the screen-size fields.
constexpr int kScreenWidth = 800, kScreenHeight = 600;
constexpr int kDpi = 72;

// ---------------------------------------------------------------- reading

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
  if (width > 0xFFFF || height > 0xFFFF || width * height > kMaxPixels)
    return fail(reason, "PCX image too large");
  if (hd.bytes_per_line == 0) return fail(reason, "PCX bytes per line is zero");
  if (uint64_t(hd.bytes_per_line) * 8 < width * hd.bits)
    return fail(reason, "PCX bytes per line too small for the width");
  const uint64_t total = uint64_t(hd.bytes_per_line) * hd.planes * height;
  const uint64_t most = hd.encoding == 1 ? uint64_t(data_size) * kMaxRun : data_size;
  if (total > most) return fail(reason, "PCX data truncated");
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
      const int dr = r - palette_[3 * i], dg = g - palette_[3 * i + 1],
                db = b - palette_[3 * i + 2];
      const int d = dr * dr + dg * dg + db * db;
      if (d < best_distance) best = i, best_distance = d;
    }
    return uint8_t(best);
  }
  const uint8_t* palette_;
  uint32_t cache_[1 << kCacheBits];
};

// The colour table of an image with at most 16 colours: black and white for
// one bit in one plane, as Pillow shows them (CGA files keep other things
// in the header palette), otherwise the header's 16-colour palette.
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

// Turns decoded scan lines of the kinds other than 8 bits in one plane into
// indices of the target palette.
class RowMapper {
 public:
  RowMapper(const Header& hd, const uint8_t* target) : hd_(hd), nearest_(target) {
    if (hd.bits == 8) return;
    uint8_t colours[48];
    small_palette(hd, colours);
    for (int i = 0; i < 16; ++i)
      lookup_[i] = nearest_(colours[3 * i], colours[3 * i + 1], colours[3 * i + 2]);
  }
  void map(const uint8_t* line, uint8_t* row, int width) {
    if (hd_.bits == 8) {
      const size_t bpl = hd_.bytes_per_line;
      for (int x = 0; x < width; ++x) row[x] = nearest_(line[x], line[bpl + x], line[2 * bpl + x]);
      return;
    }
    for (int x = 0; x < width; ++x) row[x] = lookup_[small_index(hd_, line, x)];
  }

 private:
  const Header& hd_;
  NearestColour nearest_;
  uint8_t lookup_[16] = {};
};

// An 8-bit one-plane file keeps its palette at the end, after a 0x0C byte.
// Without one we use a grey ramp, as other readers show such files.
const uint8_t* find_vga_palette(const uint8_t* data, size_t size) {
  if (size < kHeaderSize + kPaletteTail) return nullptr;
  const uint8_t* tail = data + size - kPaletteTail;
  return tail[0] == kPaletteMarker ? tail + 1 : nullptr;
}

void grey_palette(uint8_t palette[768]) {
  for (int i = 0; i < 256; ++i)
    palette[3 * i] = palette[3 * i + 1] = palette[3 * i + 2] = uint8_t(i);
}

// 8 bits in one plane: the lines go straight into the picture wherever the
// line and its slack fit (what spills over is the next rows' room, written
// again when their turn comes), the last ones through a line buffer.
bool decode_indexed(const Header& hd, pcx_rle::LineDecoder& lines, PcxImage& image) {
  const size_t bpl = hd.bytes_per_line;
  std::vector<uint8_t> line(bpl + kSlack);
  for (int y = 0; y < image.height; ++y) {
    const size_t start = size_t(y) * image.width;
    uint8_t* row = image.pixels.data() + start;
    if (start + bpl + kSlack <= image.pixels.size()) {
      if (!lines.line(row, bpl)) return false;
      continue;
    }
    if (!lines.line(line.data(), bpl)) return false;
    std::memcpy(row, line.data(), image.width);
  }
  return true;
}

bool decode_mapped(const Header& hd, pcx_rle::LineDecoder& lines, const uint8_t* target,
                   PcxImage& image) {
  const size_t line_size = size_t(hd.bytes_per_line) * hd.planes;
  std::vector<uint8_t> line(line_size + kSlack);
  RowMapper mapper(hd, target);
  for (int y = 0; y < image.height; ++y) {
    if (!lines.line(line.data(), line_size)) return false;
    mapper.map(line.data(), image.pixels.data() + size_t(y) * image.width, image.width);
  }
  return true;
}

// ---------------------------------------------------------------- writing

void put16(uint8_t* at, int v) {
  at[0] = uint8_t(v & 0xFF);
  at[1] = uint8_t((v >> 8) & 0xFF);
}

void write_header(uint8_t* h, int width, int height, int bpl, const uint8_t* palette, int xmin,
                  int ymin) {
  std::memset(h, 0, kHeaderSize);
  h[0] = 0x0A;  // ZSoft
  h[1] = 5;     // version 5: 256-colour palette at the end
  h[2] = 1;     // run-length encoding
  h[3] = 8;     // bits per pixel in a plane
  put16(h + 4, xmin);
  put16(h + 6, ymin);
  put16(h + 8, xmin + width - 1);
  put16(h + 10, ymin + height - 1);
  put16(h + 12, kDpi);
  put16(h + 14, kDpi);
  std::memcpy(h + 16, palette, 48);  // the first 16 colours, for readers that look here
  h[65] = 1;                         // planes
  put16(h + 66, bpl);
  put16(h + 68, 1);  // palette info: colour
  put16(h + 70, kScreenWidth);
  put16(h + 72, kScreenHeight);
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

  PcxImage image;
  image.width = hd.xmax - hd.xmin + 1;
  image.height = hd.ymax - hd.ymin + 1;
  image.xmin = hd.xmin;
  image.ymin = hd.ymin;
  image.pixels.resize(size_t(image.width) * image.height);
  pcx_rle::ByteReader in(data + kHeaderSize, data_end - kHeaderSize);
  pcx_rle::LineDecoder lines(in, hd.encoding == 1);
  const bool ok = indexed ? decode_indexed(hd, lines, image)
                          : decode_mapped(hd, lines, target_palette, image);
  if (!ok) return fail(reason, "PCX data truncated");
  if (indexed && vga)
    std::memcpy(image.palette, vga, 768);
  else if (indexed)
    grey_palette(image.palette);
  else  // the indices refer to the target palette now
    std::memcpy(image.palette, target_palette, 768);
  image.mapped = !indexed;
  out = std::move(image);
  return true;
}

std::vector<uint8_t> pcx_encode(int width, int height, const uint8_t* pixels, size_t stride,
                                const uint8_t palette[768], int xmin, int ymin) {
  if (width <= 0 || height <= 0 || xmin < 0 || ymin < 0 || xmin + width - 1 > 0xFFFF ||
      ymin + height - 1 > 0xFFFF || !pixels || !palette)
    return {};
  const size_t bpl = width + (width & 1);  // even, padded with 0
  std::vector<uint8_t> bytes(kHeaderSize);
  bytes.reserve(kHeaderSize + bpl * height / 4 + kPaletteTail);  // drawings pack well
  write_header(bytes.data(), width, height, int(bpl), palette, xmin, ymin);
  std::vector<uint8_t> padded(bpl, 0), coded(2 * bpl);  // a line codes to 2 bpl at most
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = pixels + size_t(y) * stride;
    if (bpl != size_t(width)) row = static_cast<uint8_t*>(std::memcpy(padded.data(), row, width));
    uint8_t* end = pcx_rle::encode_line(row, bpl, coded.data());
    bytes.insert(bytes.end(), coded.data(), end);
  }
  bytes.push_back(kPaletteMarker);
  bytes.insert(bytes.end(), palette, palette + 768);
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
