// One frame's presentation in the window backend: the screen's indices
// turned into RGB through the palette, the pointer drawn, the texture
// uploaded and shown. Needs a display (make bench runs it under Xvfb).
// Printed against the frame budget of a 60 Hz display, against the
// conversion alone, and against a memcpy of the RGB frame; asserts nothing.
// Lines "row|what|ms|reference|ms" for bench/run_bench.py.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/headless.h"

namespace {

using Clock = std::chrono::steady_clock;

template <class F>
double MeanMs(int runs, F f) {
  f();
  auto start = Clock::now();
  for (int i = 0; i < runs; ++i) f();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / runs;
}

void Row(const char* what, double ms, const char* reference, double ref_ms) {
  std::printf("row|%s|%.4f|%s|%.4f\n", what, ms, reference, ref_ms);
}

}  // namespace

int main() {
  constexpr size_t n = size_t(kit::ScreenWidth) * kit::ScreenHeight;
  std::vector<uint8_t> pixels(n), palette(768);
  for (size_t i = 0; i < n; ++i) pixels[i] = uint8_t(i * 7 + i / 800);
  for (int i = 0; i < 768; ++i) palette[i] = uint8_t(i * 13);

  kit::Backend* window = kit::make_window_backend();
  std::string reason;
  if (!window->open(&reason)) {
    std::printf("frame_bench: no window (%s)\n", reason.c_str());
    return 0;
  }
  kit::Frame frame{pixels.data(), palette.data(), 400, 300, true};
  const int runs = 300;
  const double present = MeanMs(runs, [&] {
    ++frame.pointer_x;  // a frame that differs, as after a move
    window->present(frame);
  });

  // The conversion as the backend does it, alone, and a copy of the RGB frame.
  std::vector<uint32_t> rgb(n), copy(n);
  const double convert = MeanMs(runs, [&] {
    uint32_t lut[256];
    for (int i = 0; i < 256; ++i)
      lut[i] = 0xFF000000u | (uint32_t(palette[3 * i]) << 16) | (uint32_t(palette[3 * i + 1]) << 8) |
               palette[3 * i + 2];
    for (size_t i = 0; i < n; ++i) rgb[i] = lut[pixels[i]];
  });
  const double memcpy_ms = MeanMs(runs, [&] { std::memcpy(copy.data(), rgb.data(), n * 4); });
  window->close();
  if (copy[12345] == 1) std::printf(" ");  // keep the copy

  Row("present one frame (convert + upload + show)", present, "60 Hz frame budget", 1000.0 / 60);
  Row("index-to-RGB conversion alone", convert, "memcpy of the 1.92 MB RGB frame", memcpy_ms);
  return 0;
}
