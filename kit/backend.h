// Inside the kit: what a backend (the SDL window, or the headless screen of
// the tests) provides to the kit's core. The core keeps the screen, the
// palette, the pointer and the input state; a backend only shows frames and
// brings new input.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kit/damage.h"
#include "kit/png.h"

namespace kit {

// One change of input, in the order it happened.
struct InputEvent {
  enum Type { Motion, Buttons, Key, Close, Drop } type = Motion;
  int x = 0, y = 0;                // Motion: the pointer's new place, screen pixels
  int buttons = 0;                 // Buttons: the new state, 1 left, 2 right, 3 both
  unsigned char key = 0, aux = 0;  // Key: DOS codes as fg_intkey gives them
  std::string path;                // Drop: the file dropped on the window

  // One event of each kind, as the backends, the script and a replay make them.
  static InputEvent moved(int x, int y) {
    InputEvent e;
    e.x = x;
    e.y = y;
    return e;
  }
  static InputEvent pressed(int buttons) {
    InputEvent e;
    e.type = Buttons;
    e.buttons = buttons;
    return e;
  }
  static InputEvent typed(unsigned char key, unsigned char aux) {
    InputEvent e;
    e.type = Key;
    e.key = key;
    e.aux = aux;
    return e;
  }
  static InputEvent closing() {
    InputEvent e;
    e.type = Close;
    return e;
  }
  static InputEvent dropped(std::string path) {
    InputEvent e;
    e.type = Drop;
    e.path = std::move(path);
    return e;
  }
};

// What the desktop's clipboard gave when asked (the names avoid Xlib's macros).
enum class ClipboardFetch {
  Ours,     // this program's own offer is the newest, or there is no desktop clipboard
  Empty,    // nothing there, or nothing that is a picture (text is ignored)
  Picture,  // another program's picture
  Failed,   // its owner did not answer in time, or sent what cannot be read
};

// What a frame shows: the screen, its palette and the pointer, and the
// rectangles that changed since the frame before (the rest is as it was).
struct Frame {
  const uint8_t* pixels;   // 800 x 600 indices, row by row
  const uint8_t* palette;  // 256 x RGB
  int pointer_x, pointer_y;
  bool pointer_shown;
  const Rect* rects = nullptr;  // nullptr: the whole screen
  int rect_count = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // fg_getmode, before anything else: true when the screen can be opened at
  // all; false with a reason (no display) and the program stops.
  virtual bool available(std::string* reason) { return true; }
  // fg_setmode(26): opens the screen. False with a reason when it cannot.
  virtual bool open(std::string* reason) = 0;
  // Any other mode: closes it.
  virtual void close() = 0;
  // Appends the input that arrived since the last call. When there is none,
  // it may wait up to wait_ms for some, or until some comes when wait_ms is
  // negative (the window at rest); the headless backend never waits.
  virtual void poll(std::vector<InputEvent>& events, double wait_ms) = 0;
  // The longest a poll may wait at rest; 0 where it may wait for input
  // alone (the window). The page's wait cannot last, so it paces itself.
  virtual double idle_pace_ms() const { return 0; }
  // Shows a frame (the core calls it at polling points, after a change, at
  // most once a display frame while the pointer moves or a button is held).
  virtual void present(const Frame& frame) = 0;
  // The window's title.
  virtual void title(const char* text) {}
  // fg_mousemov: puts the system's pointer at a screen pixel.
  virtual void warp(int x, int y) = 0;
  // Milliseconds on a monotonic clock, and a wait that keeps the window
  // alive (delay); the headless backend's clock moves only when waited on.
  virtual double now_ms() = 0;
  virtual void sleep_ms(double ms) = 0;
  // The desktop's clipboard: offers a picture to other programs, in its true
  // colours, until another program copies or this one ends.
  virtual void clipboard_offer(RgbPicture picture) {}
  // What the desktop's clipboard holds: another program's picture into
  // out, or why it could not be had (Failed). The one door through which a
  // picture from outside reaches Paste.
  virtual ClipboardFetch clipboard_fetch(RgbPicture& out, std::string* reason) {
    return ClipboardFetch::Ours;
  }
  // True for the headless backend: no pacing, holds counted in polls only.
  virtual bool headless() const = 0;
  // A user's file (a saved or imported picture) was written at path: true
  // once it lasts as long as this backend can make it last, else false with
  // the reason. The page waits here for the browser's storage; for the
  // others the disk already holds it.
  virtual bool keep(const std::string& path, std::string* reason) { return true; }
};

// The backend for people: the window (SDL2, kit/window.cpp, the only file
// that includes SDL) or the page (kit/web.cpp), whichever the program was
// linked with; nullptr in a program linked with neither.
Backend* make_window_backend();
// The headless backend, reading its input from the script (kit/headless.h).
Backend* make_headless_backend();

}  // namespace kit

// Test binaries define this to return 1: they never open a window.
extern "C" int kit_prefer_headless();
