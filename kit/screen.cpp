// The screen's state, the video modes, the palette, the backend's choice and
// the state that tests read (kit/headless.h).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "kit/internal.h"
#include "kit/record.h"
#include "shell/graphics.h"

// Test binaries and the asset generator define a strong one returning 1.
extern "C" __attribute__((weak)) int kit_prefer_headless() { return 0; }

namespace {

// The command line, kept before any global object is made (the startup
// object is made first of all, at priority 101): the backend is
// chosen at the first graphics call, before main.
// The page has no command line.
int Argc = 0;
char** Argv = nullptr;
#ifndef __EMSCRIPTEN__
void KeepArguments(int argc, char** argv, char**) {
  Argc = argc;
  Argv = argv;
#if defined(__GLIBC__)
  // Freed memory stays with the program (up to 32 MB), not handed back to
  // the system: each picture opened takes buffers of the same sizes again,
  // and memory given back returns as fresh pages, a fault for each 4 kB
  // (a third of an open's time for a plain drawing).
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 32 << 20);
#endif
}
__attribute__((section(".init_array.00100"),
               used)) void (*KeepArgumentsAtStart)(int, char**, char**) = KeepArguments;
#endif

// The value of --name FILE (or --name=FILE), else the environment variable.
const char* Option(const char* name, const char* variable) {
  const size_t n = std::strlen(name);
  for (int i = 1; i < Argc; ++i) {
    if (std::strcmp(Argv[i], name) == 0 && i + 1 < Argc) return Argv[i + 1];
    if (std::strncmp(Argv[i], name, n) == 0 && Argv[i][n] == '=') return Argv[i] + n + 1;
  }
  const char* value = variable != nullptr ? std::getenv(variable) : nullptr;
  return value != nullptr && value[0] != '\0' ? value : nullptr;
}

}  // namespace

namespace kit {

// A program linked without a display backend (the generator, the tests)
// has none; the program itself links kit/window.cpp or kit/web.cpp, whose
// definition replaces this one.
__attribute__((weak)) Backend* make_window_backend() { return nullptr; }

// Built at the first call, with its palette already filled, so code running before main may use it
// too.
State& state() {
  static State* s = [] {
    State* fresh = new State;  // never destroyed: global destructors still draw
    default_palette(fresh->palette);
    return fresh;
  }();
  return *s;
}

Backend& backend() {
  State& s = state();
  if (s.backend != nullptr) return *s.backend;
  const char* script = Option("--replay", nullptr);
  if (script == nullptr) script = std::getenv("PCXPAINT_SCRIPT");
  if (script != nullptr) {
    s.backend = make_headless_backend();
    if (!script_file(script)) {
      std::fprintf(stderr, "pcxpaint: cannot read the input script %s\n", script);
      std::exit(2);
    }
  } else if (kit_prefer_headless() == 1) {
    s.backend = make_headless_backend();
  } else {
    s.backend = make_window_backend();
    if (s.backend == nullptr) {
      std::printf(
          "Fastgraph/Light video driver not installed.\nthis program has no display backend\n");
      std::fflush(stdout);
      std::exit(1);
    }
  }
  std::string reason;
  if (!s.backend->available(&reason)) {
    std::printf("Fastgraph/Light video driver not installed.\n%s\n", reason.c_str());
    std::fflush(stdout);
    std::exit(1);
  }
  const char* record = Option("--record", "PCXPAINT_RECORD");
  if (record != nullptr && !replaying()) record_start(record);
  return *s.backend;
}

void default_palette(uint8_t p[768]) {
  // 0..15 the sixteen EGA colours, 16..31 a grey ramp, 32..247 a 6 x 6 x 6
  // colour cube, 248..255 light greys up to white.
  static const uint8_t ega[16][3] = {
      {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},  {170, 0, 0},   {170, 0, 170},
      {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},  {85, 255, 85}, {85, 255, 255},
      {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255}};
  for (int i = 0; i < 16; ++i) std::memcpy(p + 3 * i, ega[i], 3);
  for (int i = 0; i < 16; ++i) {
    // 255 / 15 is exactly 17, so the ramp climbs evenly from 0 to 255.
    uint8_t v = static_cast<uint8_t>(i * 255 / 15);
    p[3 * (16 + i)] = p[3 * (16 + i) + 1] = p[3 * (16 + i) + 2] = v;
  }
  for (int i = 0; i < 216; ++i) {
    // Red changes slowest, blue fastest: i = 100 gives r = 2, g = 4, b = 4, so entry 132 is (102,
    // 204, 204).
    int r = i / 36, g = (i / 6) % 6, b = i % 6;
    uint8_t* e = p + 3 * (32 + i);
    e[0] = static_cast<uint8_t>(r * 51);
    e[1] = static_cast<uint8_t>(g * 51);
    e[2] = static_cast<uint8_t>(b * 51);
  }
  for (int i = 0; i < 8; ++i) {
    // Steps of 9: 192, 201 and so on up to 255.
    uint8_t v = static_cast<uint8_t>(192 + i * 63 / 7);
    p[3 * (248 + i)] = p[3 * (248 + i) + 1] = p[3 * (248 + i) + 2] = v;
  }
}

// --- what tests see ---------------------------------------------------------

const unsigned char* screen() { return state().screen; }
const unsigned char* palette() { return state().palette; }
int pointer_x() { return state().pointer_x; }
int pointer_y() { return state().pointer_y; }
bool pointer_shown() { return state().pointer_shown; }
void clip(int& minx, int& maxx, int& miny, int& maxy) {
  const State& s = state();
  minx = s.clip_minx;
  maxx = s.clip_maxx;
  miny = s.clip_miny;
  maxy = s.clip_maxy;
}
bool mode_set() { return state().open; }

}  // namespace kit

