// Speed of the PCX codec on a drawing the size of the drawing area, against
// Pillow on the same file in the same run and against a plain copy of the
// pixels. Prints times and ratios; asserts nothing.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kit/pcx.h"

namespace {

constexpr int kWidth = 726, kHeight = 474, kRuns = 300;
// The Pillow side lives beside this source file.
std::string pillow_script() {
  const std::string here = __FILE__;
  return here.substr(0, here.find_last_of('/') + 1) + "pcx_pillow_bench.py";
}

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
      dot(x0 + (x1 - x0) * i / std::max(steps, 1), y0 + (y1 - y0) * i / std::max(steps, 1), size, colour);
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
Picture drawing() {
  Picture p;
  for (int i = 0; i < 12; ++i) p.stroke(20 + i * 50, 20, 300 + i * 30, 300, 1 + i % 4, uint8_t(i * 19));
  p.box(400, 40, 600, 160, 75);
  p.box(420, 60, 580, 140, 255);
  p.box(620, 40, 700, 300, 12);
  p.disc(500, 260, 70, 200);
  p.disc(150, 200, 40, 0xC7);
  for (int x = 0; x < 700; ++x)
    p.dot(10 + x, 330 + int(20 * std::sin(x / 25.0)), 2, 0);
  for (int y = 380; y < 460; ++y)
    for (int x = 0; x < kWidth; ++x) p.pixels[y * kWidth + x] = uint8_t(16 + x * 64 / kWidth);
  return p;
}

std::vector<uint8_t> palette() {
  std::vector<uint8_t> pal(768);
  for (int i = 0; i < 768; ++i) pal[i] = uint8_t(i * 37 + i / 3);
  return pal;
}

// The best of kRuns, in seconds: the least disturbed run.
template <class F>
double best_time(F&& action) {
  double best = 1e9;
  for (int i = 0; i < kRuns; ++i) {
    const auto start = std::chrono::steady_clock::now();
    action();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

struct PillowTimes {
  double decode = 0, encode = 0;
  bool ok = false;
};

PillowTimes time_pillow(const std::string& file) {
  PillowTimes t;
  const std::string command = "/usr/bin/python3 '" + pillow_script() + "' '" + file +
                              "' " + std::to_string(kRuns);
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return t;
  char word[32];
  double seconds;
  int found = 0;
  while (std::fscanf(pipe, "%31s %lf", word, &seconds) == 2) {
    if (std::strcmp(word, "decode") == 0) t.decode = seconds, ++found;
    if (std::strcmp(word, "encode") == 0) t.encode = seconds, ++found;
  }
  t.ok = pclose(pipe) == 0 && found == 2;
  return t;
}

void line(const char* what, double seconds, const char* note = "") {
  std::printf("  %-16s %9.1f us  %s\n", what, seconds * 1e6, note);
}

}  // namespace

int main() {
  const Picture picture = drawing();
  const auto pal = palette();
  const auto file = kit::pcx_encode(kWidth, kHeight, picture.pixels.data(), kWidth, pal.data());
  kit::PcxImage image;
  if (!kit::pcx_decode(file.data(), file.size(), image, nullptr) || image.pixels != picture.pixels) {
    std::fprintf(stderr, "pcx_bench: the round trip failed\n");
    return 1;
  }
  char dir[] = "/tmp/pcx-bench-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  const std::string path = std::string(dir) + "/drawing.pcx";
  if (!kit::write_file_atomic(path, file)) return 1;

  std::vector<uint8_t> copy(picture.pixels.size());
  size_t sink = 0;
  const double t_copy = best_time([&] {
    std::memcpy(copy.data(), picture.pixels.data(), copy.size());
    sink += copy[sink % copy.size()];
  });
  const double t_encode = best_time([&] {
    sink += kit::pcx_encode(kWidth, kHeight, picture.pixels.data(), kWidth, pal.data()).size();
  });
  const double t_decode = best_time([&] {
    kit::PcxImage out;
    kit::pcx_decode(file.data(), file.size(), out, nullptr);
    sink += out.pixels[sink % out.pixels.size()];
  });
  const PillowTimes pillow = time_pillow(path);
  unlink(path.c_str());
  rmdir(dir);

  std::printf("pcx_bench: %d x %d drawing, %zu bytes as PCX, best of %d runs (sink %zu)\n", kWidth,
              kHeight, file.size(), kRuns, sink % 10);
  char note[128];
  line("memcpy", t_copy);
  std::snprintf(note, sizeof note, "%.1f x memcpy", t_encode / t_copy);
  line("our encode", t_encode, note);
  std::snprintf(note, sizeof note, "%.1f x memcpy", t_decode / t_copy);
  line("our decode", t_decode, note);
  if (!pillow.ok) {
    std::printf("  Pillow: could not be timed (/usr/bin/python3 with PIL needed)\n");
    return 0;
  }
  std::snprintf(note, sizeof note, "ours %.1f x faster", pillow.encode / t_encode);
  line("Pillow encode", pillow.encode, note);
  std::snprintf(note, sizeof note, "ours %.1f x faster", pillow.decode / t_decode);
  line("Pillow decode", pillow.decode, note);
  const bool met = pillow.encode / t_encode >= 8 && pillow.decode / t_decode >= 8;
  std::printf("  target, 8 x faster than Pillow both ways: %s\n", met ? "met" : "NOT met");
  return 0;
}
