// What the canvas costs, each beside its reference in the same program:
// one undo snapshot and one undo of the whole drawing area against writing
// and reading the same bytes raw; a flood fill of the whole area against a
// memset of it; the ellipse preview of a full-area box per accepted poll
// against plotting its pixels alone. bench/measure_canvas.py pairs them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "bench/headless.h"
#include "canvas/funhnd.h"
#include "kit/headless.h"
#include "shell/cginit.h"
#include "shell/geometry.h"
#include "shell/graphics.h"
#include "tools/function.h"

extern "C" int kit_prefer_headless() { return 1; }

namespace {

using Clock = std::chrono::steady_clock;

std::vector<unsigned char> AreaBytes() {
  std::vector<unsigned char> bytes(AreaWidth * AreaHeight);
  fg_getrect(AreaLeft, AreaRight, AreaTop, AreaBottom, bytes.data());
  return bytes;
}

double Since(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

// Each iteration takes a snapshot and undoes it, so the history never fills;
// only the part named is counted. Every row changes before each, so each
// file is coded whole.
void History(benchmark::State& state, bool noisy, bool count_add, bool count_undo) {
  bench::PaintDrawing(noisy);
  int k = 0;
  for (auto _ : state) {
    bench::ChangeEveryRow(k++);
    auto t0 = Clock::now();
    UndoBuf.Add();
    double add = Since(t0);
    bench::ChangeEveryRow(k++);
    auto t1 = Clock::now();
    UndoBuf.undo();
    double undo = Since(t1);
    state.SetIterationTime((count_add ? add : 0) + (count_undo ? undo : 0));
  }
}

void RawWrite(const std::vector<unsigned char>& bytes) {
  FILE* f = std::fopen("raw.bin", "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

void RawRead(std::vector<unsigned char>& bytes) {
  FILE* f = std::fopen("raw.bin", "rb");
  size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  if (n != bytes.size()) std::abort();
}

// The same area's bytes written to a file and read back as plainly as it
// can be done: one fwrite, one fread.
void Raw(benchmark::State& state, int writes, int reads) {
  bench::PaintDrawing(false);
  std::vector<unsigned char> bytes = AreaBytes();
  RawWrite(bytes);
  for (auto _ : state) {
    for (int i = 0; i < writes; ++i) RawWrite(bytes);
    for (int i = 0; i < reads; ++i) RawRead(bytes);
  }
}

void Flood(benchmark::State& state) {
  fg_setclip(AreaLeft, AreaRight, AreaTop, AreaBottom);
  fg_setcolor(255);
  fg_rect(AreaLeft, AreaRight, AreaTop, AreaBottom);
  int colour = 4;
  for (auto _ : state) {
    fg_setcolor(colour = colour == 4 ? 9 : 4);  // always a new colour: a full fill
    fg_flood(400, 300);
  }
}

void Memset(benchmark::State& state) {
  std::vector<unsigned char> screen(kit::ScreenWidth * kit::ScreenHeight);
  int colour = 0;
  for (auto _ : state) {
    for (int y = AreaTop; y <= AreaBottom; ++y)
      std::memset(&screen[y * kit::ScreenWidth + AreaLeft], ++colour & 0xff, AreaWidth);
    benchmark::ClobberMemory();
  }
}

// One accepted poll of an ellipse drag across the whole area: the old
// preview erased and the new one drawn.
void EllipsePreview(benchmark::State& state) {
  fg_setclip(AreaLeft, AreaRight, AreaTop, AreaBottom);
  fg_setcolor(255);
  fg_rect(AreaLeft, AreaRight, AreaTop, AreaBottom);
  fg_setcolor(4 ^ 255);
  for (auto _ : state) {
    MpEllipse(AreaLeft, AreaTop, AreaRight, AreaBottom, 0);
    MpEllipse(AreaLeft, AreaTop, AreaRight - 1, AreaBottom - 1, 0);
  }
}

// The reference: the pixels of both outlines, exclusive-or'ed once each,
// with nothing computed.
void EllipsePixels(benchmark::State& state) {
  std::vector<std::pair<int, int>> pixels;
  fg_setclip(AreaLeft, AreaRight, AreaTop, AreaBottom);
  for (auto box : {std::pair{AreaRight, AreaBottom}, std::pair{AreaRight - 1, AreaBottom - 1}}) {
    fg_setcolor(0);
    fg_rect(AreaLeft, AreaRight, AreaTop, AreaBottom);
    fg_setcolor(1);
    MpEllipse(AreaLeft, AreaTop, box.first, box.second, 1);
    for (int y = AreaTop; y <= AreaBottom; ++y)
      for (int x = AreaLeft; x <= AreaRight; ++x)
        if (kit::screen()[y * kit::ScreenWidth + x] == 1) pixels.push_back({x, y});
  }
  fg_setcolor(4 ^ 255);
  for (auto _ : state)
    for (auto [x, y] : pixels) fg_pointx(x, y);
  state.counters["pixels"] = double(pixels.size());
}

void RegisterAll() {
  for (bool noisy : {false, true}) {
    const std::string kind = noisy ? "noise" : "drawing";
    benchmark::RegisterBenchmark(("add/" + kind).c_str(), History, noisy, true, false)
        ->UseManualTime();
    benchmark::RegisterBenchmark(("undo/" + kind).c_str(), History, noisy, false, true)
        ->UseManualTime();
    benchmark::RegisterBenchmark(("add+undo/" + kind).c_str(), History, noisy, true, true)
        ->UseManualTime();
  }
  benchmark::RegisterBenchmark("raw/write", Raw, 1, 0);
  benchmark::RegisterBenchmark("raw/write+read", Raw, 1, 1);
  benchmark::RegisterBenchmark("raw/2writes+read", Raw, 2, 1);
  benchmark::RegisterBenchmark("flood/area", Flood);
  benchmark::RegisterBenchmark("memset/area", Memset);
  benchmark::RegisterBenchmark("ellipse/preview", EllipsePreview);
  benchmark::RegisterBenchmark("ellipse/pixels", EllipsePixels);
}

}  // namespace

int main(int argc, char** argv) {
  RegisterAll();
  return bench::RunInScratchDirectory(argc, argv, [] {
    UndoBuf.Refresh();
    for (FileBuffer& b : UndoBuf.U) b.Destroy();
    for (FileBuffer& b : UndoBuf.R) b.Destroy();
    std::remove("raw.bin");
  });
}
