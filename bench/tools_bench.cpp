// The spiral preview's cost: one accepted poll of a drag at radius 300 draws
// the old and the new spiral, two DrSpiral calls of about 6000 points each.
// Printed as time per poll and as a ratio against plotting the same number
// of precomputed exclusive-or points, so the figure says what the sines,
// cosines and conversions cost on this machine.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "shell/cginit.h"
#include "shell/graphics.h"
#include "tools/function.h"

extern "C" int kit_prefer_headless() { return 1; }

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// The two spirals of one accepted poll, the pointer moving along the circle
// of radius 300 around (400, 280) as a drag at that distance would.
double SpiralPolls(int polls) {
  auto start = Clock::now();
  for (int i = 0; i < polls; ++i) {
    DrSpiral(400, 280, 580, 520, 0.05f, 0);
    DrSpiral(400, 280, 640, 460, 0.05f, 0);
  }
  return Seconds(start, Clock::now()) / polls;
}

// The same number of points, computed once, plotted per poll.
double PlotPolls(int polls) {
  std::vector<int> xs, ys;
  for (float r = 0, a = 0; r <= 300; r += 0.05f, a += 0.01f) {
    xs.push_back(400 + static_cast<int>(r * std::cos(a)));
    ys.push_back(280 - static_cast<int>(r * std::sin(a)));
  }
  auto start = Clock::now();
  for (int i = 0; i < polls; ++i)
    for (int pass = 0; pass < 2; ++pass)
      for (size_t k = 0; k < xs.size(); ++k) fg_pointx(xs[k], ys[k]);
  return Seconds(start, Clock::now()) / polls;
}

}  // namespace

int main() {
  (void)&GlobalStartupObject;
  fg_setclip(71, 796, 46, 519);
  fg_setcolor(255);
  const int polls = 300;
  SpiralPolls(10);  // warm up
  double spiral = SpiralPolls(polls);
  double plot = PlotPolls(polls);
  std::printf("spiral preview, radius 300: %.3f ms per accepted poll (two DrSpiral calls)\n",
              spiral * 1e3);
  std::printf("plotting the same points precomputed: %.3f ms; ratio %.2f\n", plot * 1e3,
              spiral / plot);
  return 0;
}
