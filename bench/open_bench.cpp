// Opening a 24-bit picture into the drawing area, the whole way the program
// goes: fg_showpcx of the file with the drawing area as the clip, in the
// program's palette. bench/measure_pictures.py makes the files (with
// Pillow) and times Pillow's decode and its map to the same palette on
// them, round by round with this program.
//
// The files come in the environment, as gbench.py runs it:
// PCXPAINT_BENCH_PALETTE (a PCX file whose palette is the program's) and
// PCXPAINT_BENCH_PICTURES ("NAME=FILE" items, separated by ":"); with
// PCXPAINT_BENCH_NO_WORKER set, a photo's rows are mapped in the decoder's
// thread alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "kit/mapped_rows.h"
#include "kit/pictures.h"
#include "shell/geometry.h"
#include "shell/graphics.h"

// The headless screen, never a window.
extern "C" int kit_prefer_headless() { return 1; }

namespace {

// With PCXPAINT_BENCH_FIRST_OPEN set, every open is timed as the first of a
// session: without the nearest-colour tables earlier pictures built.
const bool first_open = std::getenv("PCXPAINT_BENCH_FIRST_OPEN") != nullptr;

void Open(benchmark::State& state, const std::string& file) {
  for (auto _ : state) {
    if (first_open) {
      state.PauseTiming();
      kit::forget_nearest_tables();
      state.ResumeTiming();
    }
    fg_setclip(AreaLeft, AreaRight, AreaTop, AreaBottom);
    fg_move(AreaLeft, AreaTop);
    if (fg_showpcx(file.c_str(), 3) != 0) {
      state.SkipWithError(("not shown: " + last_shown_picture().reason).c_str());
      break;
    }
  }
  fg_setclip(ScreenLeft, ScreenRight, ScreenTop, ScreenBottom);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  fg_setmode(26);
  // Without the worker that maps a photo's rows beside the decoder.
  if (std::getenv("PCXPAINT_BENCH_NO_WORKER") != nullptr) kit::map_beside_decoder(false);
  if (const char* palette = std::getenv("PCXPAINT_BENCH_PALETTE")) {
    fg_move(0, 0);
    fg_showpcx(palette, 2);  // the program's palette, taken as its start-up takes it
  }
  const char* list = std::getenv("PCXPAINT_BENCH_PICTURES");
  std::string pictures = list ? list : "";
  for (size_t at = 0; at < pictures.size();) {
    size_t end = pictures.find(':', at);
    if (end == std::string::npos) end = pictures.size();
    const std::string item = pictures.substr(at, end - at);
    const size_t eq = item.find('=');
    if (eq != std::string::npos)
      benchmark::RegisterBenchmark(("open/" + item.substr(0, eq)).c_str(), Open,
                                   item.substr(eq + 1));
    at = end + 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
