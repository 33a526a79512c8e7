// fg_makepcx and fg_showpcx: the screen and PCX files, through the codec of
// kit/pcx.h; a user's save, and what the last picture shown was like.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kit/files.h"
#include "kit/foreign.h"
#include "kit/internal.h"
#include "kit/mapped_rows.h"
#include "kit/pcx.h"
#include "kit/pcx_lines.h"
#include "kit/pictures.h"
#include "kit/record.h"
#include "shell/graphics.h"

namespace kit {
namespace {

ShownPicture last_shown;

// The writers of the last two rectangles written without the pointer: the
// drawing area (its undo steps and recovery copy) and whatever was written
// between (a menu's or a box's background).
PcxLines& lines_for(int w, int h, int minx, int miny) {
  static PcxLines* kept = new PcxLines[2];  // never destroyed: global destructors still write
  static int last = 0;
  // The other one holds it, or it was used less lately and gives way.
  if (!kept[last].holds(w, h, minx, miny)) last = 1 - last;
  return kept[last];
}

// The rectangle cut to the screen as a PCX file, valid until the next call;
// empty when nothing is left.
const std::vector<uint8_t>& encode_screen(int minx, int maxx, int miny, int maxy,
                                          bool with_pointer) {
  static std::vector<uint8_t> none, with;
  State& s = state();
  minx = std::max(minx, 0);
  miny = std::max(miny, 0);
  maxx = std::min(maxx, ScreenWidth - 1);
  maxy = std::min(maxy, ScreenHeight - 1);
  if (minx > maxx || miny > maxy) return none;
  const int w = maxx - minx + 1, h = maxy - miny + 1;
  const uint8_t* corner = s.screen + miny * ScreenWidth + minx;
  if (!(with_pointer && s.pointer_shown))
    return lines_for(w, h, minx, miny).encode(w, h, corner, ScreenWidth, s.palette, minx, miny);
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    std::memcpy(&pixels[static_cast<size_t>(y) * w], corner + y * ScreenWidth, w);
  composite_pointer(pixels.data(), w, h, minx, miny, s.palette, s.pointer_x, s.pointer_y);
  with = pcx_encode(w, h, pixels.data(), w, s.palette, minx, miny);
  return with;
}

// The part of a picture placed with its corner at (left, top) that the
// clipping rectangle lets through, in the picture's coordinates.
PcxOptions visible_part(const State& s, int left, int top) {
  PcxOptions o;
  o.left = s.clip_minx - left;
  o.top = s.clip_miny - top;
  o.width = s.clip_maxx - s.clip_minx + 1;
  o.height = s.clip_maxy - s.clip_miny + 1;
  if (o.left < 0) o.width += o.left, o.left = 0;
  if (o.top < 0) o.height += o.top, o.top = 0;
  o.width = std::max(o.width, 0);
  o.height = std::max(o.height, 0);
  return o;
}

// Only the header tells where the picture goes when it is not placed at the
// graphics position; it is read first, alone. A PNG or a JPEG keeps no
// corner: the screen's.
bool corner_of(const std::string& path, int flags, bool foreign, int& left, int& top,
               std::string* reason) {
  const State& s = state();
  left = s.pos_x, top = s.pos_y;
  if ((flags & 2) != 0) return true;
  if (foreign) return left = top = 0, true;
  return pcx_read_corner(path, left, top, reason);
}

}  // namespace

int write_screen_pcx(int minx, int maxx, int miny, int maxy, const char* file, bool with_pointer) {
  if (file == nullptr) return 1;
  const std::vector<uint8_t>& bytes = encode_screen(minx, maxx, miny, maxy, with_pointer);
  return !bytes.empty() && write_file_atomic(dos_path(file), bytes) ? 0 : 1;
}

}  // namespace kit

int fg_makepcx(int minx, int maxx, int miny, int maxy, const char* file) {
  return kit::write_screen_pcx(minx, maxx, miny, maxy, file, true);
}

namespace kit {
namespace {

int save_user_file(const std::vector<uint8_t>& bytes, const char* file, std::string* reason) {
  if (file == nullptr || bytes.empty()) {
    if (reason) *reason = "nothing to save";
    return 1;
  }
  return write_file_durable(dos_path(file), bytes, reason) ? 0 : 1;
}

}  // namespace
}  // namespace kit

int save_picture(int minx, int maxx, int miny, int maxy, const char* file, std::string* reason) {
  return kit::save_user_file(kit::encode_screen(minx, maxx, miny, maxy, false), file, reason);
}

int save_screen(const char* file, std::string* reason) {
  const std::vector<uint8_t>& bytes = kit::encode_screen(0, kit::ScreenWidth - 1, 0,
                                                         kit::ScreenHeight - 1, true);
  return kit::save_user_file(bytes, file, reason);
}

bool screen_snapshot_file(const char* file) {
  int xmin, ymin, xmax, ymax;
  return file != nullptr && kit::pcx_read_box(dos_path(file), xmin, ymin, xmax, ymax, nullptr) &&
         xmin == 0 && ymin == 0 && xmax == kit::ScreenWidth - 1 && ymax == kit::ScreenHeight - 1;
}

const ShownPicture& last_shown_picture() { return kit::last_shown; }

int fg_showpcx(const char* file, int flags) {
  if (file == nullptr) {
    kit::last_shown = ShownPicture();
    return 1;
  }
  return show_picture_at(dos_read_path(file), flags);
}

int show_picture_at(const std::string& given, int flags) {
  // A replay reads a file dropped from elsewhere from its copy.
  const std::string path = kit::replay_path(given);
  kit::State& s = kit::state();
  ShownPicture& shown = kit::last_shown;
  shown = ShownPicture();
  // A picture of another program's may be a PNG or a JPEG: always mapped to
  // our colours.
  const bool foreign = kit::foreign_file(path);
  int left = 0, top = 0;
  if (!kit::corner_of(path, flags, foreign, left, top, &shown.reason)) return 1;
  kit::PcxOptions options = kit::visible_part(s, left, top);
  options.target = s.palette;
  options.map_indexed = (flags & 1) != 0;  // else the file's own palette is taken
  kit::PcxImage image;
  if (foreign ? !kit::foreign_read_file(path, image, &shown.reason, options)
              : !kit::pcx_read_file(path, image, &shown.reason, options))
    return 1;
  if ((flags & 1) == 0 && !image.mapped) {
    std::memcpy(s.palette, image.palette, sizeof s.palette);
    kit::prepare_nearest_table(s.palette);  // for the photos to come
  }
  const int x0 = left + options.left, y0 = top + options.top;
  for (int y = 0; y < image.height; ++y)
    std::memcpy(s.screen + (y0 + y) * kit::ScreenWidth + x0, &image.pixels[size_t(y) * image.width],
                image.width);
  shown = {true, "", image.file_width, image.file_height, image.mapped};
  if (image.width > 0 && image.height > 0)
    s.damage.mark(x0, x0 + image.width - 1, y0, y0 + image.height - 1);
  return 0;
}
