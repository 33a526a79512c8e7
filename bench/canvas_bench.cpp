// What the canvas costs: one undo snapshot and one undo of the whole drawing
// area against writing and reading the same bytes raw; a flood fill of the
// whole area against a memset of it; the ellipse preview of a full-area box
// per accepted poll against plotting its pixels alone. Each figure is a mean
// over many runs in this process, printed with its reference and the ratio.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "canvas/funhnd.h"
#include "kit/headless.h"
#include "shell/cginit.h"
#include "shell/graphics.h"
#include "tools/function.h"

extern "C" int kit_prefer_headless() { return 1; }

namespace {

using Clock = std::chrono::steady_clock;

constexpr int AreaW = 726, AreaH = 474;

template <class F>
double MeanSeconds(int runs, F f) {
  f();  // warm up
  auto start = Clock::now();
  for (int i = 0; i < runs; ++i) f();
  return std::chrono::duration<double>(Clock::now() - start).count() / runs;
}

void Report(const char* what, double seconds, const char* reference, double ref_seconds) {
  std::printf("%-46s %9.3f ms | %-34s %9.3f ms | ratio %6.2f\n", what, seconds * 1e3, reference,
              ref_seconds * 1e3, seconds / ref_seconds);
}

// A picture that compresses as drawings do: blank runs, lines and noise.
void DrawPicture(bool noisy) {
  fg_setclip(0, 799, 0, 599);
  fg_setcolor(255);
  fg_rect(71, 796, 46, 519);
  srand(7);
  for (int i = 0; i < 60; ++i) {
    fg_setcolor(rand() % 256);
    fg_move(71 + rand() % AreaW, 46 + rand() % AreaH);
    fg_draw(71 + rand() % AreaW, 46 + rand() % AreaH);
  }
  if (!noisy) return;
  for (int y = 46; y <= 519; ++y)
    for (int x = 71; x <= 796; ++x) {
      fg_setcolor(rand() % 256);
      fg_point(x, y);
    }
}

// The same area's bytes written to a file and read back, as plainly as it
// can be done: one fwrite, one fread.
double RawWrite(const std::vector<unsigned char>& bytes) {
  return MeanSeconds(40, [&] {
    FILE* f = std::fopen("raw.bin", "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  });
}

double RawRead(std::vector<unsigned char>& bytes) {
  return MeanSeconds(40, [&] {
    FILE* f = std::fopen("raw.bin", "rb");
    size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    if (n != bytes.size()) std::abort();
  });
}

std::vector<unsigned char> AreaBytes() {
  std::vector<unsigned char> bytes(AreaW * AreaH);
  for (int y = 0; y < AreaH; ++y)
    std::memcpy(&bytes[y * AreaW], kit::screen() + (46 + y) * kit::ScreenWidth + 71, AreaW);
  return bytes;
}

void History(bool noisy) {
  DrawPicture(noisy);
  std::vector<unsigned char> bytes = AreaBytes();
  // Each run: a snapshot, then the undo that writes the redo snapshot and
  // reads the undo one back; timed apart.
  double add = 0, undo = 0;
  const int runs = 40;
  for (int i = 0; i <= runs; ++i) {
    auto t0 = Clock::now();
    UndoBuf.Add();
    auto t1 = Clock::now();
    UndoBuf.undo();
    auto t2 = Clock::now();
    if (i == 0) continue;  // warm up
    add += std::chrono::duration<double>(t1 - t0).count() / runs;
    undo += std::chrono::duration<double>(t2 - t1).count() / runs;
  }
  double write = RawWrite(bytes), read = RawRead(bytes);
  const char* kind = noisy ? "noise" : "drawing";
  char what[80];
  std::snprintf(what, sizeof what, "UndoBuf.Add, full area (%s)", kind);
  Report(what, add, "raw write of 344124 bytes", write);
  std::snprintf(what, sizeof what, "UndoBuf.undo, full area (%s)", kind);
  Report(what, undo, "raw write + raw read", write + read);
  std::snprintf(what, sizeof what, "Add + undo (%s)", kind);
  Report(what, add + undo, "2 raw writes + 1 raw read", 2 * write + read);
  std::remove("raw.bin");
}

void Flood() {
  fg_setclip(71, 796, 46, 519);
  fg_setcolor(255);
  fg_rect(71, 796, 46, 519);
  int colour = 0;
  double flood = MeanSeconds(200, [&] {
    fg_setcolor(colour = colour == 4 ? 9 : 4);  // always a new colour: a full fill
    fg_flood(400, 300);
  });
  std::vector<unsigned char> screen(kit::ScreenWidth * kit::ScreenHeight);
  double fill = MeanSeconds(200, [&] {
    for (int y = 46; y <= 519; ++y)
      std::memset(&screen[y * kit::ScreenWidth + 71], ++colour & 0xff, AreaW);
  });
  if (screen[300 * kit::ScreenWidth + 400] == 1) std::printf(" ");  // keep the memset
  Report("fg_flood of the whole drawing area", flood, "memset of its 474 rows", fill);
}

// One accepted poll of an ellipse drag across the whole area: the old
// preview erased and the new one drawn.
void EllipsePreview() {
  fg_setclip(71, 796, 46, 519);
  fg_setcolor(255);
  fg_rect(71, 796, 46, 519);
  fg_setcolor(4 ^ 255);
  double poll = MeanSeconds(400, [] {
    MpEllipse(71, 46, 796, 519, 0);
    MpEllipse(71, 46, 795, 518, 0);
  });
  // The reference: the distinct pixels of both outlines, exclusive-or'ed
  // once each, with nothing computed.
  std::vector<std::pair<int, int>> pixels;
  for (auto box : {std::pair{796, 519}, std::pair{795, 518}}) {
    fg_setcolor(0);
    fg_rect(71, 796, 46, 519);
    fg_setcolor(1);
    MpEllipse(71, 46, box.first, box.second, 1);
    for (int y = 46; y <= 519; ++y)
      for (int x = 71; x <= 796; ++x)
        if (kit::screen()[y * kit::ScreenWidth + x] == 1) pixels.push_back({x, y});
  }
  fg_setcolor(4 ^ 255);
  double plot = MeanSeconds(400, [&] {
    for (auto [x, y] : pixels) fg_pointx(x, y);
  });
  char reference[64];
  std::snprintf(reference, sizeof reference, "fg_pointx of its %zu pixels", pixels.size());
  Report("ellipse preview, full-area box, per poll", poll, reference, plot);
}

}  // namespace

int main() {
  (void)&GlobalStartupObject;
  // The snapshots go to a directory of their own, removed at the end.
  char dir[] = "/tmp/pcxpaint-bench-XXXXXX";
  if (mkdtemp(dir) == nullptr || chdir(dir) != 0) return 1;
  fg_mousevis(0);
  History(false);
  History(true);
  Flood();
  EllipsePreview();
  UndoBuf.Refresh();
  for (FileBuffer& b : UndoBuf.U) b.Destroy();
  for (FileBuffer& b : UndoBuf.R) b.Destroy();
  if (chdir("/tmp") == 0) rmdir(dir);
  return 0;
}
