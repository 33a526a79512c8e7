// The nearest colour of a palette: the one rule by which the kit turns an
// RGB colour into a palette index (pictures from other programs, the
// pointer's black and white). Squared RGB distance, lowest index on ties.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace kit {

// The index of the palette colour nearest to (r, g, b), for one colour.
int nearest_color(const uint8_t* palette, int r, int g, int b);

// The same answer for many colours. The colour cube is cut into cells of
// 8 x 8 x 8; the first colour that falls into a cell lists the entries that
// can be nearest to anything in it (those no farther from the cell than
// the best entry's farthest corner), and every colour of that cell then
// searches only those. A photo touches a few thousand cells.
class NearestColour {
 public:
  explicit NearestColour(const uint8_t* palette);
  uint8_t operator()(uint8_t r, uint8_t g, uint8_t b) {
    const uint32_t cell = (uint32_t(r >> 3) << 10) | (uint32_t(g >> 3) << 5) | (b >> 3);
    uint32_t at = cells_[cell];
    if (at == kUnbuilt) at = build(cell);
    return search(at, r, g, b);
  }

 private:
  static constexpr uint32_t kUnbuilt = 0xFFFFFFFFu;
  uint32_t build(uint32_t cell);
  uint8_t search(uint32_t at, int r, int g, int b) const {
    const uint8_t* list = &candidates_[at];
    const int count = list[0] + 1;
    int best = list[1], best_distance = 1 << 30;
    for (int k = 1; k <= count; ++k) {
      const uint8_t* c = palette_ + 3 * list[k];
      const int dr = r - c[0], dg = g - c[1], db = b - c[2];
      const int d = dr * dr + dg * dg + db * db;
      if (d < best_distance) best = list[k], best_distance = d;
    }
    return uint8_t(best);
  }

  const uint8_t* palette_;
  std::unique_ptr<uint32_t[]> cells_;  // 32768 offsets into candidates_
  // Per built cell: the count less one, then the entries in index order, so
  // the search keeps the lowest index on ties.
  std::vector<uint8_t> candidates_;
};

}  // namespace kit
