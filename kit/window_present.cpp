// Frames into the window: the changed rectangles converted from palette
// indices, scaled by the View, and sent to the window's surface or, where a
// real GPU serves, to an accelerated renderer.
#include "kit/window_present.h"

#include <SDL_syswm.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "kit/internal.h"

namespace kit {
namespace {

constexpr uint32_t Black = 0xFF000000u, White = 0xFFFFFFFFu;

// OpenGL that only a CPU draws: Mesa's rasterizers and the like. Going
// through them costs more than writing the pixels ourselves, and starts a
// thread per core.
bool SoftwareGl(const char* name) {
  for (const char* word : {"llvmpipe", "softpipe", "swrast", "Software", "software"})
    if (std::strstr(name, word) != nullptr) return true;
  return false;
}

// Whether a GPU can draw for this window at all: a render node, and on X a
// server that hands its clients direct rendering (a virtual one such as
// Xvfb does not, and OpenGL there is a software rasterizer whose start
// would cost a thread per core even when we then do without it).
bool GpuReachable(SDL_Window* window) {
  if (access("/dev/dri", F_OK) != 0) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  void* x11 = SDL_LoadObject("libX11.so.6");
  if (x11 == nullptr) return true;
  using Query = int (*)(void*, const char*, int*, int*, int*);
  auto query = reinterpret_cast<Query>(SDL_LoadFunction(x11, "XQueryExtension"));
  int opcode, event, error;
  const bool direct = query == nullptr ||
                      query(info.info.x11.display, "DRI3", &opcode, &event, &error) ||
                      query(info.info.x11.display, "DRI2", &opcode, &event, &error);
  SDL_UnloadObject(x11);
  return direct;
}

SDL_Rect ToSdl(const Rect& r) { return SDL_Rect{r.x, r.y, r.w, r.h}; }

Rect Cut(const Rect& a, const Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

bool WindowPresenter::open(SDL_Window* window, std::string* reason) {
  window_ = window;
  rgb_.assign(static_cast<size_t>(ScreenWidth) * ScreenHeight, Black);
  shown_ = false;
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  bool ok;
  if (asked != nullptr && asked[0] != '\0') {
    // Whoever names a renderer gets it.
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    ok = renderer_ != nullptr || software_renderer(reason);
  } else if (GpuReachable(window_) && accelerated(reason)) {
    ok = true;
  } else {
    // SDL would otherwise put a renderer (OpenGL) behind the surface too.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    surface_ = SDL_GetWindowSurface(window_);
    const bool usable = surface_ != nullptr &&
                        (surface_->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                         surface_->format->format == SDL_PIXELFORMAT_RGB888);
    if (!usable) surface_ = nullptr;
    ok = usable || software_renderer(reason);
  }
  if (!ok) return false;
  if (renderer_ != nullptr) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 ScreenWidth, ScreenHeight);
    if (texture_ == nullptr) {
      if (reason != nullptr) *reason = SDL_GetError();
      return false;
    }
  }
  refresh();
  return true;
}

// A renderer that SDL accelerates, kept only when the GPU draws for it.
bool WindowPresenter::accelerated(std::string* reason) {
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (renderer_ == nullptr) return false;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && std::strncmp(info.name, "opengl", 6) == 0) {
    using GetString = const unsigned char* (*)(unsigned);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get != nullptr ? get(0x1F01 /* GL_RENDERER */) : nullptr;
    if (name == nullptr || SoftwareGl(reinterpret_cast<const char*>(name))) {
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
      return false;
    }
  }
  return true;
}

bool WindowPresenter::software_renderer(std::string* reason) {
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr && reason != nullptr) *reason = SDL_GetError();
  return renderer_ != nullptr;
}

void WindowPresenter::close() {
  if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  enlarged_ = nullptr;
  enlarged_factor_ = 0;
  texture_ = nullptr;
  renderer_ = nullptr;
  surface_ = nullptr;  // the window's own; it goes with the window
  window_ = nullptr;
}

const char* WindowPresenter::path() const {
  if (renderer_ == nullptr) return "surface";
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "renderer";
}

