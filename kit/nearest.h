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
// some entry's farthest corner), and every colour of that cell then
// searches only those; a cell with one such entry answers at once. A
// cell's list is drawn from the list of the cell of twice its size around
// it (down from cells of 64), which holds every entry it can hold, so a
// list costs a few dozen entries to make instead of the whole palette.
class NearestColour {
 public:
  explicit NearestColour(const uint8_t* palette);
  uint8_t operator()(uint8_t r, uint8_t g, uint8_t b) {
    const uint32_t cell = (uint32_t(r >> 3) << 10) | (uint32_t(g >> 3) << 5) | (b >> 3);
    uint32_t at = cells_[cell];
    if (at == kUnbuilt) at = build(cell);
    if ((at & kAlone) != 0) return uint8_t(at);
    return search(at, r, g, b);
  }

 private:
  static constexpr uint32_t kUnbuilt = 0xFFFFFFFFu;
  static constexpr uint32_t kAlone = 0x80000000u;  // with the one entry in the low byte
  static constexpr int kLevels = 4;                // cells of 64, 32, 16 and 8
  uint32_t build(uint32_t cell);
  // The list of the cell of the level (0: of 64) holding the colour whose
  // channels' top bits are those of lo; made from the level above's.
  uint32_t list_of(int level, const int lo[3]);
  // The entries come nearest to the cell first; one whose nearest point of
  // the cell is farther than the best so far is farther for any colour of
  // it, and so are all after it.
  uint8_t search(uint32_t at, int r, int g, int b) const {
    const uint32_t* list = &candidates_[at];
    const uint32_t* end = list + 1 + list[0];
    int best = 256, best_distance = 1 << 30;
    for (++list; list != end && int(*list >> 8) <= best_distance; ++list) {
      const int i = int(*list & 0xFF);
      const uint8_t* c = palette_ + 3 * i;
      const int dr = r - c[0], dg = g - c[1], db = b - c[2];
      const int d = dr * dr + dg * dg + db * db;
      if (d < best_distance || (d == best_distance && i < best)) best = i, best_distance = d;
    }
    return uint8_t(best);
  }

  const uint8_t* palette_;
  std::unique_ptr<uint32_t[]> cells_;  // 32768 cells of 8: offsets into candidates_, or kAlone
  // The coarser levels' cells (64, 512 and 4096 of them), offsets likewise.
  std::vector<uint32_t> coarse_[kLevels - 1];
  // Per built cell: the count, then the entries, nearest to the cell first
  // (lower index first among equals), each as its squared distance to the
  // cell above its index.
  std::vector<uint32_t> candidates_;
};

}  // namespace kit
