// The PCX writer for pictures written again and again with few changes (the
// undo steps and the recovery copy of the drawing area): it keeps the last
// picture's rows and their coded lines, and codes again only the rows that
// differ, so the cost of a file follows the change. The bytes are those of
// pcx_encode: each line is coded on its own, runs never cross a line.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit {

class PcxLines {
 public:
  // The file pcx_encode would give (empty where it would), valid until the
  // next call.
  const std::vector<uint8_t>& encode(int width, int height, const uint8_t* pixels, size_t stride,
                                     const uint8_t palette[768], int xmin, int ymin);
  // The last picture's place and size, to choose among several kept.
  bool holds(int width, int height, int xmin, int ymin) const {
    return width == width_ && height == height_ && xmin == xmin_ && ymin == ymin_;
  }

 private:
  void reset(int width, int height, int xmin, int ymin);

  int width_ = 0, height_ = 0, xmin_ = 0, ymin_ = 0;
  std::vector<uint8_t> rows_;     // the rows last coded, width_ bytes each
  std::vector<uint8_t> coded_;    // each row's line in a slot of 2 (width_ + 1) bytes
  std::vector<uint32_t> length_;  // of each line
  std::vector<uint8_t> file_;
};

}  // namespace kit