void WindowPresenter::fit() {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (renderer_ != nullptr)
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  else
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
  view_.fit(pw, ph);
  pixels_per_point_x_ = ww > 0 ? float(pw) / ww : 1;
  pixels_per_point_y_ = wh > 0 ? float(ph) / wh : 1;
  if (texture_ != nullptr)
    SDL_SetTextureScaleMode(
        texture_, view_.place().w < ScreenWidth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

void WindowPresenter::refresh() {
  if (window_ == nullptr) return;
  fit();
  if (renderer_ != nullptr) {
    if (shown_) show_renderer({});
    return;
  }
  surface_ = SDL_GetWindowSurface(window_);  // a resize makes it anew
  if (surface_ == nullptr) return;
  SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
  if (shown_)
    view_.draw(rgb_.data(), view_.place(), static_cast<uint8_t*>(surface_->pixels),
               surface_->pitch);
  SDL_UpdateWindowSurface(window_);
}

void WindowPresenter::convert(const Frame& f, const uint32_t* lut, const Rect& r) {
  for (int y = r.y; y < r.y + r.h; ++y) {
    const uint8_t* in = f.pixels + y * ScreenWidth;
    uint32_t* out = rgb_.data() + y * ScreenWidth;
    for (int x = r.x; x < r.x + r.w; ++x) out[x] = lut[in[x]];
  }
  if (!f.pointer_shown) return;
  each_pointer_pixel(f.pointer_x, f.pointer_y, r.x, r.y, r.w, r.h, [&](int x, int y, int v) {
    rgb_[y * ScreenWidth + x] = v == 1 ? Black : White;
  });
}

void WindowPresenter::present(const Frame& f) {
  if (window_ == nullptr) return;
  rects_.clear();
  if (f.rects == nullptr || !shown_)
    rects_.push_back({0, 0, ScreenWidth, ScreenHeight});
  else
    rects_.assign(f.rects, f.rects + f.rect_count);
  uint32_t lut[256];  // once a frame, however many rectangles it has
  for (int i = 0; i < 256; ++i)
    lut[i] = Black | (uint32_t(f.palette[3 * i]) << 16) | (uint32_t(f.palette[3 * i + 1]) << 8) |
             f.palette[3 * i + 2];
  for (const Rect& r : rects_) convert(f, lut, Cut(r, Rect{0, 0, ScreenWidth, ScreenHeight}));
  shown_ = true;
  show(rects_);
}

void WindowPresenter::show(const std::vector<Rect>& rects) {
  if (renderer_ != nullptr)
    show_renderer(rects);
  else
    show_surface(rects);
}

void WindowPresenter::show_surface(const std::vector<Rect>& rects) {
  if (surface_ == nullptr) return;
  sent_.clear();
  if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  for (const Rect& r : rects) {
    const Rect w = Cut(view_.to_window(r), view_.place());
    if (w.w == 0) continue;
    view_.draw(rgb_.data(), w, static_cast<uint8_t*>(surface_->pixels), surface_->pitch);
    sent_.push_back(ToSdl(w));
  }
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  if (!sent_.empty())
    SDL_UpdateWindowSurfaceRects(window_, sent_.data(), static_cast<int>(sent_.size()));
}

void WindowPresenter::show_renderer(const std::vector<Rect>& rects) {
  for (const Rect& r : rects) {
    const SDL_Rect s = ToSdl(r);
    SDL_UpdateTexture(texture_, &s, rgb_.data() + r.y * ScreenWidth + r.x, ScreenWidth * 4);
  }
  SDL_Texture* shown = between_factors();
  const SDL_Rect place = ToSdl(view_.place());
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, shown, nullptr, &place);
  SDL_RenderPresent(renderer_);
}

// Between whole factors the GPU does what View does on the CPU: the screen
// enlarged in blocks by the whole factor at or above the window's, then
// reduced to the window linearly, which at less than half the size mixes
// only the blocks each window pixel covers. Nearest sampling straight to the
// window would draw some lines twice as thick as others. Without render
// targets, the nearest pixel it is.
SDL_Texture* WindowPresenter::between_factors() {
  const Rect& p = view_.place();
  if (view_.whole() || p.w < ScreenWidth) return texture_;
  const int k = (p.w + ScreenWidth - 1) / ScreenWidth;
  if (enlarged_factor_ != k) {
    if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
    enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  ScreenWidth * k, ScreenHeight * k);
    if (enlarged_ != nullptr) SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
    enlarged_factor_ = k;
  }
  if (enlarged_ == nullptr || SDL_SetRenderTarget(renderer_, enlarged_) != 0) return texture_;
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  return enlarged_;
}

void WindowPresenter::to_screen(int wx, int wy, int& x, int& y) const {
  view_.to_screen(int(wx * pixels_per_point_x_), int(wy * pixels_per_point_y_), x, y);
}

void WindowPresenter::to_window(int x, int y, int& wx, int& wy) const {
  int px, py;
  view_.to_window(x, y, px, py);
  wx = int(px / pixels_per_point_x_);
  wy = int(py / pixels_per_point_y_);
}

}  // namespace kit
