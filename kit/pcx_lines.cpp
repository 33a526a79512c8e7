/*
 * Builds a PCX file, coding again only rows that differ from the copies kept since the last call.
 * One pass refreshes lines and sums their lengths, a second joins them. Header and palette are
 * rewritten each time, so a new palette alone recodes nothing.
 */
#include "kit/pcx_lines.h"

#include <cstring>

#include "kit/pcx.h"
#include "kit/pcx_decoder.h"

namespace kit {

void PcxLines::reset(int width, int height, int xmin, int ymin) {
  width_ = width, height_ = height, xmin_ = xmin, ymin_ = ymin;
  rows_.assign(size_t(width) * height, 0);
  // Worst case is two bytes per padded pixel: width 5 pads to 6, giving 12.
  coded_.resize(size_t(2) * (width + 1) * height);
  length_.assign(height, 0);  // no line coded yet: every row is coded
}

const std::vector<uint8_t>& PcxLines::encode(int width, int height, const uint8_t* pixels,
                                             size_t stride, const uint8_t palette[768], int xmin,
                                             int ymin) {
  file_.clear();
  if (!pcx_encodable(width, height, xmin, ymin) || !pixels || !palette) return file_;
  if (!holds(width, height, xmin, ymin)) reset(width, height, xmin, ymin);
  const size_t slot = size_t(2) * (width + 1);
  size_t total = PcxHeaderSize + PcxPaletteTail;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = pixels + size_t(y) * stride;
    uint8_t* kept = &rows_[size_t(y) * width];
    // Without the zero test, an all-zero row would match the freshly cleared copy and never be
    // coded.
    if (length_[y] == 0 || std::memcmp(row, kept, width) != 0) {
      std::memcpy(kept, row, width);
      uint8_t* line = &coded_[y * slot];
      length_[y] = uint32_t(pcx_encode_row(kept, width, line) - line);
    }
    total += length_[y];
  }
  file_.resize(total);
  uint8_t* out = file_.data();
  pcx_encode_header(out, width, height, palette, xmin, ymin);
  out += PcxHeaderSize;
  for (int y = 0; y < height; ++y) {
    // Slots have spare room, so only the coded length is copied.
    std::memcpy(out, &coded_[y * slot], length_[y]);
    out += length_[y];
  }
  pcx_encode_tail(out, palette);
  return file_;
}

}  // namespace kit
