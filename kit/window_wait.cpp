// The window's wait for input on the display's connection and the signal's
// pipe (kit/window_wait.h). Apart from kit/window.cpp, the one file that
// sees Xlib, through SDL's window-system header.
#include "kit/window_wait.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "kit/internal.h"

namespace kit {

void EventWait::open(SDL_Window* window) {
  display_fd_ = -1;
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (x11 == nullptr) return;
  flush_ = reinterpret_cast<void (*)(void*)>(dlsym(x11, "XFlush"));
  if (flush_ == nullptr) return;
  display_ = info.info.x11.display;
  display_fd_ = ConnectionNumber(info.info.x11.display);
#endif
}

void EventWait::wait(double ms) {
  if (display_fd_ < 0) {
    // SDL's wait, in steps short enough that a signal ends the program soon.
    constexpr int StepMs = 100;
    SDL_WaitEventTimeout(nullptr, ms < 0 || ms > StepMs ? StepMs : static_cast<int>(ms + 0.999));
    return;
  }
  flush_(display_);  // what we asked of the display goes out before we sleep
  pollfd fds[2] = {{display_fd_, POLLIN, 0}, {signal_wake_fd(), POLLIN, 0}};
  const int timeout = ms < 0 ? -1 : static_cast<int>(ms + 0.999);
  if (poll(fds, fds[1].fd >= 0 ? 2 : 1, timeout) > 0 && (fds[1].revents & POLLIN) != 0) {
    char bytes[16];
    while (read(fds[1].fd, bytes, sizeof bytes) > 0) {
    }
  }
}

}  // namespace kit
