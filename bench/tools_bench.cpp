// The tool previews' cost, each beside plotting the same points: one
// accepted poll of a spiral drag at radius 300 draws the old and the new
// spiral, about 6000 points each, from the steps the drag computed once (as
// the tool does); the reference plots
// as many exclusive-or points computed beforehand, so the ratio says what
// the sines, cosines and conversions cost on this machine.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "shell/cginit.h"
#include "shell/geometry.h"
#include "shell/graphics.h"
#include "tools/bezier.h"
#include "tools/function.h"
#include "tools/spiralpath.h"

extern "C" int kit_prefer_headless() { return 1; }

namespace {

void Area() {
  fg_setclip(AreaLeft, AreaRight, AreaTop, AreaBottom);
  fg_setcolor(255);
}

// The pointer moving along the circle of radius 300 around (400, 280), as
// a drag at that distance would.
void SpiralPreview(benchmark::State& state) {
  Area();
  SpiralPath path(0.05f);                                      // one drag
  const float reach = std::sqrt(180.0f * 180 + 240.0f * 240);  // (580, 520) and (640, 460)
  for (auto _ : state) {
    path.Plot(400, 280, reach, 0);
    path.Plot(400, 280, reach, 0);
  }
}

void SpiralPoints(benchmark::State& state) {
  Area();
  std::vector<int> xs, ys;
  for (float r = 0, a = 0; r <= 300; r += 0.05f, a += 0.01f) {
    xs.push_back(400 + static_cast<int>(r * std::cos(a)));
    ys.push_back(280 - static_cast<int>(r * std::sin(a)));
  }
  for (auto _ : state)
    for (int pass = 0; pass < 2; ++pass)
      for (size_t k = 0; k < xs.size(); ++k) fg_pointx(xs[k], ys[k]);
}

// One poll of the curve's last drag across the area: the old preview erased
// and the new one drawn, each a curve of its own (the worst case: nothing of
// the old one's samples is reused).
constexpr int CurveA[8] = {80, 500, 200, 60, 600, 60, 790, 500};
constexpr int CurveB[8] = {80, 500, 220, 80, 620, 80, 790, 500};

void CurvePreview(benchmark::State& state) {
  Area();
  for (auto _ : state) {
    PlotBezier(CurveA[0], CurveA[1], CurveA[2], CurveA[3], CurveA[4], CurveA[5], CurveA[6],
               CurveA[7], 0);
    PlotBezier(CurveB[0], CurveB[1], CurveB[2], CurveB[3], CurveB[4], CurveB[5], CurveB[6],
               CurveB[7], 0);
  }
}

void CurvePoints(benchmark::State& state) {
  Area();
  std::vector<int> xs, ys;
  for (const int* c : {CurveA, CurveB})
    for (int i = 0; i < BezierSampleCount(); ++i) {
      xs.push_back(BezierCoordinate(i, c[0], c[2], c[4], c[6]));
      ys.push_back(BezierCoordinate(i, c[1], c[3], c[5], c[7]));
    }
  for (auto _ : state)
    for (size_t k = 0; k < xs.size(); ++k) fg_pointx(xs[k], ys[k]);
}

}  // namespace

BENCHMARK(CurvePreview)->Name("curve/preview");
BENCHMARK(CurvePoints)->Name("curve/points");
BENCHMARK(SpiralPreview)->Name("spiral/preview");
BENCHMARK(SpiralPoints)->Name("spiral/points");

int main(int argc, char** argv) {
  (void)&GlobalStartupObject;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
