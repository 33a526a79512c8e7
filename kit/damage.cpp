// The screen's changed parts, found by comparing only what drawing marked.
#include "kit/damage.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace kit {

Rect unite(const Rect& a, const Rect& b) {
  if (a.w == 0) return b;
  if (b.w == 0) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

void Damage::mark(int minx, int maxx, int miny, int maxy) {
  minx = std::max(minx, 0);
  miny = std::max(miny, 0);
  maxx = std::min(maxx, ScreenWidth - 1);
  maxy = std::min(maxy, ScreenHeight - 1);
  if (minx > maxx || miny > maxy) return;
  for (int ty = miny / Tile; ty <= maxy / Tile; ++ty) {
    std::memset(&tiles_[ty * Columns + minx / Tile], 1, maxx / Tile - minx / Tile + 1);
    std::memset(&touched_[ty * Columns + minx / Tile], 1, maxx / Tile - minx / Tile + 1);
  }
  rows(miny / Tile, maxy / Tile);
  note(static_cast<uint64_t>(minx) << 48 | static_cast<uint64_t>(maxx) << 32 |
       static_cast<uint64_t>(miny) << 16 | static_cast<uint64_t>(maxy) | 1ull << 63);
}

void Damage::forget() {
  std::memset(tiles_, 0, sizeof tiles_);
  first_ = Rows;
  last_ = -1;
}

namespace {

static_assert(ScreenWidth % Damage::Tile == 0 && Damage::Tile == 16, "a tile row is two words");

uint64_t Word(const uint8_t* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// The first and last byte that differ in one tile row, in two word
// compares; false when the row is the same. Bytes are in memory order, the
// lowest first (both targets are little-endian).
bool Differs(const uint8_t* now, const uint8_t* was, int& first, int& last) {
  const uint64_t lo = Word(now) ^ Word(was), hi = Word(now + 8) ^ Word(was + 8);
  if ((lo | hi) == 0) return false;
  first = lo != 0 ? std::countr_zero(lo) / 8 : 8 + std::countr_zero(hi) / 8;
  last = hi != 0 ? 15 - std::countl_zero(hi) / 8 : 7 - std::countl_zero(lo) / 8;
  return true;
}

}  // namespace

Rect Damage::compare(int tx, int ty, const uint8_t* screen, uint8_t* shown) const {
  const int x0 = tx * Tile, y0 = ty * Tile;
  const int h = std::min(Tile, ScreenHeight - y0);
  Rect changed;
  for (int y = y0; y < y0 + h; ++y) {
    const uint8_t* now = screen + y * ScreenWidth + x0;
    uint8_t* was = shown + y * ScreenWidth + x0;
    int first, last;
    if (!Differs(now, was, first, last)) continue;
    std::memcpy(was + first, now + first, last - first + 1);
    changed = unite(changed, Rect{x0 + first, y, last - first + 1, 1});
  }
  return changed;
}

bool Damage::collect(const uint8_t* screen, uint8_t* shown, std::vector<Rect>& out) {
  if (!any()) return false;
  const int first = first_, last = last_;
  first_ = Rows;
  last_ = -1;
  // Changed tiles side by side in a tile row make one run; a run under one
  // with the same tiles in the row above joins it, so a vertical line or
  // a box's side is one rectangle, not one per tile.
  struct Run {
    int first, last;  // tile columns
    Rect rect;
  };
  std::vector<Run> above, row, next;
  const size_t before = out.size();
  for (int ty = first; ty <= last; ++ty) {
    row.clear();
    for (int tx = 0; tx < Columns; ++tx) {
      uint8_t& t = tiles_[ty * Columns + tx];
      if (t == 0) continue;
      t = 0;
      const Rect c = compare(tx, ty, screen, shown);
      if (c.w == 0) continue;
      if (!row.empty() && row.back().last == tx - 1) {
        row.back().last = tx;
        row.back().rect = unite(row.back().rect, c);
      } else {
        row.push_back({tx, tx, c});
      }
    }
    next.clear();
    for (Run& r : row) {
      auto same = std::find_if(above.begin(), above.end(), [&](const Run& a) {
        return a.first == r.first && a.last == r.last;
      });
      if (same != above.end()) {
        r.rect = unite(r.rect, same->rect);
        same->first = -1;  // taken
      }
      next.push_back(r);
    }
    for (const Run& a : above)
      if (a.first >= 0) out.push_back(a.rect);
    above.swap(next);
  }
  for (const Run& a : above) out.push_back(a.rect);
  return out.size() > before;
}

}  // namespace kit
