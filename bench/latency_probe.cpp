// Input to frame: how long after the pointer moves the window shows the
// kit's arrow at the new place. Usage: latency_probe WINDOW_ID [MOVES].
// With "sweep SECONDS HZ" instead of MOVES it only moves the pointer, HZ
// times a second for SECONDS, round and round near the drawing area's
// lower right corner: a full-area rubber band being dragged, when the
// caller holds a button from the area's upper left corner. With "click X
// Y" or "key X Y" it sends one left click, or one Enter, through the XTest
// extension with the pointer where it is, and times the change at the
// screen point (X, Y): a tool's button pressed, a box closed. "floor" runs
// the bare X client that such a click is compared with: a window of its own
// that fills itself anew on every press or key, and prints
// "window|ID" once it shows; it runs until it is ended. "MOVES at LEFT TOP"
// takes the 800 x 600 screen's upper left corner at (LEFT, TOP) of the
// window, at scale 1, instead of centred in it: another program's drawing
// area read at the same places.
//
// The probe moves the X pointer over the program's window (XWarpPointer,
// the same core request xdotool mousemove makes), then reads back a small
// rectangle of the window's pixels at the new place (XGetImage) as fast as
// the X server answers, until they differ from what was there before the
// move. The time from the request to the first changed reading covers the
// event's delivery, the program's poll, its conversion and upload, and the
// X server drawing it; the reading itself adds its round trip (about a
// tenth of a millisecond). Between moves it waits 100 ms, so each move
// meets a program at rest. During a drag (a button held by the caller) the
// rubber band's corner follows the pointer instead of the arrow, so the
// rectangle read is centred on the new place and holds either. Prints
// "latency|MOVES|MISSED|T1 T2 ..." with the time of each move seen, in
// milliseconds, for the caller to pool with other runs.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The arrow is 11 x 18 pixels from its hot spot down and to the right; a
// rubber band's corner is at the hot spot, its edges going up and left.
constexpr int ProbeLeft = 8, ProbeUp = 9, ProbeW = 20, ProbeH = 28;

std::vector<unsigned long> Sample(Display* d, Window w, int x, int y) {
  std::vector<unsigned long> pixels;
  XImage* image = XGetImage(d, w, x - ProbeLeft, y - ProbeUp, ProbeW, ProbeH, AllPlanes, ZPixmap);
  if (image == nullptr) return pixels;
  for (int j = 0; j < ProbeH; ++j)
    for (int i = 0; i < ProbeW; ++i) pixels.push_back(XGetPixel(image, i, j));
  XDestroyImage(image);
  return pixels;
}

// Moves on a small ellipse around (740, 470) of the screen, at a steady
// rate; the pointer never leaves the drawing area.
void Sweep(Display* d, Window w, int left, int top, int scale, double seconds, double hz) {
  const auto step = std::chrono::duration<double>(1.0 / hz);
  const auto start = Clock::now();
  for (long i = 0; Clock::now() - start < std::chrono::duration<double>(seconds); ++i) {
    const double t = i * 0.05;
    const int sx = 740 + int(50 * std::cos(t)), sy = 470 + int(40 * std::sin(t));
    XWarpPointer(d, None, w, 0, 0, 0, 0, left + sx * scale, top + sy * scale);
    XFlush(d);
    std::this_thread::sleep_until(start +
                                  std::chrono::duration_cast<Clock::duration>(step * (i + 1)));
  }
}

// Milliseconds from the request to the first reading at (x, y) that differs
// from the one before it, or -1 when none did within a second.
template <class Send>
double TimeChange(Display* d, Window w, int x, int y, Send send) {
  const auto before = Sample(d, w, x, y);
  const auto start = Clock::now();
  send();
  XFlush(d);
  while (Clock::now() - start < std::chrono::seconds(1))
    if (Sample(d, w, x, y) != before)
      return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return -1;
}

