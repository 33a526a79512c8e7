// fg_flood: a scanline fill with an explicit stack (no recursion), filling
// the 4-connected pixels of the seed's colour inside the clipping rectangle.
#include <vector>

#include "kit/internal.h"
#include "shell/graphics.h"

void fg_flood(int x, int y) {
  kit::State& s = kit::state();
  if (!kit::in_clip(s, x, y)) return;
  const int w = kit::ScreenWidth;
  const uint8_t target = s.screen[y * w + x];
  const uint8_t fill = static_cast<uint8_t>(s.color);
  if (target == fill) return;
  struct Seed {
    int x, y;
  };
  std::vector<Seed> stack;
  stack.push_back({x, y});
  int minx = x, maxx = x, miny = y, maxy = y;
  while (!stack.empty()) {
    Seed seed = stack.back();
    stack.pop_back();
    uint8_t* row = s.screen + seed.y * w;
    if (row[seed.x] != target) continue;
    // The run of the target colour through the seed, within the clip.
    int left = seed.x, right = seed.x;
    while (left > s.clip_minx && row[left - 1] == target) --left;
    while (right < s.clip_maxx && row[right + 1] == target) ++right;
    for (int i = left; i <= right; ++i) row[i] = fill;
    if (left < minx) minx = left;
    if (right > maxx) maxx = right;
    if (seed.y < miny) miny = seed.y;
    if (seed.y > maxy) maxy = seed.y;
    // One seed per run of the target colour in the rows above and below.
    for (int ny = seed.y - 1; ny <= seed.y + 1; ny += 2) {
      if (ny < s.clip_miny || ny > s.clip_maxy) continue;
      const uint8_t* next = s.screen + ny * w;
      bool in_run = false;
      for (int i = left; i <= right; ++i) {
        if (next[i] == target) {
          if (!in_run) stack.push_back({i, ny});
          in_run = true;
        } else {
          in_run = false;
        }
      }
    }
  }
  s.damage.mark(minx, maxx, miny, maxy);
}
