// The window's wait for input: until the display sends something, a signal
// comes (kit/session.h), or the time given is up. SDL's own wait resumes
// after a signal, so a SIGTERM at rest would wait for the next input; this
// one waits on the display's connection and the signal's pipe together.
#pragma once

struct SDL_Window;

namespace kit {

class EventWait {
 public:
  // Finds the display's connection of the window's video driver; without
  // one (not X11), waits are SDL's, cut into short steps so signals still
  // end them soon.
  void open(SDL_Window* window);
  void close() { display_fd_ = -1; }
  // Waits until the display has input, a signal came or ms passed (ms < 0:
  // no limit). Call only after SDL's queue was found empty.
  void wait(double ms);

 private:
  int display_fd_ = -1;
  void (*flush_)(void*) = nullptr;
  void* display_ = nullptr;
};

}  // namespace kit
