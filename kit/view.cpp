// The screen in a window of any size: whole-number enlargement, or the area
// average of the screen's pixels for any other size, and the pointer's way
// back.
#include "kit/view.h"

#include <algorithm>
#include <cstring>

namespace kit {

void View::fit(int w, int h) {
  window_w_ = std::max(w, 1);
  window_h_ = std::max(h, 1);
  // The largest 4:3 picture that fits; the axis that limits it fills.
  int pw, ph;
  if (long(window_w_) * ScreenHeight <= long(window_h_) * ScreenWidth) {
    pw = window_w_;
    ph = std::max(1, int(long(window_w_) * ScreenHeight / ScreenWidth));
  } else {
    ph = window_h_;
    pw = std::max(1, int(long(window_h_) * ScreenWidth / ScreenHeight));
  }
  // A whole factor that fits exactly is drawn as blocks. Any other size is
  // the screen enlarged by the whole factor at or above it and then reduced
  // to the window by area averaging, or shrunk so when the window is
  // smaller: both are the same area average of the screen's own pixels,
  // since a block of the enlarged screen is one screen pixel. A window pixel
  // inside one screen pixel shows it exactly; one on an edge mixes the two,
  // so every one-pixel line keeps the same ink.
  const int whole = pw / ScreenWidth;
  factor_ = whole >= 1 && pw == whole * ScreenWidth && ph == whole * ScreenHeight ? whole : 0;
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
    average(rgb, r, dst, pitch);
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

// In two passes: each screen row that the rectangle needs is scaled across
// once (channels in 256ths), and each window row mixes the few rows it
// covers. The same sums as pixel by pixel, in a fraction of the steps, as
// a screen row serves several window rows when enlarged.
void View::average(const uint32_t* rgb, const Rect& r, uint8_t* dst, int pitch) const {
  if (r.w <= 0 || r.h <= 0) return;
  const int dx0 = r.x - place_.x, dy0 = r.y - place_.y;
  // A ring of scaled rows, one slot for each row a window row may mix.
  const int slots = 1 + *std::max_element(ys_.count.begin() + dy0, ys_.count.begin() + dy0 + r.h);
  std::vector<uint32_t> across(size_t(slots) * 3 * r.w);
  std::vector<int> held(slots, -1);
  auto scaled = [&](int sy) -> const uint32_t* {
    uint32_t* row = across.data() + size_t(sy % slots) * 3 * r.w;
    if (held[sy % slots] == sy) return row;
    held[sy % slots] = sy;
    const uint32_t* in = rgb + long(sy) * ScreenWidth;
    for (int i = 0; i < r.w; ++i) {
      const int dx = dx0 + i;
      const uint32_t* p = in + xs_.first[dx];
      const int* w = xs_.weight.data() + xs_.weight_at[dx];
      uint32_t rr = 0, gg = 0, bb = 0;
      for (int t = 0; t < xs_.count[dx]; ++t) {
        rr += ((p[t] >> 16) & 0xFF) * uint32_t(w[t]);
        gg += ((p[t] >> 8) & 0xFF) * uint32_t(w[t]);
        bb += (p[t] & 0xFF) * uint32_t(w[t]);
      }
      row[3 * i] = rr;
      row[3 * i + 1] = gg;
      row[3 * i + 2] = bb;
    }
    return row;
  };
  std::vector<uint32_t> sum(size_t(3) * r.w);
  for (int wy = r.y; wy < r.y + r.h; ++wy) {
    const int dy = wy - place_.y;
    std::fill(sum.begin(), sum.end(), 0u);
    for (int t = 0; t < ys_.count[dy]; ++t) {
      const uint32_t* row = scaled(ys_.first[dy] + t);
      const uint32_t w = uint32_t(ys_.weight[ys_.weight_at[dy] + t]);
      for (size_t k = 0; k < sum.size(); ++k) sum[k] += row[k] * w;
    }
    uint32_t* out = reinterpret_cast<uint32_t*>(dst + long(wy) * pitch) + r.x;
    // Rounded; a flat colour stays exact, its weights summing to 256 x 256.
    for (int i = 0; i < r.w; ++i)
      out[i] = 0xFF000000u | (((sum[3 * i] + 0x8000) >> 16) << 16) |
               (((sum[3 * i + 1] + 0x8000) >> 16) << 8) | ((sum[3 * i + 2] + 0x8000) >> 16);
  }
}

}  // namespace kit
