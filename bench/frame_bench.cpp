// One frame's presentation in the window backend, on the calling thread:
// the whole screen's indices turned into RGB through the palette, the
// pointer drawn, the frame sent and shown, and a frame of one rubber-band
// step, where only the box's edges changed; and the conversion alone beside
// a copy of the RGB frame; the whole screen scaled into a window of a size
// between whole factors beside a whole factor. Needs a display (make bench runs it under Xvfb).
// The renderer's own threads are not counted here: the program's CPU in
// its window, all threads, is measured by bench/measure_window.py.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/headless.h"
#include "kit/view.h"

namespace {

constexpr size_t N = size_t(kit::ScreenWidth) * kit::ScreenHeight;

struct Pictures {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(N), palette = std::vector<uint8_t>(768);
  Pictures() {
    for (size_t i = 0; i < N; ++i) pixels[i] = uint8_t(i * 7 + i / 800);
    for (int i = 0; i < 768; ++i) palette[i] = uint8_t(i * 13);
  }
};

const Pictures& Picture() {
  static const Pictures p;
  return p;
}

kit::Backend* Opened = nullptr;

// The window, opened on first use only, so a run without the presentation
// opens none.
kit::Backend* Window() {
  static bool tried = false;
  if (!tried) {
    tried = true;
    kit::Backend* w = kit::make_window_backend();
    std::string reason;
    if (w->open(&reason)) Opened = w;
  }
  return Opened;
}

void Present(benchmark::State& state) {
  kit::Backend* window = Window();
  if (window == nullptr) {
    state.SkipWithError("no window");
    return;
  }
  kit::Frame frame{Picture().pixels.data(), Picture().palette.data(), 400, 300, true};
  for (auto _ : state) {
    frame.pointer_x = 300 + (frame.pointer_x + 1) % 200;  // a frame that differs, as after a move
    window->present(frame);
  }
}

// The frame of one rubber-band step across the whole drawing area: only
// the four edges of the box changed (the old one erased and the new one
// drawn one pixel further), two pixels wide each.
void PresentBand(benchmark::State& state) {
  kit::Backend* window = Window();
  if (window == nullptr) {
    state.SkipWithError("no window");
    return;
  }
  const kit::Rect band[] = {
      {71, 46, 726, 2}, {71, 518, 726, 2}, {71, 46, 2, 474}, {795, 46, 2, 474}};
  kit::Frame frame{Picture().pixels.data(), Picture().palette.data(), 400, 300, false, band, 4};
  window->present(kit::Frame{Picture().pixels.data(), Picture().palette.data(), 400, 300, false});
  for (auto _ : state) window->present(frame);
}

void Convert(benchmark::State& state) {
  std::vector<uint32_t> rgb(N);
  const auto& p = Picture();
  for (auto _ : state) {
    uint32_t lut[256];
    for (int i = 0; i < 256; ++i)
      lut[i] = 0xFF000000u | (uint32_t(p.palette[3 * i]) << 16) |
               (uint32_t(p.palette[3 * i + 1]) << 8) | p.palette[3 * i + 2];
    for (size_t i = 0; i < N; ++i) rgb[i] = lut[p.pixels[i]];
    benchmark::ClobberMemory();
  }
}

// The whole screen scaled into a window of w x h pixels by the
// presentation's View, as a frame after a resize draws it: a maximised
// window of a 1920 x 1200 screen (1920 x 1181, the screen averaged from its
// double size) beside the whole factor 2 (1600 x 1200).
void Scale(benchmark::State& state, int w, int h) {
  std::vector<uint32_t> rgb(N), out(size_t(w) * h);
  const auto& p = Picture();
  for (size_t i = 0; i < N; ++i) rgb[i] = 0xFF000000u | p.palette[3 * p.pixels[i]] * 0x010101u;
  kit::View view;
  view.fit(w, h);
  for (auto _ : state) {
    view.draw(rgb.data(), view.place(), reinterpret_cast<uint8_t*>(out.data()), w * 4);
    benchmark::ClobberMemory();
  }
}
void ScaleMaximised(benchmark::State& state) { Scale(state, 1920, 1181); }
void ScaleWhole(benchmark::State& state) { Scale(state, 1600, 1200); }

void CopyRgb(benchmark::State& state) {
  std::vector<uint32_t> rgb(N, 7), copy(N);
  for (auto _ : state) {
    std::memcpy(copy.data(), rgb.data(), N * 4);
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(Present)->Name("frame/present");
BENCHMARK(PresentBand)->Name("frame/present-band");
BENCHMARK(Convert)->Name("frame/convert");
BENCHMARK(CopyRgb)->Name("frame/memcpy");
BENCHMARK(ScaleMaximised)->Name("frame/scale-1920x1181");
BENCHMARK(ScaleWhole)->Name("frame/scale-1600x1200");

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (Opened != nullptr) Opened->close();
  return 0;
}
