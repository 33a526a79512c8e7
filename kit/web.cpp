// The web backend: the program compiled to WebAssembly, shown in the page of
// kit/web/. The page keeps a queue of its DOM events (page.js); each poll
// takes them, turns them into the kit's input events and, when the kit wants
// to pace, sleeps: Asyncify unwinds to the browser, which draws, delivers
// events and runs timers, and the program carries on where it was. So every
// modal loop (a drag, a menu, a box) runs in order, as in the window.
#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kit/domkeys.h"
#include "kit/internal.h"
#include "kit/nearest.h"
#include "kit/transfer.h"
#include "kit/web_clipboard.h"

namespace kit {
namespace {

// The event kinds of the page's queue (page.js: Move, Button, Key, Import, Download).
enum PageEvent { PageMove = 0, PageButton = 1, PageKey = 2, PageImport = 3, PageDownload = 4 };
constexpr int TextSize = 256;  // a key's name, or an imported file's
// The page stays responsive while the program polls without pausing.
constexpr double YieldEveryMs = 8;
// Each wake-up costs the browser far more than it costs the window, so an
// idle poll waits a display frame; input ends the wait at once.
constexpr double IdlePaceMs = 16;

// The bodies below are JavaScript, which clang-format would break.
// clang-format off
// The next event of the page's queue: its kind, or -1 when the queue is
// empty. ints: its numbers; text: its key, or the imported file's name.
EM_JS(int, page_next_event, (int* ints, char* text, int text_size, char* code, int code_size), {
  const e = Module.pcxEvents.shift();
  if (e === undefined) return -1;
  for (let i = 0; i < 4; ++i) HEAP32[(ints >> 2) + i] = e.ints[i] | 0;
  stringToUTF8(e.text || "", text, text_size);
  stringToUTF8(e.code || "", code, code_size);
  if (e.bytes) Module.pcxImportBytes = e.bytes;
  return e.kind;
});

EM_JS(void, page_import_bytes, (uint8_t* into), {
  HEAPU8.set(Module.pcxImportBytes, into);
  Module.pcxImportBytes = null;
});

// The rectangle x, y, w, h of the 800 x 600 RGBA screen changed; started:
// when the frame's conversion began, for the page's own timing.
EM_JS(void, page_present, (const uint8_t* rgba, int x, int y, int w, int h, double started), {
  Module.pcxPresent(HEAPU8.subarray(rgba, rgba + 800 * 600 * 4), x, y, w, h, started);
});

EM_JS(void, page_unsaved, (int unsaved), { Module.pcxUnsaved(unsaved !== 0); });

EM_JS(void, page_title, (const char* text), { document.title = UTF8ToString(text); });

// A wait that the page's next event ends at once, as the window's wait for
// events does (emscripten_sleep cannot be ended early), so idle polls can
// wait longer without delaying input. Woken as emscripten_sleep wakes: kept
// alive meanwhile, so the end of main after it still ends the runtime.
EM_JS(void, page_wait, (double ms), {
  Asyncify.handleSleep((wakeUp) => {
    let timer = 0;
    const done = () => {
      if (Module.pcxWake !== done) return;
      Module.pcxWake = null;
      clearTimeout(timer);
      runtimeKeepalivePop();
      callUserCallback(wakeUp);
    };
    runtimeKeepalivePush();
    Module.pcxWake = done;
    timer = setTimeout(done, ms);
  });
});

// kind: 0 done, 1 refused, 2 the file exists (the page may ask and send it
// again to replace it).
EM_JS(void, page_tell, (int kind, const char* message), {
  Module.pcxTell(kind, UTF8ToString(message));
});

EM_JS(void, page_offer_download, (const char* name, const uint8_t* bytes, int size), {
  Module.pcxOfferDownload(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
});
// clang-format on

class Page : public Backend {
 public:
  bool open(std::string*) override {
    rgba_.assign(static_cast<size_t>(ScreenWidth) * ScreenHeight * 4, 0);
    return true;
  }

  void close() override {}

  void poll(std::vector<InputEvent>& events, double wait_ms) override {
    tell_unsaved();
    const size_t before = events.size();
    take(events);
    if (events.size() == before && wait_ms > 0) {
      page_wait(wait_ms);
      last_yield_ms_ = now_ms();
      take(events);
    } else if (now_ms() - last_yield_ms_ >= YieldEveryMs) {
      yield(0);
      take(events);
    }
  }

  double idle_pace_ms() const override { return IdlePaceMs; }

  void clipboard_offer(RgbPicture picture) override { web_clipboard_offer(picture); }
  ClipboardFetch clipboard_fetch(RgbPicture& out, std::string* reason) override {
    return web_clipboard_fetch(out, reason);
  }

  void title(const char* text) override { page_title(text); }

  // Only the changed rectangles are converted, and only the rectangle
  // around them goes to the page; the pointer is painted anew over them.
  void present(const Frame& f) override {
    const double started = now_ms();
    uint32_t lut[256];  // little-endian RGBA, as ImageData holds it
    for (int i = 0; i < 256; ++i)
      lut[i] = 0xFF000000u | (uint32_t(f.palette[3 * i + 2]) << 16) |
               (uint32_t(f.palette[3 * i + 1]) << 8) | f.palette[3 * i];
    uint32_t* out = reinterpret_cast<uint32_t*>(rgba_.data());
    const Rect whole{0, 0, ScreenWidth, ScreenHeight};
    Rect sent;
    for (int k = 0; k < (f.rects == nullptr ? 1 : f.rect_count); ++k) {
      const Rect& r = f.rects == nullptr ? whole : f.rects[k];
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
          out[y * ScreenWidth + x] = lut[f.pixels[y * ScreenWidth + x]];
      sent = unite(sent, r);
    }
    if (f.pointer_shown) {
      const uint32_t black = lut[nearest_color(f.palette, 0, 0, 0)];
      const uint32_t white = lut[nearest_color(f.palette, 255, 255, 255)];
      each_pointer_pixel(
          f.pointer_x, f.pointer_y, 0, 0, ScreenWidth, ScreenHeight,
          [&](int x, int y, int v) { out[y * ScreenWidth + x] = v == 1 ? black : white; });
      const Rect pointer{f.pointer_x, f.pointer_y,
                         std::min(PointerWidth, ScreenWidth - f.pointer_x),
                         std::min(PointerHeight, ScreenHeight - f.pointer_y)};
      sent = unite(sent, pointer);
    }
    if (sent.w > 0) page_present(rgba_.data(), sent.x, sent.y, sent.w, sent.h, started);
  }

  // A page cannot move the system's pointer; the kit's own one has moved.
  void warp(int, int) override {}

  double now_ms() override { return emscripten_get_now(); }

  void sleep_ms(double ms) override { yield(ms); }

  bool headless() const override { return false; }

 private:
  void yield(double ms) {
    emscripten_sleep(ms > 0 ? static_cast<unsigned>(ms + 0.999) : 0);
    last_yield_ms_ = now_ms();
  }

  void take(std::vector<InputEvent>& events) {
    int ints[4];
    char text[TextSize], code[TextSize];
    for (int kind; (kind = page_next_event(ints, text, TextSize, code, TextSize)) >= 0;) {
      switch (kind) {
        case PageMove: motion(events, ints[0], ints[1]); break;
        case PageButton: button(events, ints[0], ints[1] != 0, ints[2], ints[3]); break;
        case PageKey: {
          InputEvent e;
          e.type = InputEvent::Key;
          if (dom_key_codes(text, code, ints[0], e.key, e.aux)) events.push_back(e);
          break;
        }
        case PageImport: import(text, ints[0], ints[1] != 0); break;
        case PageDownload: download(); break;
        default: break;
      }
    }
  }

  static void motion(std::vector<InputEvent>& events, int x, int y) {
    InputEvent e;
    e.type = InputEvent::Motion;
    e.x = x;  // clamped to the screen where it is applied
    e.y = y;
    events.push_back(e);
  }

  // bit: 1 the left button, 2 the right one. Every change is queued, so a
  // press and its release that arrive together are both seen.
  void button(std::vector<InputEvent>& events, int bit, bool down, int x, int y) {
    motion(events, x, y);
    buttons_ = down ? (buttons_ | bit) : (buttons_ & ~bit);
    InputEvent b;
    b.type = InputEvent::Buttons;
    b.buttons = buttons_;
    events.push_back(b);
  }

  void import(const char* name, int size, bool replace) {
    std::vector<uint8_t> bytes(static_cast<size_t>(size > 0 ? size : 0));
    page_import_bytes(bytes.data());
    std::string path, message;
    ImportResult r = import_picture(name, bytes, replace, path, message);
    page_tell(r == ImportResult::Imported ? 0 : r == ImportResult::Exists ? 2 : 1, message.c_str());
  }

  void download() {
    std::vector<uint8_t> bytes;
    std::string name, message;
    const bool ok = export_picture(document_name(), document_unsaved(), bytes, name, message);
    if (ok) page_offer_download(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    page_tell(ok ? 0 : 1, message.c_str());
  }

  // The page's leave question follows the document.
  void tell_unsaved() {
    const bool unsaved = document_unsaved();
    if (told_ && unsaved == told_unsaved_) return;
    told_ = true;
    told_unsaved_ = unsaved;
    page_unsaved(unsaved ? 1 : 0);
  }

  std::vector<uint8_t> rgba_;
  double last_yield_ms_ = 0;
  int buttons_ = 0;
  bool told_ = false, told_unsaved_ = false;
};

}  // namespace

Backend* make_window_backend() { return new Page; }

}  // namespace kit
