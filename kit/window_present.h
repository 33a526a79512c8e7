// The window backend's way of showing frames (SDL; part of the window
// backend). Where only a software rasterizer would draw with OpenGL, or no
// GPU is there, frames go straight into the window's surface; a real GPU
// keeps accelerated rendering. Either way only the changed rectangles are
// converted and sent, scaled through one View.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/view.h"

namespace kit {

class WindowPresenter {
 public:
  // Sets the presentation up for the window; false with SDL's reason.
  bool open(SDL_Window* window, std::string* reason);
  void close();
  // Converts and shows the frame's changed rectangles.
  void present(const Frame& f);
  // The window's size changed or it was uncovered: everything anew.
  void refresh();
  // A position in SDL's window coordinates to a screen pixel, and back.
  void to_screen(int wx, int wy, int& x, int& y) const;
  void to_window(int x, int y, int& wx, int& wy) const;
  // "surface", or the renderer's name.
  const char* path() const;

 private:
  bool accelerated(std::string* reason);
  bool software_renderer(std::string* reason);
  void convert(const Frame& f, const uint32_t* lut, const Rect& r);
  void show(const std::vector<Rect>& rects);
  void show_surface(const std::vector<Rect>& rects);
  void show_renderer(const std::vector<Rect>& rects);
  SDL_Texture* between_factors();
  void fit();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* enlarged_ = nullptr;  // the screen at a whole factor, to be averaged down
  int enlarged_factor_ = 0;
  SDL_Surface* surface_ = nullptr;
  std::vector<uint32_t> rgb_;   // the screen as last shown, 0xAARRGGBB
  std::vector<Rect> rects_;     // this frame's, in screen pixels
  std::vector<SDL_Rect> sent_;  // the same in window pixels
  View view_;
  float pixels_per_point_x_ = 1, pixels_per_point_y_ = 1;
  bool shown_ = false;
};

}  // namespace kit
