// Which parts of the screen may have changed since the frame last shown.
// Drawing marks 16 x 16 tiles; collecting compares only the marked tiles
// with a copy of what was shown, so drawing a pixel over itself (a pencil
// held still, a preview drawn and erased between two polls) costs no frame.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "kit/headless.h"

namespace kit {

// A screen rectangle: upper-left corner and size in pixels.
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};
// The smallest rectangle holding both (either may be empty, w == 0).
Rect unite(const Rect& a, const Rect& b);

class Damage {
 public:
  Damage() { std::memset(touched_, 1, sizeof touched_); }
  static constexpr int Tile = 16;
  static constexpr int Columns = (ScreenWidth + Tile - 1) / Tile;
  static constexpr int Rows = (ScreenHeight + Tile - 1) / Tile;

  // The pixel (inside the screen) may have changed.
  void mark(int x, int y) {
    tiles_[(y / Tile) * Columns + x / Tile] = 1;
    touched_[(y / Tile) * Columns + x / Tile] = 1;
    rows(y / Tile, y / Tile);
    drawn(x, y);
  }
  // The pixel was drawn over with its own value: no change, but the place
  // counts in the pattern (a spray's dot on dots keeps the spray going).
  void drawn(int x, int y) { note(static_cast<uint64_t>(x) << 16 | static_cast<uint64_t>(y)); }
  // The rectangle, bounds inclusive, may have changed; cut to the screen.
  void mark(int minx, int maxx, int miny, int maxy);
  void mark_all() { mark(0, ScreenWidth - 1, 0, ScreenHeight - 1); }
  bool any() const { return last_ >= 0; }
  // Where drawing went since the last call, as one number (0: nowhere),
  // its pixels changed or not; the same number twice running means the
  // program drew the same places again (a pencil held still), a new one
  // that it draws anew (a spray).
  uint64_t take_pattern() {
    const uint64_t p = pattern_;
    pattern_ = 0;
    return p;
  }
  void forget();

  // Calls each(tile) for every tile (row * Columns + column) marked since
  // the last call, and forgets them: the recorder's digest hashes only
  // those again (kit/digest.cpp). At first every tile counts as marked.
  template <class Each>
  void take_touched(Each&& each) {
    for (int t = 0; t < Rows * Columns; ++t)
      if (touched_[t] != 0) {
        touched_[t] = 0;
        each(t);
      }
  }

  // Compares the marked tiles of screen with shown, copies what differs
  // into shown, forgets the marks, and appends the rectangles that really
  // changed to out (neighbouring tiles joined). True when any did.
  bool collect(const uint8_t* screen, uint8_t* shown, std::vector<Rect>& out);

 private:
  // The changed part of one tile, or w == 0.
  Rect compare(int tx, int ty, const uint8_t* screen, uint8_t* shown) const;

  // The tile rows marked lie in first_..last_ (none while last_ < 0); a
  // collect looks at no other.
  void rows(int first, int last) {
    if (first < first_) first_ = first;
    if (last > last_) last_ = last;
  }

  void note(uint64_t place) { pattern_ = (pattern_ ^ place) * 0x100000001b3ull + 1; }

  uint8_t tiles_[Rows * Columns] = {};
  uint8_t touched_[Rows * Columns];  // for take_touched, apart from the frames' marks
  uint64_t pattern_ = 0;
  int first_ = Rows, last_ = -1;
};

}  // namespace kit
