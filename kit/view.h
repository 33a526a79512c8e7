// How the 800 x 600 screen fills a window of any size: enlarged by the
// largest whole factor that fits, with black bars, pixels kept sharp; or,
// in a window smaller than the screen, shrunk to fit with each window pixel
// the average of the screen pixels it covers, so that one-pixel lines, the
// rubber bands and text stay visible (sampling the nearest pixel would drop
// whole rows and columns). The pointer maps back through the same geometry.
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
  void shrink(const uint32_t* rgb, const Rect& r, uint8_t* dst, int pitch) const;

  Rect place_;
  int window_w_ = 0, window_h_ = 0;
  int factor_ = 1;  // the whole factor when enlarging, 0 when shrinking
  Taps xs_, ys_;
};

}  // namespace kit
