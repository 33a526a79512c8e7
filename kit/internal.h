// Inside the kit: the state that the routines of shell/graphics.h share, and
// the services its files offer one another. Not seen by the program.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/damage.h"
#include "kit/headless.h"

namespace kit {

struct State {
  uint8_t screen[ScreenWidth * ScreenHeight] = {};
  uint8_t palette[768] = {};
  int clip_minx = 0, clip_maxx = ScreenWidth - 1, clip_miny = 0, clip_maxy = ScreenHeight - 1;
  int pos_x = 0, pos_y = 0;
  int color = 0;
  int mode = 3;
  bool open = false;  // the 800 x 600 screen is set
  Damage damage;      // where drawing went since the last frame shown
  bool pointer_shown = false;
  int pointer_x = ScreenWidth / 2, pointer_y = ScreenHeight / 2;
  Backend* backend = nullptr;
  std::string title = "pcxpaint";
};

State& state();
// The backend, chosen on first use (fg_getmode is the program's first call).
Backend& backend();
// At a polling point: a signal noted since ends the program (kit/session.h).
void end_if_signalled();
// As if the signal had come (a replay gives the recorded one).
void raise_signal(int signal);
// Readable once such a signal came, so a wait for input ends (-1: none).
int signal_wake_fd();
// The window's display went away: the program ends at once (kit/session.h).
[[noreturn]] void display_gone();
// The VGA-like palette a fresh mode starts with.
void default_palette(uint8_t palette[768]);

inline bool in_clip(const State& s, int x, int y) {
  return x >= s.clip_minx && x <= s.clip_maxx && y >= s.clip_miny && y <= s.clip_maxy;
}

// The pointer's picture: its size, its hot spot at (0, 0), and per pixel 0
// (transparent), 1 (outline, black) or 2 (inside, white).
constexpr int PointerWidth = 11, PointerHeight = 18;
int pointer_pixel(int px, int py);
// Calls paint(x, y, v) for every pixel v (1 outline, 2 inside) of the pointer
// at (pointer_x, pointer_y) that lies on the screen and in the rectangle of
// width w and height h whose upper-left corner is (x0, y0).
template <class Paint>
void each_pointer_pixel(int pointer_x, int pointer_y, int x0, int y0, int w, int h, Paint&& paint) {
  for (int py = 0; py < PointerHeight; ++py) {
    const int y = pointer_y + py;
    if (y < 0 || y >= ScreenHeight || y < y0 || y >= y0 + h) continue;
    for (int px = 0; px < PointerWidth; ++px) {
      const int x = pointer_x + px;
      if (x < 0 || x >= ScreenWidth || x < x0 || x >= x0 + w) continue;
      const int v = pointer_pixel(px, py);
      if (v != 0) paint(x, y, v);
    }
  }
}
// The pointer drawn into a copy of a screen rectangle of indices (width w,
// height h, upper-left corner at screen (x0, y0)), with the palette's
// nearest black and white.
void composite_pointer(uint8_t* pixels, int w, int h, int x0, int y0, const uint8_t* palette,
                       int pointer_x, int pointer_y);

// Sends the backend what changed since the last frame: the screen's changed
// rectangles, the pointer's old and new place, everything when the palette
// changed or after show_all_next. False when nothing really changed (no
// frame is sent then).
bool show_changes(Backend& b);
void show_all_next();

// A polling point (mouse, keys, delay): takes new input and shows the screen
// when it changed. mouse_poll: counts as a mouse poll for the holds.
// may_wait false: a caller with input already in hand (a key queued) takes
// what else came without waiting for more; limit_ms >= 0: the longest it may
// wait (a delay's end), otherwise only as long as pending work needs.
void poll_point(bool mouse_poll, bool may_wait = true, double limit_ms = -1);
// Polling points until the backend's clock reaches until_ms, waiting for
// input between them (delay, the fade-out).
void poll_until(double until_ms);
// Writes the screen rectangle (cut to the screen) as a PCX file; with the
// pointer when with_pointer and it is shown. 0 on success.
int write_screen_pcx(int minx, int maxx, int miny, int maxy, const char* file, bool with_pointer);

// The program's document as kit_watch_document named it: its file name (""
// for none) and whether it has changes not yet saved (false until named).
const char* document_name();
bool document_unsaved();
// At polling points: the window's title follows the document.
void follow_document();

// The key queue shared by fg_intkey, kbhit and getch.
struct KeyCode {
  unsigned char key, aux;
};
void queue_key(unsigned char key, unsigned char aux);
// Removes the first queued keystroke whose character is key (not an
// extended one); false when none is queued.
bool take_key(unsigned char key);
// True while the window's close waits for the main loop's key poll.
bool close_waiting();
bool key_waiting();
size_t keys_queued();
void clear_keys();
// fg_intkey's view: the next keystroke as (key, aux); false when none waits.
bool pop_key(unsigned char& key, unsigned char& aux);
// getch's view: the next code (an extended key gives 0, then its code), or
// -1 when none waits.
int pop_code();
// Files dropped on the window, in the order they came.
void queue_drop(const std::string& path);
bool drop_waiting();

// True while the current polling point is a mouse poll (fg_mousepos).
bool polling_mouse();

// The glyph rows of a character (14 rows, bit 7 the leftmost pixel), or
// nullptr for codes outside 32..126.
const unsigned char* glyph(unsigned char c);
constexpr int GlyphHeight = 14;

}  // namespace kit
