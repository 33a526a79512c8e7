// Resize and Rotate's pixel work on a 200 x 150 selection: the scale by 2
// as the command does it now (commands/transform.cpp, in memory) against
// the same through "tempp.dat" pixel by pixel with fputc and fgetc, as it
// was done before; the turn by 45 degrees against plotting as many points
// computed beforehand. bench/measure_image.py pairs them.
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/headless.h"
#include "commands/transform.h"
#include "shell/geometry.h"
#include "shell/graphics.h"

extern "C" int kit_prefer_headless() { return 1; }

namespace {

const Region Selected{200, 150, 399, 299};

void ScaleInMemory(benchmark::State& state) {
  bench::PaintPattern();
  RegionPixels p(Selected);
  for (auto _ : state) {
    p.Read();
    DrawScaled(p, 2.0f);
  }
}

// The scale as it was: the region written to the work file column by
// column, read back pixel by pixel, each block drawn point by point.
void ScaleThroughFile(benchmark::State& state) {
  bench::PaintPattern();
  const Region& r = Selected;
  const float Sc = 2.0f;
  for (auto _ : state) {
    FILE* f = std::fopen("tempp.dat", "w+b");
    for (int x = r.Left; x <= r.Right; ++x)
      for (int y = r.Top; y <= r.Bottom; ++y) fputc(fg_getpixel(x, y), f);
    rewind(f);
    for (int k = 0; k < r.Width(); ++k)
      for (int l = 0; l < r.Height(); ++l) {
        fg_setcolor(fgetc(f));
        float px = r.Left + k * Sc, ex = r.Left + (k + 1) * Sc;
        float py = r.Top + l * Sc, ey = r.Top + (l + 1) * Sc;
        for (int kx = static_cast<int>(px); kx < ex && kx <= AreaRight; ++kx)
          for (int ky = static_cast<int>(py); ky < ey && ky <= AreaBottom; ++ky) fg_point(kx, ky);
      }
    std::fclose(f);
    std::remove("tempp.dat");
  }
}

void TurnInMemory(benchmark::State& state) {
  bench::PaintPattern();
  RegionPixels p(Selected);
  const float ang = 45 * 3.141592653582927 / 180.0f;
  for (auto _ : state) {
    p.Read();
    DrawTurned(p, ang);
  }
}

void TurnPoints(benchmark::State& state) {
  bench::PaintPattern();
  std::vector<int> xs, ys;
  for (int x = Selected.Left; x <= Selected.Right; ++x)
    for (int y = Selected.Top; y <= Selected.Bottom; ++y) {
      xs.push_back(300 + int((x - 300) * 0.7071f - (y - 225) * 0.7071f));
      ys.push_back(225 + int((x - 300) * 0.7071f + (y - 225) * 0.7071f));
    }
  for (auto _ : state)
    for (size_t i = 0; i < xs.size(); ++i) {
      fg_setcolor(int(i & 255));
      fg_point(xs[i], ys[i]);
    }
}

}  // namespace

BENCHMARK(ScaleInMemory)->Name("resize/memory");
BENCHMARK(ScaleThroughFile)->Name("resize/file");
BENCHMARK(TurnInMemory)->Name("rotate/memory");
BENCHMARK(TurnPoints)->Name("rotate/points");

int main(int argc, char** argv) { return bench::RunInScratchDirectory(argc, argv); }
