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
// some entry's farthest corner, less any that another entry beats all over
// the cell), and every colour of that cell then weighs only those. A
// cell's list is drawn from the list of the cell of twice its size around
// it (down from cells of 64), which holds every entry it can hold, so a
// list costs a few dozen entries to make instead of the whole palette.
// Nearly every cell has at most four such entries: those are kept as four
// colour records (repeated to fill four), weighed all at once without a
// branch, eight pixels at a time where the processor has the instructions.
class NearestColour {
 public:
  explicit NearestColour(const uint8_t* palette);
  bool for_palette(const uint8_t* palette) const;
  // Builds every cell now, rather than each at the first colour in it.
  void build_all();
  const uint8_t* palette() const { return palette_; }
  uint8_t operator()(uint8_t r, uint8_t g, uint8_t b) {
    const uint32_t cell = cell_of(r, g, b);
    const uint32_t* four = &records_[4 * cell];
    if (four[0] == ~kOther) return by_list(cell, r, g, b);
    return uint8_t(best_of_four(four, r, g, b));
  }
  // A row of width pixels given as its three channels apart, as a 24-bit
  // PCX line holds them.
  void map_row(const uint8_t* red, const uint8_t* green, const uint8_t* blue, uint8_t* out,
               int width);
  // The same without the wide instructions, as on processors without them.
  void map_row_portable(const uint8_t* red, const uint8_t* green, const uint8_t* blue, uint8_t* out,
                        int width);

 private:
  // The first record of a cell weighed through its list instead: a cell not
  // yet built, or with more than four entries. (A real record can have this
  // value, white at index 255; its cell then goes the longer way, rightly.)
  // Records are kept inverted, so that this is the zero of fresh memory:
  // the tables cost nothing to start, and only the pages a picture touches.
  static constexpr uint32_t kOther = 0xFFFFFFFFu;
  static constexpr uint32_t kUnbuilt = 0;  // in lists_at_, which keeps offsets + 1
  static constexpr int kLevels = 4;        // cells of 64, 32, 16 and 8

  static uint32_t cell_of(int r, int g, int b) {
    return (uint32_t(r >> 3) << 10) | (uint32_t(g >> 3) << 5) | uint32_t(b >> 3);
  }
  // A record: red, green, blue and the index, one byte each (inverted);
  // weighed as the distance above the index, so the smaller is the nearer,
  // then the lower.
  static uint32_t weigh(uint32_t inverted, int r, int g, int b) {
    const uint32_t record = ~inverted;
    const int dr = r - int(record & 0xFF), dg = g - int((record >> 8) & 0xFF),
              db = b - int((record >> 16) & 0xFF);
    return uint32_t(dr * dr + dg * dg + db * db) << 8 | (record >> 24);
  }
  static uint32_t best_of_four(const uint32_t* four, int r, int g, int b) {
    uint32_t best = weigh(four[0], r, g, b);
    for (int k = 1; k < 4; ++k) {
      const uint32_t w = weigh(four[k], r, g, b);
      best = w < best ? w : best;
    }
    return best & 0xFF;
  }
  uint8_t by_list(uint32_t cell, int r, int g, int b);
  // The list of the cell of the level (0: of 64) holding the colour whose
  // channels' top bits are those of lo; made from the level above's.
  static uint32_t cell_at(int level, const int lo[3]);
  uint32_t list_of(int level, const int lo[3]);
  void build_children(int level, const int lo[3]);
  int drop_beaten(uint8_t* kept, int count, const int lo[3], int size) const;
  void keep_records(uint32_t cell, const uint8_t* list, int count);
  void map_row_wide(const uint8_t* red, const uint8_t* green, const uint8_t* blue, uint8_t* out,
                    int width);

  struct Free {
    void operator()(void* p) const;
  };
  template <class T>
  using Zeroed = std::unique_ptr<T[], Free>;

  uint8_t palette_[768];      // a copy: a table may be kept for later pictures
  Zeroed<uint32_t> records_;  // four per cell of 8 (inverted), or kOther first
  // Per level: offsets into lists_ of the cells built (64, 512, 4096 and
  // 32768 of them) plus one, or kUnbuilt.
  Zeroed<uint32_t> lists_at_[kLevels];
  // Per built cell: the count less one, then the entries.
  std::vector<uint8_t> lists_;
};

}  // namespace kit
