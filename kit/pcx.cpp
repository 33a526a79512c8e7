// The PCX codec. The writer makes one kind of file (version 5, RLE, 8 bits,
// one plane, 256-colour palette at the end); the reader takes what other
// programs write and refuses anything it cannot decode without guessing.
#include "kit/pcx.h"
#include "kit/mapped_rows.h"
#include "kit/nearest.h"
#include "kit/pcx_decoder.h"
#include "kit/pcx_rle.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace kit {
namespace {

constexpr size_t kHeaderSize = PcxHeaderSize;
constexpr size_t kPaletteTail = PcxPaletteTail;
constexpr uint8_t kPaletteMarker = 0x0C;
using pcx_rle::kMaxRun;
using pcx_rle::kSlack;
// The most pixels kept from one picture: far more than the program shows
// (only the part it shows is kept), and a bound on what a whole-picture
// decode allocates. The picture itself may be any size its header states.
constexpr uint64_t kMaxKeptPixels = uint64_t(1) << 26;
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

}  // namespace

// Checks the header against itself and the file size, so that nothing is
// allocated for an image the data cannot hold. The reasons are short: the
// status line shows them after the file's name.
bool pcx_check_header(const uint8_t* header, uint64_t data_size, std::string* reason) {
  const Header hd = parse_header(header);
  if (hd.version > 5) return fail(reason, "unknown PCX version");
  if (hd.encoding != 0 && hd.encoding != 1) return fail(reason, "unknown encoding");
  if (hd.xmax < hd.xmin || hd.ymax < hd.ymin) return fail(reason, "no pixels");
  if (!supported_kind(hd.bits, hd.planes)) return fail(reason, "unsupported bits and planes");
  const uint64_t width = uint64_t(hd.xmax - hd.xmin) + 1, height = uint64_t(hd.ymax - hd.ymin) + 1;
  if (uint64_t(hd.bytes_per_line) * 8 < width * hd.bits) return fail(reason, "lines too short");
  const uint64_t total = uint64_t(hd.bytes_per_line) * hd.planes * height;
  const uint64_t most = hd.encoding == 1 ? data_size * kMaxRun : data_size;
  if (total > most) return fail(reason, "truncated");
  return true;
}

uint64_t pcx_data_bound(const uint8_t* header) {
  const Header hd = parse_header(header);
  const uint64_t total = uint64_t(hd.bytes_per_line) * hd.planes *
                         (uint64_t(hd.ymax - hd.ymin) + 1);
  return hd.encoding == 1 ? 2 * total + kSlack : total;
}

