// Block copies between the screen and memory, row by row: what a command
// uses to keep a rectangle of the picture without writing it to a file.
#include <cstring>

#include "kit/internal.h"
#include "shell/graphics.h"

using kit::state;

void fg_getrect(int minx, int maxx, int miny, int maxy, unsigned char* pixels) {
  const int w = maxx - minx + 1;
  if (w <= 0) return;
  // Only the part on the screen is read; the rest of the buffer is left.
  const int x0 = minx < 0 ? 0 : minx, x1 = maxx >= kit::ScreenWidth ? kit::ScreenWidth - 1 : maxx;
  const int y0 = miny < 0 ? 0 : miny, y1 = maxy >= kit::ScreenHeight ? kit::ScreenHeight - 1 : maxy;
  if (x0 > x1) return;
  for (int y = y0; y <= y1; ++y)
    std::memcpy(pixels + size_t(y - miny) * w + (x0 - minx),
                state().screen + y * kit::ScreenWidth + x0, size_t(x1 - x0 + 1));
}

void fg_putrect(int minx, int maxx, int miny, int maxy, const unsigned char* pixels) {
  kit::State& s = state();
  const int w = maxx - minx + 1;
  if (w <= 0) return;
  const int x0 = minx < s.clip_minx ? s.clip_minx : minx,
            x1 = maxx > s.clip_maxx ? s.clip_maxx : maxx;
  const int y0 = miny < s.clip_miny ? s.clip_miny : miny,
            y1 = maxy > s.clip_maxy ? s.clip_maxy : maxy;
  if (x0 > x1 || y0 > y1) return;
  for (int y = y0; y <= y1; ++y)
    std::memcpy(s.screen + y * kit::ScreenWidth + x0, pixels + size_t(y - miny) * w + (x0 - minx),
                size_t(x1 - x0 + 1));
  s.damage.mark(x0, x1, y0, y1);
}
