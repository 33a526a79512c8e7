/*
 * Turns a screen rectangle into RGB bytes for the backend's clipboard, and a fetched RGB picture
 * back into palette indices. Both directions use the palette in the shared state as it is at the
 * call. A live paste passes its outcome, picture and reason to the recorder before returning.
 */
#include "kit/clipboard.h"

#include <algorithm>

#include "kit/foreign.h"
#include "kit/internal.h"
#include "kit/record.h"

void kit_offer_clipboard(int minx, int maxx, int miny, int maxy) {
  kit::State& s = kit::state();
  // Cutting comes first so the size and the screen reads agree: columns -3..4 become 0..4, width
  // 5.
  minx = std::max(minx, 0), miny = std::max(miny, 0);
  maxx = std::min(maxx, kit::ScreenWidth - 1), maxy = std::min(maxy, kit::ScreenHeight - 1);
  if (minx > maxx || miny > maxy) return;
  kit::RgbPicture picture;
  picture.width = maxx - minx + 1;
  picture.height = maxy - miny + 1;
  picture.rgb.reserve(size_t(picture.width) * picture.height * 3);
  for (int y = miny; y <= maxy; ++y)
    for (int x = minx; x <= maxx; ++x) {
      // Three palette bytes per index: pixel value 5 starts at byte 15.
      const uint8_t* c = &s.palette[3 * s.screen[y * kit::ScreenWidth + x]];
      picture.rgb.insert(picture.rgb.end(), c, c + 3);
    }
  kit::backend().clipboard_offer(std::move(picture));
}

namespace {

DesktopPaste desktop_paste(int max_width, int max_height, DesktopPicture& picture,
                           std::string* reason) {
  kit::RgbPicture taken;
  switch (kit::backend().clipboard_fetch(taken, reason)) {
    case kit::ClipboardFetch::Picture: break;
    case kit::ClipboardFetch::Failed: return DesktopPaste::Failed;
    // Any other result counts as Own and leaves picture untouched.
    default: return DesktopPaste::Own;
  }
  kit::PcxOptions part;
  part.target = kit::state().palette;
  part.width = max_width;
  part.height = max_height;
  kit::PcxImage image;
  picture.mapped = !kit::map_picture(taken, part, image);
  picture.width = image.width;
  picture.height = image.height;
  picture.file_width = image.file_width;
  picture.file_height = image.file_height;
  picture.pixels = std::move(image.pixels);
  // Tested after the mapping, so picture's fields are already overwritten when this fails.
  if (picture.width == 0) {
    if (reason != nullptr) *reason = "an empty picture";
    return DesktopPaste::Failed;
  }
  return DesktopPaste::Picture;
}

}  // namespace

// A replay is given what the recorded run received, whatever this desktop's
// clipboard holds (or however long its owner takes).
DesktopPaste kit_desktop_paste(int max_width, int max_height, DesktopPicture& picture,
                               std::string* reason) {
  if (kit::replaying()) return kit::replay_paste(picture, reason);
  // A local string, so the recorder gets the reason even when the caller passes null.
  std::string why;
  const DesktopPaste outcome = desktop_paste(max_width, max_height, picture, &why);
  kit::record_paste(outcome, picture, why);
  if (reason != nullptr) *reason = why;
  return outcome;
}
