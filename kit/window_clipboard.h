// The desktop's clipboard of the window backend: X11's CLIPBOARD selection
// (also under XWayland), on the display SDL opened, through a small window
// of its own that no one sees. SDL answers the requests to its own windows
// with a refusal, so the selection is never held by the window SDL made.
// Xlib stays inside kit/window_clipboard.cpp: its macros (None, Window)
// would collide with the kit's names.
#pragma once
#include <memory>
#include <string>

#include "kit/backend.h"

struct SDL_Window;
struct SDL_SysWMmsg;

namespace kit {

class DesktopClipboard {
 public:
  DesktopClipboard();
  ~DesktopClipboard();
  // Starts on the window's display; nothing where SDL does not run on X11.
  void start(SDL_Window* window);
  // Gives the selection up and closes its window (before SDL closes the display).
  void stop();
  // Forgets the display without a word to it: it is gone.
  void abandon();
  // An event of the display that SDL passed on (SDL_SYSWMEVENT): requests
  // for the picture offered, the parts of a large one, its loss to another
  // program.
  void event(const SDL_SysWMmsg* message);
  // The picture this program offers from now on (PNG, written when first asked for).
  void offer(RgbPicture picture);
  // Another program's picture, when it holds the selection.
  ClipboardFetch fetch(RgbPicture& out, std::string* reason);

 private:
  struct X;
  std::unique_ptr<X> x_;
};

}  // namespace kit
