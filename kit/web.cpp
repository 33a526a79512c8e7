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
#include "kit/pcx.h"
#include "kit/record.h"
#include "kit/transfer.h"
#include "kit/view.h"
#include "kit/web_clipboard.h"

namespace kit {
namespace {

// The event kinds of the page's queue (page.js: Kind).
enum PageEvent {
  PageMove = 0,
  PageButton = 1,
  PageKey = 2,
  PageImport = 3,
  PageDownload = 4,
  PageDrop = 5,
  PageResize = 6,
  PageRecording = 7
};
constexpr int TextSize = 256;  // a key's name, or an imported file's
// The page stays responsive while the program polls without pausing.
constexpr double YieldEveryMs = 8;
// Each wake-up costs the browser far more than it costs the window (the
// stack unwound and rewound, a timer, a task), and input ends the wait at
// once, so a program at rest wakes once a second: it rests like an empty page.
constexpr double IdlePaceMs = 1000;
// But only once the screen has stood still this long: the start and a
// command's work poll between their drawing steps, and those polls keep a
// display frame's pace.
constexpr double StillAfterMs = 250, BusyPaceMs = 16;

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

// The rectangle x, y, w, h of the RGBA picture shown (the screen, or its
// shrunk picture), width x height, changed; started: when the frame's
// conversion began, for the page's own timing.
EM_JS(void, page_present, (const uint8_t* rgba, int width, int height, int x, int y, int w, int h,
                           double started), {
  Module.pcxPresent(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, x, y, w, h,
                    started);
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

// Waits, the program standing still and the page running, until the file at
// path is in the browser's storage or the storage failed (the page gives up
// on it within seconds): 1 when kept, else 0 with the reason in
// Module.pcxKeepReason.
EM_JS(int, page_keep, (const char* path), {
  return Asyncify.handleSleep((wakeUp) => {
    runtimeKeepalivePush();
    Module.pcxKeep(UTF8ToString(path)).then((why) => {
      Module.pcxKeepReason = why;
      runtimeKeepalivePop();
      callUserCallback(() => wakeUp(why === "" ? 1 : 0));
    });
  });
});

EM_JS(void, page_keep_reason, (char* text, int size), {
  stringToUTF8(Module.pcxKeepReason || "", text, size);
});

EM_JS(void, page_offer_download, (const char* name, const uint8_t* bytes, int size), {
  Module.pcxOfferDownload(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
});

EM_JS(void, page_offer_image, (const char* name, const uint8_t* rgba, int width, int height), {
  Module.pcxOfferImage(UTF8ToString(name), HEAPU8.slice(rgba, rgba + width * height * 4), width,
                       height);
});
// clang-format on

class Page : public Backend {
 public:
  bool open(std::string*) override {
    rgba_.assign(static_cast<size_t>(ScreenWidth) * ScreenHeight * 4, 0);
    last_frame_ms_ = now_ms();
    return true;
  }

  void close() override {}

  void poll(std::vector<InputEvent>& events, double wait_ms) override {
    tell_unsaved();
    const size_t before = events.size();
    take(events);
    if (events.size() == before && wait_ms > 0) {
      const bool still = now_ms() - last_frame_ms_ >= StillAfterMs;
      page_wait(still ? wait_ms : std::min(wait_ms, BusyPaceMs));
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
    last_frame_ms_ = started;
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
    if (sent.w == 0) return;
    if (!shrunk_) {
      page_present(rgba_.data(), ScreenWidth, ScreenHeight, sent.x, sent.y, sent.w, sent.h,
                   started);
      return;
    }
    // Each shown pixel the average of the screen pixels it covers, as the
    // window shrinks (the channels' order does not matter to an average).
    const Rect r = view_.to_window(sent);
    const int w = view_.window_width(), h = view_.window_height();
    view_.draw(out, r, shrunk_rgba_.data(), w * 4);
    page_present(shrunk_rgba_.data(), w, h, r.x, r.y, r.w, r.h, started);
  }

  // A page cannot move the system's pointer; the kit's own one has moved.
  void warp(int, int) override {}

  double now_ms() override { return emscripten_get_now(); }

  void sleep_ms(double ms) override { yield(ms); }

  bool headless() const override { return false; }

  bool keep(const std::string& path, std::string* reason) override {
    if (page_keep(path.c_str()) != 0) return true;
    char why[TextSize];
    page_keep_reason(why, TextSize);
    if (reason) *reason = why;
    return false;
  }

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
        case PageDownload: download(ints[0] != 0); break;
        case PageDrop: events.push_back(InputEvent::dropped(text)); break;
        case PageResize: resize(ints[0], ints[1]); break;
        case PageRecording: download_recording(); break;
        default: break;
      }
    }
  }

  static void motion(std::vector<InputEvent>& events, int x, int y) {
    events.push_back(InputEvent::moved(x, y));  // clamped to the screen where it is applied
  }

  // bit: 1 the left button, 2 the right one. Every change is queued, so a
  // press and its release that arrive together are both seen.
  void button(std::vector<InputEvent>& events, int bit, bool down, int x, int y) {
    motion(events, x, y);
    buttons_ = down ? (buttons_ | bit) : (buttons_ & ~bit);
    events.push_back(InputEvent::pressed(buttons_));
  }

  void import(const char* name, int size, bool replace) {
    std::vector<uint8_t> bytes(static_cast<size_t>(size > 0 ? size : 0));
    page_import_bytes(bytes.data());
    std::string path, message;
    ImportResult r = import_picture(name, bytes, replace, path, message);
    page_tell(r == ImportResult::Imported ? 0 : r == ImportResult::Exists ? 2 : 1, message.c_str());
  }

  void download(bool png) {
    std::vector<uint8_t> bytes;
    std::string name, message;
    bool ok = export_picture(document_name(), document_unsaved(), bytes, name, message);
    if (ok && png)
      ok = offer_png(bytes, name, message);
    else if (ok)
      page_offer_download(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    page_tell(ok ? 0 : 1, message.c_str());
  }

  // The picture's file as the program shows it, for the browser to encode.
  static bool offer_png(const std::vector<uint8_t>& bytes, const std::string& name,
                        std::string& message) {
    PcxImage image;
    std::string reason;
    if (!pcx_decode(bytes.data(), bytes.size(), image, &reason, state().palette)) {
      message = "Could not read " + name + ": " + reason;
      return false;
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(image.width) * image.height * 4);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
      std::memcpy(&rgba[4 * i], &image.palette[3 * image.pixels[i]], 3);
      rgba[4 * i + 3] = 255;
    }
    const std::string png = name.substr(0, name.rfind('.')) + ".png";
    page_offer_image(png.c_str(), rgba.data(), image.width, image.height);
    message += " as PNG";
    return true;
  }

  // The session recorded so far (the page was opened with #record), with
  // its files, as one archive: `tar xf` it, then pcxpaint --replay.
  void download_recording() {
    std::vector<uint8_t> tar;
    std::string name;
    if (!record_bundle(tar, name)) {
      page_tell(1, "Nothing is recorded: Record starts a recording");
      return;
    }
    page_offer_download(name.c_str(), tar.data(), static_cast<int>(tar.size()));
    page_tell(0, "The session so far: tar xf it, then pcxpaint --replay pcxpaint.rec");
  }

  // The page shows w x h device pixels: the screen itself when it has room,
  // else its shrunk picture.
  void resize(int w, int h) {
    shrunk_ = w > 0 && h > 0 && (w < ScreenWidth || h < ScreenHeight);
    if (shrunk_) {
      view_.fit(w, h);
      shrunk_rgba_.assign(static_cast<size_t>(w) * h * 4, 0);
    }
    show_all_next();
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
  bool shrunk_ = false;
  View view_;
  std::vector<uint8_t> shrunk_rgba_;
  double last_yield_ms_ = 0, last_frame_ms_ = 0;
  int buttons_ = 0;
  bool told_ = false, told_unsaved_ = false;
};

}  // namespace

Backend* make_window_backend() { return new Page; }

}  // namespace kit
