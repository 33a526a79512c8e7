// The page's side of the desktop's clipboard: the browser's
// navigator.clipboard, where it allows it (and the page's user permits it).
// The page's own copy counts as the newest until the page loses the focus:
// only then can another program have copied.
#pragma once
#include <string>

#include "kit/backend.h"

namespace kit {

// Writes the picture to the browser's clipboard as image/png.
void web_clipboard_offer(const RgbPicture& picture);
// Reads an image of the browser's clipboard, given up after a second.
ClipboardFetch web_clipboard_fetch(RgbPicture& out, std::string* reason);

}  // namespace kit
