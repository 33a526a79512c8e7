// The screen in a window of any size: whole-number enlargement, or an
// area-averaged reduction, and the pointer's way back.
#include "kit/view.h"

#include <algorithm>
#include <cstring>

namespace kit {

void View::fit(int w, int h) {
  window_w_ = std::max(w, 1);
  window_h_ = std::max(h, 1);
  factor_ = std::min(window_w_ / ScreenWidth, window_h_ / ScreenHeight);
  int pw, ph;
  if (factor_ >= 1) {
    pw = ScreenWidth * factor_;
    ph = ScreenHeight * factor_;
  } else {
    // The largest 4:3 picture that fits; the axis that limits it fills.
    if (long(window_w_) * ScreenHeight <= long(window_h_) * ScreenWidth) {
      pw = window_w_;
      ph = std::max(1, int(long(window_w_) * ScreenHeight / ScreenWidth));
    } else {
      ph = window_h_;
      pw = std::max(1, int(long(window_h_) * ScreenWidth / ScreenHeight));
    }
  }
  place_ = {(window_w_ - pw) / 2, (window_h_ - ph) / 2, pw, ph};
  xs_.build(ScreenWidth, pw);
  ys_.build(ScreenHeight, ph);
}

// Window pixel d covers screen [d S / D, (d + 1) S / D); in units of 1/D
// that is [d S, (d + 1) S), and screen pixel i covers [i D, (i + 1) D).
void View::Taps::build(int screen, int window) {
  first.assign(window, 0);
  count.assign(window, 0);
  weight_at.assign(window, 0);
  weight.clear();
  for (int d = 0; d < window; ++d) {
    const long lo = long(d) * screen, hi = long(d + 1) * screen;
    const int i0 = int(lo / window), i1 = int((hi - 1) / window);
    first[d] = i0;
    count[d] = i1 - i0 + 1;
    weight_at[d] = int(weight.size());
    int sum = 0;
    for (int i = i0; i <= i1; ++i) {
      const long overlap = std::min(hi, long(i + 1) * window) - std::max(lo, long(i) * window);
      const int w = int(overlap * 256 / screen);
      weight.push_back(w);
      sum += w;
    }
    weight[weight_at[d]] += 256 - sum;  // what rounding left out
  }
}

void View::to_screen(int wx, int wy, int& x, int& y) const {
  // The centre of the window pixel, mapped back.
  const long dx = wx - place_.x, dy = wy - place_.y;
  x = int(std::clamp((2 * dx + 1) * ScreenWidth / (2L * place_.w), 0L, long(ScreenWidth - 1)));
  y = int(std::clamp((2 * dy + 1) * ScreenHeight / (2L * place_.h), 0L, long(ScreenHeight - 1)));
  if (dx < 0) x = 0;
  if (dy < 0) y = 0;
}

void View::to_window(int x, int y, int& wx, int& wy) const {
  // The window pixel whose centre lies in the screen pixel's middle.
  wx = place_.x + int((2L * x + 1) * place_.w / (2L * ScreenWidth));
  wy = place_.y + int((2L * y + 1) * place_.h / (2L * ScreenHeight));
}

Rect View::to_window(const Rect& r) const {
  const long x0 = long(r.x) * place_.w / ScreenWidth;
  const long y0 = long(r.y) * place_.h / ScreenHeight;
  const long x1 = (long(r.x + r.w) * place_.w + ScreenWidth - 1) / ScreenWidth;
  const long y1 = (long(r.y + r.h) * place_.h + ScreenHeight - 1) / ScreenHeight;
  return {place_.x + int(x0), place_.y + int(y0), int(x1 - x0), int(y1 - y0)};
}

void View::draw(const uint32_t* rgb, const Rect& r, uint8_t* dst, int pitch) const {
  if (factor_ >= 1)
    enlarge(rgb, r, dst, pitch);
  else
    shrink(rgb, r, dst, pitch);
}

void View::enlarge(const uint32_t* rgb, const Rect& r, uint8_t* dst, int pitch) const {
  const int k = factor_;
  const int dx = r.x - place_.x;
  for (int wy = r.y; wy < r.y + r.h; ++wy) {
    uint32_t* out = reinterpret_cast<uint32_t*>(dst + long(wy) * pitch) + r.x;
    // A row is drawn once; the other rows of the same screen row copy it.
    if (wy > r.y && (wy - place_.y) % k != 0) {
      std::memcpy(out, reinterpret_cast<uint32_t*>(dst + long(wy - 1) * pitch) + r.x, r.w * 4u);
      continue;
    }
    const uint32_t* in = rgb + long((wy - place_.y) / k) * ScreenWidth;
    if (k == 1) {
      std::memcpy(out, in + dx, r.w * 4u);
      continue;
    }
    // Each screen pixel k times, the first one only for the window pixels
    // of it that lie in r.
    int sx = dx / k, left = k - dx % k;
    for (uint32_t* end = out + r.w; out < end; ++out) {
      *out = in[sx];
      if (--left == 0) {
        ++sx;
        left = k;
      }
    }
  }
}

void View::shrink(const uint32_t* rgb, const Rect& r, uint8_t* dst, int pitch) const {
  for (int wy = r.y; wy < r.y + r.h; ++wy) {
    const int dy = wy - place_.y;
    uint32_t* out = reinterpret_cast<uint32_t*>(dst + long(wy) * pitch) + r.x;
    for (int wx = r.x; wx < r.x + r.w; ++wx) {
      const int dx = wx - place_.x;
      uint32_t red = 0, green = 0, blue = 0;
      for (int j = 0; j < ys_.count[dy]; ++j) {
        const uint32_t* row = rgb + long(ys_.first[dy] + j) * ScreenWidth + xs_.first[dx];
        uint32_t rr = 0, gg = 0, bb = 0;
        for (int i = 0; i < xs_.count[dx]; ++i) {
          const uint32_t p = row[i], w = xs_.weight[xs_.weight_at[dx] + i];
          rr += ((p >> 16) & 0xFF) * w;
          gg += ((p >> 8) & 0xFF) * w;
          bb += (p & 0xFF) * w;
        }
        const uint32_t w = ys_.weight[ys_.weight_at[dy] + j];
        red += rr * w;
        green += gg * w;
        blue += bb * w;
      }
      *out++ = 0xFF000000u | ((red >> 16) << 16) | ((green >> 16) << 8) | (blue >> 16);
    }
  }
}

}  // namespace kit
