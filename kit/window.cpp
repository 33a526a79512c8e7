// The window backend: SDL2, with kit/window_present.cpp and the other
// kit/window*.cpp files the only files of the project that include SDL. One
// window named after the picture, the 800 x 600 screen scaled to fit it
// (kit/view.h), the system cursor hidden over it (the kit draws its own
// pointer), the keyboard turned into DOS key codes, files dropped on it
// passed on, the desktop's clipboard served (kit/window_clipboard.cpp), and
// the wait for input (kit/window_wait.cpp).
#include <SDL.h>
#include <dlfcn.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/internal.h"
#include "kit/keyrules.h"
#include "kit/record.h"
#include "kit/window_clipboard.h"
#include "kit/window_present.h"
#include "kit/window_wait.h"

namespace kit {
namespace {

// Xlib meets a lost display with exit() from inside its own call, and that
// exit would close the window through the same dead connection, which never
// returns. We take the loss ourselves: no more SDL, and the program's end.
bool DisplayGone = false;

int LostDisplay(void*) {
  DisplayGone = true;
  display_gone();
}

void WatchDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (x11 == nullptr) return;
  using Handler = int (*)(void*);
  auto set = reinterpret_cast<Handler (*)(Handler)>(dlsym(x11, "XSetIOErrorHandler"));
  if (set != nullptr) set(LostDisplay);
}

class Window : public Backend {
 public:
  ~Window() override { close(); }

  bool available(std::string* reason) override {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    std::string error;
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (chosen != nullptr && chosen[0] != '\0') {
      if (SDL_Init(SDL_INIT_VIDEO) != 0) error = SDL_GetError();
    } else {
      // Only drivers that show something to a person: without them SDL
      // would fall back to its invisible offscreen driver.
      bool ok = false;
      const bool wayland = SDL_getenv("WAYLAND_DISPLAY") != nullptr;
      for (const char* driver : {"x11", "wayland", "KMSDRM"}) {
        if (std::strcmp(driver, "wayland") == 0 && !wayland) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
          ok = true;
          break;
        }
        if (error.empty()) error = SDL_GetError();
      }
      if (!ok && error.empty()) error = "no video driver";
    }
    if (!error.empty()) {
      // Started from a text console or a remote shell: say what would help.
      if (SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr)
        error += "\nStart pcxpaint from a graphical session, or set DISPLAY.";
      if (reason != nullptr) *reason = error;
      return false;
    }
    start_ = SDL_GetPerformanceCounter();
    return true;
  }