namespace {

// The colour table of an image with at most 16 colours. One bit in one
// plane: the two colours of the header palette, as netpbm shows them, or
// black and white where those two are the same (Pillow leaves them zero).
// Otherwise the header's 16-colour palette.
void small_palette(const Header& hd, uint8_t colours[48]) {
  std::memcpy(colours, hd.ega_palette, 48);
  if (hd.bits == 1 && hd.planes == 1 && std::memcmp(colours, colours + 3, 3) == 0) {
    std::memset(colours, 0, 3);
    std::memset(colours + 3, 255, 3);
  }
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

// Turns the kept part of decoded scan lines of 1, 2 or 4 bits into
// indices of the target palette.
class RowMapper {
 public:
  RowMapper(const Header& hd, const uint8_t* target) : hd_(hd) {
    uint8_t colours[48];
    small_palette(hd, colours);
    for (int i = 0; i < 16; ++i)
      lookup_[i] = uint8_t(
          nearest_color(target, colours[3 * i], colours[3 * i + 1], colours[3 * i + 2]));
  }
  void map(const uint8_t* line, uint8_t* row, int left, int width) {
    for (int x = 0; x < width; ++x) row[x] = lookup_[small_index(hd_, line, left + x)];
  }

 private:
  const Header& hd_;
  uint8_t lookup_[16] = {};
};

void grey_palette(uint8_t palette[768]) {
  for (int i = 0; i < 256; ++i)
    palette[3 * i] = palette[3 * i + 1] = palette[3 * i + 2] = uint8_t(i);
}

// The part of the picture kept, cut to it.
struct Window {
  int left, top, width, height;
};

Window kept_part(const PcxOptions& o, int width, int height) {
  Window w;
  w.left = std::clamp(o.left, 0, width);
  w.top = std::clamp(o.top, 0, height);
  w.width = std::clamp(int(std::min<int64_t>(int64_t(o.left) + o.width, width)) - w.left, 0, width);
  w.height = std::clamp(int(std::min<int64_t>(int64_t(o.top) + o.height, height)) - w.top, 0,
                        height);
  if (w.width == 0 || w.height == 0) w.width = w.height = 0;  // nothing kept: no rows of no pixels
  return w;
}

// Only the kept part is copied out (8 bits in one plane: the indices as
// they stand, the palette is known only at the end) or mapped. The lines
// after it are decoded only where the palette depends on where the data
// end (8 bits in one plane); a photo larger than the drawing area costs
// only the lines shown.
bool decode_lines(const Header& hd, pcx_rle::LineDecoder& lines, const uint8_t* target,
                  const Window& w, PcxImage& image) {
  const bool indexed = hd.bits == 8 && hd.planes == 1;
  const size_t line_size = size_t(hd.bytes_per_line) * hd.planes;
  std::vector<uint8_t> line(line_size + kSlack);
  // Colours by channel (24 bits, or 32 with the fourth left aside) are
  // mapped as the lines come; the small kinds through their 16 colours.
  const bool by_channel = hd.bits == 8 && !indexed;
  std::optional<MappedRows> channel_rows;
  std::optional<RowMapper> mapper;
  if (by_channel)
    channel_rows.emplace(target, image.pixels.data(), w.width, w.height);
  else if (!indexed)
    mapper.emplace(hd, target);
  // Whole 8-bit lines go straight into the picture where the line and its
  // slack fit (what spills over is the next rows' room, written again when
  // their turn comes).
  const bool whole_lines = indexed && w.left == 0 && w.width == image.file_width;
  const int lines_needed = indexed ? image.file_height : w.top + w.height;
  for (int y = 0; y < lines_needed; ++y) {
    const bool kept = y >= w.top && y < w.top + w.height && w.width > 0;
    uint8_t* row = kept ? image.pixels.data() + size_t(y - w.top) * w.width : nullptr;
    if (kept && whole_lines &&
        size_t(row - image.pixels.data()) + line_size + kSlack <= image.pixels.size()) {
      if (!lines.line(row, line_size)) return false;
      continue;
    }
    if (!lines.line(line.data(), line_size)) return false;
    if (!kept) continue;
    if (indexed)
      std::memcpy(row, line.data() + w.left, w.width);
    else if (by_channel)
      channel_rows->put(y - w.top, line.data() + w.left, hd.bytes_per_line);
    else
      mapper->map(line.data(), row, w.left, w.width);
  }
  if (channel_rows) channel_rows->finish();
  return true;
}

// An 8-bit file in another palette than the target's, mapped to it.
void map_indices(PcxImage& image, const uint8_t* target) {
  NearestColour nearest(target);
  uint8_t lookup[256];
  for (int i = 0; i < 256; ++i)
    lookup[i] = nearest(image.palette[3 * i], image.palette[3 * i + 1], image.palette[3 * i + 2]);
  for (uint8_t& p : image.pixels) p = lookup[p];
  std::memcpy(image.palette, target, 768);
  image.mapped = true;
}

// The palette of an 8-bit file: after the pixel data, a 0x0C byte 769 bytes
// before the end, then the 768 bytes. Decided by where the data end, as
// Pillow does, not by the marker alone: a file without a palette may have
// 0x0C there among its pixels. Without one, a grey ramp, as other readers
// show such files.
void indexed_palette(const uint8_t* tail, uint64_t data_end, uint64_t file_size, PcxImage& image) {
  if (tail != nullptr && tail[0] == kPaletteMarker && data_end + kPaletteTail <= file_size)
    std::memcpy(image.palette, tail + 1, 768);
  else
    grey_palette(image.palette);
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

bool pcx_decode_stream(const uint8_t* header, pcx_rle::ByteReader& in, const uint8_t* tail,
                       uint64_t file_size, PcxImage& out, std::string* reason,
                       const PcxOptions& options) {
  if (header[0] != 0x0A) return fail(reason, "not a PCX file");
  if (!pcx_check_header(header, file_size - kHeaderSize, reason)) return false;
  const Header hd = parse_header(header);
  const bool indexed = hd.bits == 8 && hd.planes == 1;
  if (!indexed && !options.target) return fail(reason, "needs a palette to show in");

  PcxImage image;
  image.file_width = hd.xmax - hd.xmin + 1;
  image.file_height = hd.ymax - hd.ymin + 1;
  image.xmin = hd.xmin;
  image.ymin = hd.ymin;
  const Window w = kept_part(options, image.file_width, image.file_height);
  if (uint64_t(w.width) * uint64_t(w.height) > kMaxKeptPixels) return fail(reason, "too large");
  image.width = w.width;
  image.height = w.height;
  image.pixels.resize(size_t(w.width) * w.height);
  pcx_rle::LineDecoder lines(in, hd.encoding == 1);
  if (!decode_lines(hd, lines, options.target, w, image)) return fail(reason, "truncated");
  if (indexed) {
    indexed_palette(tail, kHeaderSize + in.consumed(), file_size, image);
    if (options.target && options.map_indexed &&
        std::memcmp(image.palette, options.target, 768) != 0)
      map_indices(image, options.target);
  } else {  // the indices refer to the target palette now
    std::memcpy(image.palette, options.target, 768);
    image.mapped = true;
  }
  out = std::move(image);
  return true;
}

bool pcx_decode(const uint8_t* data, size_t size, PcxImage& out, std::string* reason,
                const PcxOptions& options) {
  if (!data || size < kHeaderSize) return fail(reason, "not a PCX file");
  pcx_rle::ByteReader in(data + kHeaderSize, size - kHeaderSize);
  const uint8_t* tail = size >= kHeaderSize + kPaletteTail ? data + size - kPaletteTail : nullptr;
  return pcx_decode_stream(data, in, tail, size, out, reason, options);
}

bool pcx_decode(const uint8_t* data, size_t size, PcxImage& out, std::string* reason,
                const uint8_t* target_palette) {
  PcxOptions options;
  options.target = target_palette;
  return pcx_decode(data, size, out, reason, options);
}

bool pcx_encodable(int width, int height, int xmin, int ymin) {
  return width > 0 && height > 0 && xmin >= 0 && ymin >= 0 && xmin + width - 1 <= 0xFFFF &&
         ymin + height - 1 <= 0xFFFF;
}

void pcx_encode_header(uint8_t* out, int width, int height, const uint8_t palette[768], int xmin,
                       int ymin) {
  write_header(out, width, height, width + (width & 1), palette, xmin, ymin);
}

uint8_t* pcx_encode_row(const uint8_t* row, int width, uint8_t* out) {
  const size_t bpl = width + (width & 1);  // even, padded with 0
  if (bpl == size_t(width)) return pcx_rle::encode_line(row, bpl, out);
  uint8_t padded[0x10000 + 1];
  std::memcpy(padded, row, width);
  padded[width] = 0;
  return pcx_rle::encode_line(padded, bpl, out);
}

void pcx_encode_tail(uint8_t* out, const uint8_t palette[768]) {
  out[0] = kPaletteMarker;
  std::memcpy(out + 1, palette, 768);
}

std::vector<uint8_t> pcx_encode(int width, int height, const uint8_t* pixels, size_t stride,
                                const uint8_t palette[768], int xmin, int ymin) {
  if (!pcx_encodable(width, height, xmin, ymin) || !pixels || !palette) return {};
  const size_t bpl = width + (width & 1);
  std::vector<uint8_t> bytes(kHeaderSize);
  bytes.reserve(kHeaderSize + bpl * height / 4 + kPaletteTail);  // drawings pack well
  pcx_encode_header(bytes.data(), width, height, palette, xmin, ymin);
  std::vector<uint8_t> coded(2 * bpl);  // a line codes to 2 bpl at most
  for (int y = 0; y < height; ++y) {
    uint8_t* end = pcx_encode_row(pixels + size_t(y) * stride, width, coded.data());
    bytes.insert(bytes.end(), coded.data(), end);
  }
  bytes.resize(bytes.size() + kPaletteTail);
  pcx_encode_tail(bytes.data() + bytes.size() - kPaletteTail, palette);
  return bytes;
}

}  // namespace kit