using kit::state;

// --- mode ---------------------------------------------------------------------

int fg_getmode() {
  // Asked first so that a missing display ends the program here, before a mode is set.
  kit::backend();
  return state().mode;
}

int fg_svgainit(int) {
  kit::backend();
  return 1;
}

// Mode 26 opens the backend unless it is open already, then resets screen, palette, clip and
// position; setting it twice therefore just starts afresh. Another mode closes an open backend and
// is merely remembered.
void fg_setmode(int mode) {
  kit::State& s = state();
  kit::Backend& b = kit::backend();
  if (mode == 26) {
    if (!s.open) {
      std::string reason;
      if (!b.open(&reason)) {
        std::printf("Fastgraph/Light video driver not installed.\n%s\n", reason.c_str());
        std::fflush(stdout);
        std::exit(1);
      }
    }
    s.open = true;
    s.mode = 26;
    std::memset(s.screen, 0, sizeof s.screen);
    kit::default_palette(s.palette);
    s.clip_minx = 0;
    s.clip_maxx = kit::ScreenWidth - 1;
    s.clip_miny = 0;
    s.clip_maxy = kit::ScreenHeight - 1;
    s.pos_x = s.pos_y = 0;
    // The clearing above marks no damage, and the palette may equal the one last shown, so without
    // this show_changes could miss the blank screen.
    kit::show_all_next();
  } else {
    if (s.open) b.close();
    s.open = false;
    s.mode = mode;
  }
}

// The backend is asked for only when open, so a program that never set a mode can end without
// choosing one.
void fg_reset() {
  kit::State& s = state();
  if (s.open) {
    kit::backend().close();
    s.open = false;
  }
  s.mode = 3;
}

void fg_erase() {
  std::memset(state().screen, 0, sizeof state().screen);
  // Cleared regardless of the clip, and marked whole because show_changes relies on the marks
  // while the palette stays the same.
  state().damage.mark_all();
}

void fg_fadeout(int delay_ms) {
  kit::State& s = state();
  kit::Backend& b = kit::backend();
  if (b.headless() || !s.open) {
    std::memset(s.palette, 0, sizeof s.palette);
    return;
  }
  uint8_t start[768];
  std::memcpy(start, s.palette, sizeof start);
  const int steps = 32;
  for (int step = steps - 1; step >= 0; --step) {
    for (int i = 0; i < 768; ++i) s.palette[i] = static_cast<uint8_t>(start[i] * step / steps);
    kit::poll_until(b.now_ms() + (delay_ms > 0 ? delay_ms : 17));
  }
}

// --- state ----------------------------------------------------------------

void fg_setcolor(int color) { state().color = color & 0xFF; }
int fg_getcolor() { return state().color; }
void fg_move(int x, int y) {
  state().pos_x = x;
  state().pos_y = y;
}
// Limits are inclusive, and each is cut only on its outer side. A minimum above its maximum is
// kept as given and lets nothing through: fg_writerect then copies no pixels.
void fg_setclip(int minx, int maxx, int miny, int maxy) {
  kit::State& s = state();
  s.clip_minx = minx < 0 ? 0 : minx;
  s.clip_maxx = maxx > kit::ScreenWidth - 1 ? kit::ScreenWidth - 1 : maxx;
  s.clip_miny = miny < 0 ? 0 : miny;
  s.clip_maxy = maxy > kit::ScreenHeight - 1 ? kit::ScreenHeight - 1 : maxy;
}

void fg_getclip(int* minx, int* maxx, int* miny, int* maxy) {
  kit::clip(*minx, *maxx, *miny, *maxy);
}
