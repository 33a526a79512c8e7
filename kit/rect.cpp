// fg_readrect and fg_writerect: a rectangle of the screen kept in memory and
// put back, for screens that must come back exactly whatever the disk does.
#include <cstring>

#include "kit/internal.h"
#include "shell/graphics.h"

void fg_readrect(unsigned char* pixels, int minx, int maxx, int miny, int maxy) {
  const kit::State& s = kit::state();
  const int w = maxx - minx + 1;
  for (int y = miny; y <= maxy; ++y, pixels += w)
    std::memcpy(pixels, s.screen + y * kit::ScreenWidth + minx, w);
}

void fg_writerect(const unsigned char* pixels, int minx, int maxx, int miny, int maxy) {
  kit::State& s = kit::state();
  const int w = maxx - minx + 1;
  const int x0 = minx < s.clip_minx ? s.clip_minx : minx;
  const int x1 = maxx > s.clip_maxx ? s.clip_maxx : maxx;
  for (int y = miny; y <= maxy; ++y, pixels += w) {
    if (y < s.clip_miny || y > s.clip_maxy || x0 > x1) continue;
    std::memcpy(s.screen + y * kit::ScreenWidth + x0, pixels + (x0 - minx), x1 - x0 + 1);
  }
  if (x0 <= x1) s.damage.mark(x0, x1, miny < s.clip_miny ? s.clip_miny : miny,
                              maxy > s.clip_maxy ? s.clip_maxy : maxy);
}