  bool open(std::string* reason) override {
    if (window_ != nullptr) return true;
    if (!available(reason)) return false;
    int scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
      // Leave room for the window's frame and title bar.
      int w = usable.w - 16, h = usable.h - 48;
      while (ScreenWidth * (scale + 1) <= w && ScreenHeight * (scale + 1) <= h) ++scale;
    }
    window_ = SDL_CreateWindow(state().title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, ScreenWidth * scale, ScreenHeight * scale,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) return fail(reason);
    if (!presenter_.open(window_, reason)) {
      close();
      return false;
    }
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    WatchDisplay();
    wait_.open(window_);
    clipboard_.start(window_);
    return true;
  }

  void close() override {
    if (DisplayGone) {  // nothing more may be sent to a display that is gone
      clipboard_.abandon();
      window_ = nullptr;
      return;
    }
    clipboard_.stop();
    presenter_.close();
    wait_.close();
    if (window_ != nullptr) {
      SDL_StopTextInput();
      SDL_DestroyWindow(window_);
      SDL_Quit();  // a later fg_setmode (26) starts SDL again
    }
    window_ = nullptr;
  }

  void poll(std::vector<InputEvent>& events, double wait_ms) override {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    SDL_Event e;
    // Waits only while nothing is there; whatever came is taken at once.
    bool got = SDL_PollEvent(&e);
    if (!got && wait_ms != 0) {
      wait_.wait(wait_ms);
      got = SDL_PollEvent(&e);
    }
    if (got) {
      handle(e, events);
      while (SDL_PollEvent(&e)) handle(e, events);
    }
  }

  void present(const Frame& f) override { presenter_.present(f); }

  void clipboard_offer(RgbPicture picture) override { clipboard_.offer(std::move(picture)); }
  ClipboardFetch clipboard_fetch(RgbPicture& out, std::string* reason) override {
    return clipboard_.fetch(out, reason);
  }

  void title(const char* text) override {
    if (window_ != nullptr) SDL_SetWindowTitle(window_, text);
  }

  void warp(int x, int y) override {
    if (window_ == nullptr) return;
    presenter_.to_window(x, y, warp_wx_, warp_wy_);
    warp_x_ = x;
    warp_y_ = y;
    SDL_WarpMouseInWindow(window_, warp_wx_, warp_wy_);
  }

  double now_ms() override {
    return (SDL_GetPerformanceCounter() - start_) * 1000.0 / SDL_GetPerformanceFrequency();
  }

  void sleep_ms(double ms) override {
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
  }

  bool headless() const override { return false; }

 private:
  bool fail(std::string* reason) {
    if (reason != nullptr) *reason = SDL_GetError();
    close();
    return false;
  }

  static void key(std::vector<InputEvent>& events, const Keystroke& k) {
    InputEvent e;
    e.type = InputEvent::Key;
    if (dos_key_codes(k, e.key, e.aux)) events.push_back(e);
  }

  void motion(std::vector<InputEvent>& events, int wx, int wy) {
    InputEvent e;
    e.type = InputEvent::Motion;
    // In a window smaller than the screen one window pixel shows several
    // screen pixels: the pointer the program put there stays where it put it.
    if (wx == warp_wx_ && wy == warp_wy_) {
      e.x = warp_x_;
      e.y = warp_y_;
    } else {
      presenter_.to_screen(wx, wy, e.x, e.y);
      warp_wx_ = -1;
    }
    events.push_back(e);
  }

  void handle(const SDL_Event& e, std::vector<InputEvent>& events) {
    switch (e.type) {
      case SDL_QUIT: events.push_back(InputEvent::closing()); break;
      case SDL_WINDOWEVENT:
        // A window uncovered or resized shows the last frame again at once.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          presenter_.refresh();
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          record_window(e.window.data1, e.window.data2);
        break;
      case SDL_DROPFILE:
        if (e.drop.file != nullptr) {
          events.push_back(InputEvent::dropped(e.drop.file));
          SDL_free(e.drop.file);
        }
        break;
      case SDL_SYSWMEVENT: clipboard_.event(e.syswm.msg); break;
      case SDL_MOUSEMOTION: motion(events, e.motion.x, e.motion.y); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int bit = e.button.button == SDL_BUTTON_LEFT    ? 1
                  : e.button.button == SDL_BUTTON_RIGHT ? 2
                                                        : 0;
        if (bit == 0) break;
        motion(events, e.button.x, e.button.y);
        if (e.type == SDL_MOUSEBUTTONDOWN)
          buttons_ |= bit;
        else
          buttons_ &= ~bit;
        events.push_back(InputEvent::pressed(buttons_));
        break;
      }
      case SDL_TEXTINPUT: {
        const SDL_Keymod mod = SDL_GetModState();
        for (const char* p = e.text.text; *p != '\0'; ++p) {
          Keystroke k = modifiers(mod);
          k.text = static_cast<unsigned char>(*p);
          key(events, k);
        }
        break;
      }
      case SDL_KEYDOWN: keydown(e.key.keysym, events); break;
      default: break;
    }
  }

  // Alt is the left Alt: the right one is AltGr, which types text.
  static Keystroke modifiers(int mod) {
    Keystroke k;
    k.ctrl = (mod & KMOD_CTRL) != 0;
    k.alt = (mod & KMOD_LALT) != 0;
    k.altgr = (mod & KMOD_RALT) != 0;
    return k;
  }

  static NamedKey named(SDL_Keycode sym) {
    switch (sym) {
      case SDLK_RETURN:
      case SDLK_KP_ENTER: return NamedKey::Enter;
      case SDLK_ESCAPE: return NamedKey::Esc;
      case SDLK_BACKSPACE: return NamedKey::Backspace;
      case SDLK_TAB: return NamedKey::Tab;
      case SDLK_UP: return NamedKey::Up;
      case SDLK_DOWN: return NamedKey::Down;
      case SDLK_LEFT: return NamedKey::Left;
      case SDLK_RIGHT: return NamedKey::Right;
      case SDLK_HOME: return NamedKey::Home;
      case SDLK_END: return NamedKey::End;
      case SDLK_DELETE: return NamedKey::Del;
      case SDLK_INSERT: return NamedKey::Ins;
      case SDLK_PAGEUP: return NamedKey::PgUp;
      case SDLK_PAGEDOWN: return NamedKey::PgDn;
      default: return NamedKey::None;
    }
  }

  // The text a key types comes as SDL_TEXTINPUT; the key itself gives the
  // rest.
  void keydown(const SDL_Keysym& s, std::vector<InputEvent>& events) {
    const SDL_Keycode sym = s.sym;
    Keystroke k = modifiers(s.mod);
    k.named = named(sym);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) k.function = 1 + (sym - SDLK_F1);
    // Letters by their place on the keyboard, so Alt and Ctrl work whatever
    // the layout.
    if (s.scancode >= SDL_SCANCODE_A && s.scancode <= SDL_SCANCODE_Z)
      k.letter = sym >= SDLK_a && sym <= SDLK_z ? sym - SDLK_a : s.scancode - SDL_SCANCODE_A;
    key(events, k);
  }

  SDL_Window* window_ = nullptr;
  WindowPresenter presenter_;
  EventWait wait_;
  DesktopClipboard clipboard_;
  // Where the last warp put the system's pointer, and the screen pixel it meant.
  int warp_wx_ = -1, warp_wy_ = -1, warp_x_ = 0, warp_y_ = 0;
  Uint64 start_ = 0;
  int buttons_ = 0;
};

}  // namespace

Backend* make_window_backend() { return new Window; }

}  // namespace kit
