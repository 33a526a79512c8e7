// Start-up to the settled frame: watches the whole X screen (the bench's own
// Xvfb, nothing else on it) from before a program starts until it has not
// changed for QUIET seconds, and prints the steady clock's time of the last
// change, in seconds, as "settled|TIME|CHANGES" ("settled|-|0" when nothing
// changed before TIMEOUT seconds). The steady clock is CLOCK_MONOTONIC, the
// clock of Python's time.monotonic, so the caller subtracts its start time.
// Usage: settle_probe TIMEOUT QUIET.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

uint64_t ScreenHash(Display* d, Window root, int w, int h) {
  XImage* image = XGetImage(d, root, 0, 0, w, h, AllPlanes, ZPixmap);
  if (image == nullptr) return 0;
  uint64_t hash = 1469598103934665603ull;
  const auto* words = reinterpret_cast<const uint64_t*>(image->data);
  const size_t n = size_t(image->bytes_per_line) * image->height / 8;
  for (size_t i = 0; i < n; ++i) hash = (hash ^ words[i]) * 1099511628211ull;
  XDestroyImage(image);
  return hash;
}

double Seconds(Clock::time_point t) {
  return std::chrono::duration<double>(t.time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: settle_probe TIMEOUT QUIET\n");
    return 2;
  }
  const auto timeout = std::chrono::duration<double>(std::atof(argv[1]));
  const auto quiet = std::chrono::duration<double>(std::atof(argv[2]));
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    std::fprintf(stderr, "settle_probe: no display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(d);
  XWindowAttributes a;
  XGetWindowAttributes(d, root, &a);
  std::printf("ready\n");
  std::fflush(stdout);
  const auto start = Clock::now();
  uint64_t last = ScreenHash(d, root, a.width, a.height);
  Clock::time_point changed{};
  int changes = 0;
  for (;;) {
    const uint64_t now = ScreenHash(d, root, a.width, a.height);
    const auto t = Clock::now();
    if (now != last) {
      last = now;
      changed = t;
      ++changes;
    }
    if (changes > 0 && t - changed >= quiet) break;
    if (t - start >= timeout) break;
  }
  XCloseDisplay(d);
  if (changes == 0)
    std::printf("settled|-|0\n");
  else
    std::printf("settled|%.6f|%d\n", Seconds(changed), changes);
  return 0;
}
