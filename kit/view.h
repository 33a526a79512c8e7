// How the 800 x 600 screen fills a window of any size: as large as its 4:3
// shape allows, with black bars on the other axis. At a whole factor it is
// enlarged in blocks, pixels kept sharp; at any other size each window
// pixel is the average of the screen pixels it covers (the screen enlarged
// by the whole factor at or above the window's and reduced by area
// averaging, or shrunk when the window is smaller), so pixels stay sharp
// but for a one-pixel seam, and one-pixel lines, the rubber bands and text
// stay even and visible (sampling the nearest pixel would double some rows
// and drop others). The pointer maps back through the same geometry.
#pragma once
#include <cstdint>
#include <vector>

#include "kit/damage.h"

namespace kit {

class View {
 public:
  View() { fit(ScreenWidth, ScreenHeight); }
  // A window (its drawing surface) of w x h pixels.
  void fit(int w, int h);
  // Where the screen lands in the window.
  const Rect& place() const { return place_; }
  int window_width() const { return window_w_; }
  int window_height() const { return window_h_; }
  // Whether the screen is enlarged by a whole factor (or shown as it is).
  bool whole() const { return factor_ >= 1; }
  // The screen pixel that the window pixel (wx, wy) shows, clamped.
  void to_screen(int wx, int wy, int& x, int& y) const;
  // A window pixel that shows the screen pixel (x, y).
  void to_window(int x, int y, int& wx, int& wy) const;
  // The window pixels that show some of the screen rectangle r.
  Rect to_window(const Rect& r) const;
  // Draws the window rectangle r (inside place()) from rgb, the screen as
  // 800 x 600 pixels 0xAARRGGBB, into dst, the window's pixels in the same
  // form, pitch bytes a row.
  void draw(const uint32_t* rgb, const Rect& r, uint8_t* dst, int pitch) const;

 private:
  // For each window pixel along one axis: the screen pixels it covers and
  // their weights, in 256ths summing to 256.
  struct Taps {
    std::vector<int> first, count, weight_at;
    std::vector<int> weight;
    void build(int screen, int window);
  };
  void enlarge(const uint32_t* rgb, const Rect& r, uint8_t* dst, int pitch) const;
  void average(const uint32_t* rgb, const Rect& r, uint8_t* dst, int pitch) const;

  Rect place_;
  int window_w_ = 0, window_h_ = 0;
  int factor_ = 1;  // the whole factor when it fits exactly, 0 when averaging
  Taps xs_, ys_;
};

}  // namespace kit
