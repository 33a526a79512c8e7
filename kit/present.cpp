// What the frame last shown held, and the frame of what changed since.
#include <cstring>
#include <vector>

#include "kit/internal.h"

namespace kit {
namespace {

// Remembers the picture last handed to the backend, so that show_changes can tell what differs
// now. A changed palette or a set all flag costs one full-screen rectangle; otherwise the damage
// marks supply the rectangles. all starts true, so the first call presents the whole screen.
struct Shown {
  uint8_t screen[ScreenWidth * ScreenHeight] = {};
  uint8_t palette[768] = {};
  int pointer_x = 0, pointer_y = 0;
  bool pointer = false;
  bool all = true;
  long frames = 0;
  std::vector<Rect> rects;
};

Shown& shown() {
  static Shown* v = new Shown;  // never destroyed: global destructors still poll
  return *v;
}

// Trimmed at the right and bottom edges only: at x = ScreenWidth - 3 the rectangle is 3 wide.
Rect pointer_rect(int x, int y) {
  Rect r{x, y, PointerWidth, PointerHeight};
  if (r.x + r.w > ScreenWidth) r.w = ScreenWidth - r.x;
  if (r.y + r.h > ScreenHeight) r.h = ScreenHeight - r.y;
  return r;
}

}  // namespace

void show_all_next() { shown().all = true; }
long frames_shown() { return shown().frames; }

bool show_changes(Backend& b) {
  State& s = state();
  Shown& v = shown();
  v.rects.clear();
  if (v.all || std::memcmp(v.palette, s.palette, sizeof v.palette) != 0) {
    std::memcpy(v.screen, s.screen, sizeof v.screen);
    std::memcpy(v.palette, s.palette, sizeof v.palette);
    s.damage.forget();
    v.rects.push_back({0, 0, ScreenWidth, ScreenHeight});
  } else {
    s.damage.collect(s.screen, v.screen, v.rects);
    const bool moved = s.pointer_x != v.pointer_x || s.pointer_y != v.pointer_y;
    if (v.pointer != s.pointer_shown || (s.pointer_shown && moved)) {
      // The old place is redrawn to remove the pointer there, the new one to show it.
      if (v.pointer) v.rects.push_back(pointer_rect(v.pointer_x, v.pointer_y));
      if (s.pointer_shown) v.rects.push_back(pointer_rect(s.pointer_x, s.pointer_y));
    }
  }
  v.all = false;
  v.pointer = s.pointer_shown;
  v.pointer_x = s.pointer_x;
  v.pointer_y = s.pointer_y;
  if (v.rects.empty()) return false;
  // The frame borrows the live screen and v.rects, which the next call clears.
  Frame f{s.screen,
          s.palette,
          s.pointer_x,
          s.pointer_y,
          s.pointer_shown,
          v.rects.data(),
          static_cast<int>(v.rects.size())};
  b.present(f);
  ++v.frames;
  return true;
}

}  // namespace kit
