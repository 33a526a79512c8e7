// Speed of the PCX codec on pictures the size of the drawing area, and a
// plain copy of the same pixels as a reference. The Pillow side is timed by
// bench/measure_codec.py on the files this program writes with
// --write-pictures=DIR (one DIR/<name>.pcx per picture), round by round
// with ours.
//
// A picture more is one entry of Pictures(); its encode, decode and memcpy
// benchmarks follow from it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/pcx.h"

namespace {

constexpr int kWidth = 726, kHeight = 474;

struct Picture {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(size_t(kWidth) * kHeight, 255);
  void dot(int x, int y, int size, uint8_t colour) {
    for (int dy = 0; dy < size; ++dy)
      for (int dx = 0; dx < size; ++dx) {
        const int px = x + dx, py = y + dy;
        if (px >= 0 && px < kWidth && py >= 0 && py < kHeight) pixels[py * kWidth + px] = colour;
      }
  }
  void stroke(int x0, int y0, int x1, int y1, int size, uint8_t colour) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i)
      dot(x0 + (x1 - x0) * i / std::max(steps, 1), y0 + (y1 - y0) * i / std::max(steps, 1), size,
          colour);
  }
  void box(int x0, int y0, int x1, int y1, uint8_t colour) {
    for (int y = y0; y <= y1; ++y) std::fill_n(&pixels[y * kWidth + x0], x1 - x0 + 1, colour);
  }
  void disc(int cx, int cy, int r, uint8_t colour) {
    for (int y = -r; y <= r; ++y)
      for (int x = -r; x <= r; ++x)
        if (x * x + y * y <= r * r) dot(cx + x, cy + y, 1, colour);
  }
};

// A white page with strokes, shapes, a freehand curve and a gradient: what
// the history snapshots of a drawing session look like.
Picture Drawing() {
  Picture p;
  for (int i = 0; i < 12; ++i)
    p.stroke(20 + i * 50, 20, 300 + i * 30, 300, 1 + i % 4, uint8_t(i * 19));
  p.box(400, 40, 600, 160, 75);
  p.box(420, 60, 580, 140, 255);
  p.box(620, 40, 700, 300, 12);
  p.disc(500, 260, 70, 200);
  p.disc(150, 200, 40, 0xC7);
  for (int x = 0; x < 700; ++x) p.dot(10 + x, 330 + int(20 * std::sin(x / 25.0)), 2, 0);
  for (int y = 380; y < 460; ++y)
    for (int x = 0; x < kWidth; ++x) p.pixels[y * kWidth + x] = uint8_t(16 + x * 64 / kWidth);
  return p;
}

std::vector<uint8_t> Palette() {
  std::vector<uint8_t> pal(768);
  for (int i = 0; i < 768; ++i) pal[i] = uint8_t(i * 37 + i / 3);
  return pal;
}

// Smooth light and shade with grain, in the nearest colours of a 6 x 6 x 6
// cube: a photograph as this program shows one, few runs longer than a
// few pixels.
Picture Photo() {
  Picture p;
  uint32_t seed = 12345;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int grain = int(seed >> 28) - 8;
      auto level = [&](double v) { return std::clamp(int(v + grain), 0, 255) * 6 / 256; };
      const int r = level(128 + 100 * std::sin(x / 70.0) * std::cos(y / 50.0));
      const int g = level(128 + 90 * std::sin((x + y) / 90.0));
      const int b = level(100 + 80 * std::cos(x / 40.0 - y / 60.0));
      p.pixels[y * kWidth + x] = uint8_t(16 + r * 36 + g * 6 + b);
    }
  return p;
}

// Every pixel an independent random index: no runs at all, and a quarter
// of the bytes 0xC0 or above, each written as a run of one.
Picture Noise() {
  Picture p;
  uint32_t seed = 987654321;
  for (uint8_t& v : p.pixels) {
    seed = seed * 1664525u + 1013904223u;
    v = uint8_t(seed >> 24);
  }
  return p;
}

struct Named {
  const char* name;
  std::function<Picture()> make;
};

const std::vector<Named>& Pictures() {
  static const std::vector<Named> pictures = {
      {"drawing", Drawing}, {"photo", Photo}, {"noise", Noise}};
  return pictures;
}

struct Coded {
  Picture picture;
  std::vector<uint8_t> file;
};

Coded Code(const Named& n) {
  Coded c{n.make(), {}};
  c.file = kit::pcx_encode(kWidth, kHeight, c.picture.pixels.data(), kWidth, Palette().data());
  return c;
}

void Register(const Named& n) {
  auto coded = std::make_shared<Coded>(Code(n));
  const std::string name = n.name;
  benchmark::RegisterBenchmark(("encode/" + name).c_str(), [coded](benchmark::State& state) {
    const auto pal = Palette();
    for (auto _ : state)
      benchmark::DoNotOptimize(
          kit::pcx_encode(kWidth, kHeight, coded->picture.pixels.data(), kWidth, pal.data()));
    state.counters["bytes"] = double(coded->file.size());
  });
  benchmark::RegisterBenchmark(("decode/" + name).c_str(), [coded](benchmark::State& state) {
    for (auto _ : state) {
      kit::PcxImage out;
      kit::pcx_decode(coded->file.data(), coded->file.size(), out, nullptr);
      benchmark::DoNotOptimize(out.pixels.data());
    }
  });
  benchmark::RegisterBenchmark(("memcpy/" + name).c_str(), [coded](benchmark::State& state) {
    std::vector<uint8_t> copy(coded->picture.pixels.size());
    for (auto _ : state) {
      std::memcpy(copy.data(), coded->picture.pixels.data(), copy.size());
      benchmark::ClobberMemory();
    }
  });
}

// Checks that every picture survives the round trip, then writes them for
// Pillow. False on any failure.
bool WritePictures(const std::string& dir) {
  for (const Named& n : Pictures()) {
    Coded c = Code(n);
    kit::PcxImage image;
    if (!kit::pcx_decode(c.file.data(), c.file.size(), image, nullptr) ||
        image.pixels != c.picture.pixels) {
      std::fprintf(stderr, "pcx_bench: the round trip of %s failed\n", n.name);
      return false;
    }
    if (!kit::write_file_atomic(dir + "/" + n.name + ".pcx", c.file)) return false;
    std::printf("%s %zu\n", n.name, c.file.size());
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string flag = "--write-pictures=";
  if (argc == 2 && std::strncmp(argv[1], flag.c_str(), flag.size()) == 0)
    return WritePictures(argv[1] + flag.size()) ? 0 : 1;
  for (const Named& n : Pictures()) Register(n);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
