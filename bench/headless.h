// What the headless benchmark programs share: a busy picture in the drawing
// area, and a main that runs the benchmarks in a scratch directory of their
// own, so their working files meet no one's.
#pragma once
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>

#include "shell/cginit.h"
#include "shell/geometry.h"
#include "shell/graphics.h"

namespace bench {

// Every pixel a different neighbour from the next, as a worst case for the
// files and an honest one for copies.
inline void PaintPattern() {
  fg_setclip(AreaLeft, AreaRight, AreaTop, AreaBottom);
  for (int y = AreaTop; y <= AreaBottom; ++y)
    for (int x = AreaLeft; x <= AreaRight; ++x) {
      fg_setcolor((x * 7 + y * 31 + (x / 5) * (y / 3)) % 256);
      fg_point(x, y);
    }
}

// A picture that compresses as drawings do: blank runs and lines; the noisy
// one has a random colour in every pixel, the worst case for run lengths.
inline void PaintDrawing(bool noisy) {
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  fg_setcolor(255);
  fg_rect(AreaLeft, AreaRight, AreaTop, AreaBottom);
  srand(7);
  for (int i = 0; i < 60; ++i) {
    fg_setcolor(rand() % 256);
    fg_move(AreaLeft + rand() % AreaWidth, AreaTop + rand() % AreaHeight);
    fg_draw(AreaLeft + rand() % AreaWidth, AreaTop + rand() % AreaHeight);
  }
  if (!noisy) return;
  for (int y = AreaTop; y <= AreaBottom; ++y)
    for (int x = AreaLeft; x <= AreaRight; ++x) {
      fg_setcolor(rand() % 256);
      fg_point(x, y);
    }
}

// The drawing area's first column in black, then back in white, by turns:
// every row changes, so no file written next can reuse a line coded before
// (the worst case for the undo steps and the recovery copy), and the
// picture stays what it was.
inline void ChangeEveryRow(int k) {
  fg_setclip(AreaLeft, AreaRight, AreaTop, AreaBottom);
  fg_setcolor(k % 2 == 0 ? 0 : 255);
  fg_move(AreaLeft, AreaTop);
  fg_draw(AreaLeft, AreaBottom);
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
}

// Runs the registered benchmarks with the pointer hidden; the scratch
// directory must be left empty by them, or by clean_up, called before it
// is left.
inline int RunInScratchDirectory(int argc, char** argv, void (*clean_up)() = nullptr) {
  (void)&GlobalStartupObject;
  char dir[] = "/tmp/pcxpaint-bench-XXXXXX";
  if (mkdtemp(dir) == nullptr || chdir(dir) != 0) return 1;
  fg_mousevis(0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (clean_up != nullptr) clean_up();
  if (chdir("/tmp") == 0) rmdir(dir);
  return 0;
}

}  // namespace bench
