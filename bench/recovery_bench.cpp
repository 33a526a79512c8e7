// What the recovery copy costs per change of the picture (KeepRecoveryCopy:
// the drawing area encoded, written to a temporary file renamed to the
// copy's next name, and the older copy removed), against one PCX encode of
// the same area in memory, for a drawing and for noise.
// bench/measure_recovery.py pairs them.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/headless.h"
#include "canvas/document.h"
#include "canvas/recovery.h"
#include "canvas/undo.h"
#include "kit/headless.h"
#include "kit/pcx.h"
#include "shell/geometry.h"
#include "shell/graphics.h"

extern "C" int kit_prefer_headless() { return 1; }

namespace {

// A change of every row before each copy, so each is coded whole (a pencil
// dot's copy is the dot's benchmark below).
void Copy(benchmark::State& state) {
  bench::PaintDrawing(state.range(0) != 0);
  MarkChanged();
  int k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench::ChangeEveryRow(k++);
    state.ResumeTiming();
    KeepRecoveryCopy();
  }
  DropRecoveryCopy();  // the scratch folder is left empty
}

// The files of one pencil dot, as the dispatcher and the pencil make them:
// the undo step before it, the dot, the recovery copy after it.
void Dot(benchmark::State& state) {
  bench::PaintDrawing(state.range(0) != 0);
  MarkChanged();
  KeepRecoveryCopy();
  fg_setclip(AreaLeft, AreaRight, AreaTop, AreaBottom);
  int k = 0;
  for (auto _ : state) {
    UndoBuf.Add();
    fg_setcolor(k % 256);
    fg_point(AreaLeft + (k * 37) % AreaWidth, AreaTop + (k * 53) % AreaHeight);
    ++k;
    MarkChanged();
    KeepRecoveryCopy();
  }
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
  DropRecoveryCopy();
}

void Encode(benchmark::State& state) {
  bench::PaintDrawing(state.range(0) != 0);
  std::vector<unsigned char> area(static_cast<size_t>(AreaWidth) * AreaHeight);
  for (auto _ : state) {
    fg_getrect(AreaLeft, AreaRight, AreaTop, AreaBottom, area.data());
    benchmark::DoNotOptimize(
        kit::pcx_encode(AreaWidth, AreaHeight, area.data(), AreaWidth, kit::palette()));
  }
}

}  // namespace

BENCHMARK(Copy)->Name("recovery/copy")->Arg(0)->Arg(1);
BENCHMARK(Dot)->Name("recovery/dot")->Arg(0)->Arg(1);
BENCHMARK(Encode)->Name("recovery/encode")->Arg(0)->Arg(1);

// The history's files go with the scratch folder.
int main(int argc, char** argv) {
  return bench::RunInScratchDirectory(argc, argv, [] {
    for (FileBuffer& b : UndoBuf.U) b.Destroy();
    for (FileBuffer& b : UndoBuf.R) b.Destroy();
  });
}
