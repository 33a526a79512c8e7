// fg_makepcx and fg_showpcx: the screen and PCX files, through the codec of
// kit/pcx.h.
#include <cstring>
#include <string>
#include <vector>

#include "kit/files.h"
#include "kit/internal.h"
#include "kit/pcx.h"
#include "shell/graphics.h"

namespace kit {

int write_screen_pcx(int minx, int maxx, int miny, int maxy, const char* file, bool with_pointer) {
  State& s = state();
  if (minx < 0) minx = 0;
  if (miny < 0) miny = 0;
  if (maxx > ScreenWidth - 1) maxx = ScreenWidth - 1;
  if (maxy > ScreenHeight - 1) maxy = ScreenHeight - 1;
  if (minx > maxx || miny > maxy || file == nullptr) return 1;
  const int w = maxx - minx + 1, h = maxy - miny + 1;
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    std::memcpy(&pixels[static_cast<size_t>(y) * w], s.screen + (miny + y) * ScreenWidth + minx, w);
  if (with_pointer && s.pointer_shown)
    composite_pointer(pixels.data(), w, h, minx, miny, s.palette, s.pointer_x, s.pointer_y);
  std::vector<uint8_t> bytes = pcx_encode(w, h, pixels.data(), w, s.palette, minx, miny);
  return write_file_atomic(dos_path(file), bytes) ? 0 : 1;
}

}  // namespace kit

int fg_makepcx(int minx, int maxx, int miny, int maxy, const char* file) {
  return kit::write_screen_pcx(minx, maxx, miny, maxy, file, true);
}

int fg_showpcx(const char* file, int flags) {
  kit::State& s = kit::state();
  if (file == nullptr) return 1;
  kit::PcxImage image;
  std::string reason;
  if (!kit::pcx_read_file(dos_read_path(file), image, &reason, s.palette)) return 1;
  int left = (flags & 2) ? s.pos_x : image.xmin;
  int top = (flags & 2) ? s.pos_y : image.ymin;
  if ((flags & 1) == 0 && !image.mapped) std::memcpy(s.palette, image.palette, sizeof s.palette);
  for (int y = 0; y < image.height; ++y) {
    int sy = top + y;
    if (sy < s.clip_miny || sy > s.clip_maxy) continue;
    const uint8_t* row = &image.pixels[static_cast<size_t>(y) * image.width];
    int x0 = left < s.clip_minx ? s.clip_minx - left : 0;
    int x1 = left + image.width - 1 > s.clip_maxx ? s.clip_maxx - left : image.width - 1;
    if (x0 > x1) continue;
    std::memcpy(s.screen + sy * kit::ScreenWidth + left + x0, row + x0, x1 - x0 + 1);
  }
  s.damage.mark(left, left + image.width - 1, top, top + image.height - 1);
  return 0;
}