void PrintTimes(int moves, const std::vector<double>& took) {
  std::printf("latency|%d|%d|", moves, moves - int(took.size()));
  for (double t : took) std::printf(" %.3f", t);
  std::printf("\n");
}

constexpr int FloorSize = 100;

// The least any program can take to show a click in this X server: the
// event's delivery, one fill request, and the probe's reading.
int Floor() {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) return 1;
  const int screen = DefaultScreen(d);
  // In the screen's top right corner, clear of a centred 800 x 600 window.
  const int size = FloorSize;
  const Window w = XCreateSimpleWindow(d, RootWindow(d, screen),
                                       DisplayWidth(d, screen) - size - 10, 10, size, size, 0,
                                       BlackPixel(d, screen), BlackPixel(d, screen));
  XSelectInput(d, w, ExposureMask | ButtonPressMask | KeyPressMask);
  XMapWindow(d, w);
  const GC gc = XCreateGC(d, w, 0, nullptr);
  bool light = false, shown = false;
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == Expose && !shown) {
      shown = true;
      std::printf("window|0x%lx\n", w);
      std::fflush(stdout);
    }
    if (e.type != ButtonPress && e.type != KeyPress) continue;
    light = !light;
    XSetForeground(d, gc, light ? WhitePixel(d, screen) : BlackPixel(d, screen));
    XFillRectangle(d, w, gc, 0, 0, size, size);
    XFlush(d);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "floor") return Floor();
  if (argc < 2) {
    std::fprintf(stderr, "usage: latency_probe WINDOW_ID [MOVES]\n");
    return 2;
  }
  const Window w = std::strtoul(argv[1], nullptr, 0);
  const bool sweep = argc > 4 && std::string(argv[2]) == "sweep";
  const int moves = argc > 2 && !sweep ? std::atoi(argv[2]) : 40;
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    std::fprintf(stderr, "latency_probe: no display\n");
    return 1;
  }
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) return 1;
  const bool placed = argc == 6 && std::string(argv[3]) == "at";
  const int scale = placed ? 1 : std::max(1, std::min(a.width / 800, a.height / 600));
  // The screen is centred in a window larger than it; a smaller window (the
  // bare client's) is read from its corner.
  const int left = placed ? std::atoi(argv[4]) : std::max(0, (a.width - 800 * scale) / 2);
  const int top = placed ? std::atoi(argv[5]) : std::max(0, (a.height - 600 * scale) / 2);

  const std::string mode = argc > 4 ? argv[2] : "";
  if (mode == "click" || mode == "key") {
    const int x = left + std::atoi(argv[3]) * scale, y = top + std::atoi(argv[4]) * scale;
    const KeyCode enter = XKeysymToKeycode(d, XK_Return);
    const double t = TimeChange(d, w, x, y, [&] {
      if (mode == "click") {
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
      } else {
        XTestFakeKeyEvent(d, enter, True, CurrentTime);
        XTestFakeKeyEvent(d, enter, False, CurrentTime);
      }
    });
    XCloseDisplay(d);
    PrintTimes(1, t < 0 ? std::vector<double>{} : std::vector<double>{t});
    return 0;
  }
  if (sweep) {
    Sweep(d, w, left, top, scale, std::atof(argv[3]), std::atof(argv[4]));
    XCloseDisplay(d);
    return 0;
  }

  std::vector<double> took;
  for (int i = 0; i < moves; ++i) {
    // Alternate between two places in the drawing area, both blank.
    const int sx = i % 2 ? 520 : 300, sy = 300 + (i % 7) * 20;
    const int x = left + sx * scale, y = top + sy * scale;
    const double t = TimeChange(d, w, x, y, [&] { XWarpPointer(d, None, w, 0, 0, 0, 0, x, y); });
    if (t >= 0) took.push_back(t);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  XCloseDisplay(d);
  PrintTimes(moves, took);
  return 0;
}
