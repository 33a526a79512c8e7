// Input to frame: how long after the pointer moves the window shows the
// kit's arrow at the new place. Usage: latency_probe WINDOW_ID [MOVES].
//
// The probe moves the X pointer over the program's window (XWarpPointer,
// the same core request xdotool mousemove makes), then reads back a small
// rectangle of the window's pixels at the new place (XGetImage) as fast as
// the X server answers, until they differ from what was there before the
// move. The time from the request to the first changed reading covers the
// event's delivery, the program's poll, its conversion and upload, and the
// X server drawing it; the reading itself adds its round trip (about a
// tenth of a millisecond). Between moves it waits 100 ms, so each move
// meets an idle program. Prints "latency|median|p90|max|moves|missed" in
// milliseconds.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The arrow is 11 x 18 pixels from its hot spot down and to the right.
constexpr int ProbeW = 12, ProbeH = 19;

std::vector<unsigned long> Sample(Display* d, Window w, int x, int y) {
  std::vector<unsigned long> pixels;
  XImage* image = XGetImage(d, w, x, y, ProbeW, ProbeH, AllPlanes, ZPixmap);
  if (image == nullptr) return pixels;
  for (int j = 0; j < ProbeH; ++j)
    for (int i = 0; i < ProbeW; ++i) pixels.push_back(XGetPixel(image, i, j));
  XDestroyImage(image);
  return pixels;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: latency_probe WINDOW_ID [MOVES]\n");
    return 2;
  }
  const Window w = std::strtoul(argv[1], nullptr, 0);
  const int moves = argc > 2 ? std::atoi(argv[2]) : 40;
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    std::fprintf(stderr, "latency_probe: no display\n");
    return 1;
  }
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) return 1;
  const int scale = std::max(1, std::min(a.width / 800, a.height / 600));
  const int left = (a.width - 800 * scale) / 2, top = (a.height - 600 * scale) / 2;

  std::vector<double> took;
  int missed = 0;
  for (int i = 0; i < moves; ++i) {
    // Alternate between two places in the drawing area, both blank.
    const int sx = i % 2 ? 520 : 300, sy = 300 + (i % 7) * 20;
    const int x = left + sx * scale, y = top + sy * scale;
    const auto before = Sample(d, w, x, y);
    const auto start = Clock::now();
    XWarpPointer(d, None, w, 0, 0, 0, 0, x, y);
    XFlush(d);
    bool seen = false;
    while (Clock::now() - start < std::chrono::seconds(1)) {
      if (Sample(d, w, x, y) != before) {
        seen = true;
        break;
      }
    }
    if (seen)
      took.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    else
      ++missed;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  XCloseDisplay(d);
  if (took.empty()) {
    std::printf("latency|-|-|-|%d|%d\n", moves, missed);
    return 0;
  }
  std::sort(took.begin(), took.end());
  std::printf("latency|%.2f|%.2f|%.2f|%d|%d\n", took[took.size() / 2], took[took.size() * 9 / 10],
              took.back(), moves, missed);
  return 0;
}
