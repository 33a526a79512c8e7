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
#include "kit/headless.h"
#include "kit/pcx.h"
#include "shell/geometry.h"
#include "shell/graphics.h"

extern "C" int kit_prefer_headless() { return 1; }

namespace {

void Copy(benchmark::State& state) {
  bench::PaintDrawing(state.range(0) != 0);
  MarkChanged();
  for (auto _ : state) KeepRecoveryCopy();
  DropRecoveryCopy();  // the scratch folder is left empty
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
BENCHMARK(Encode)->Name("recovery/encode")->Arg(0)->Arg(1);

int main(int argc, char** argv) { return bench::RunInScratchDirectory(argc, argv); }
