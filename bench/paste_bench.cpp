// One step of the paste's preview, the picture moved to a new place, as the
// paste does it now (PasteView: three block copies in memory) and as it did
// it before (what lay under put back from "PasteTmp.pcx", the new place
// written to it, the clipboard file read and drawn), for clipboards of
// three sizes. bench/measure_paste.py pairs them.
#include "bench/headless.h"
#include "canvas/buffer.h"
#include "commands/pasteview.h"
#include "shell/geometry.h"
#include "shell/graphics.h"

extern "C" int kit_prefer_headless() { return 1; }

namespace {

// The two places the picture moves between, one pixel apart, as a slow drag.
int Place(long i) { return AreaLeft + 10 + int(i % 2); }

void InMemory(benchmark::State& state) {
  const int w = int(state.range(0)) - 1, h = int(state.range(1)) - 1;
  bench::PaintPattern();
  FileBuffer clip;
  clip.Save(AreaLeft, AreaLeft + w, AreaTop, AreaTop + h, "CopyBuf.pcx");
  PasteView preview(clip, w, h);
  preview.MoveTo(Place(1), AreaTop + 10);  // the clipboard file is read at the first step
  long i = 0;
  for (auto _ : state) preview.MoveTo(Place(i++), AreaTop + 10);
}

void ThroughFiles(benchmark::State& state) {
  const int w = int(state.range(0)) - 1, h = int(state.range(1)) - 1;
  bench::PaintPattern();
  FileBuffer clip, temp;
  clip.Save(AreaLeft, AreaLeft + w, AreaTop, AreaTop + h, "CopyBuf.pcx");
  temp.Save(1, 2, 1, 2, "PasteTmp.pcx");
  long i = 0;
  for (auto _ : state) {
    const int x1 = Place(i++), y1 = AreaTop + 10;
    temp.Restore(0);
    temp.Save(x1, x1 + w, y1, y1 + h, "PasteTmp.pcx");
    clip.SetPos(x1, x1 + w, y1, y1 + h);
    clip.Restore(0);
  }
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Args({61, 41})->Args({200, 150})->Args({363, 237});
}

}  // namespace

BENCHMARK(InMemory)->Name("paste/memory")->Apply(Sizes);
BENCHMARK(ThroughFiles)->Name("paste/files")->Apply(Sizes);

int main(int argc, char** argv) { return bench::RunInScratchDirectory(argc, argv); }
