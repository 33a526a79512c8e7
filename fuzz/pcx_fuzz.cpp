// The PCX reader against any bytes: with and without a target palette
// (a file of 8 bits in one plane keeps its indices; other kinds are mapped
// or refused). What it accepts must make sense: the size it reports, and a
// picture that the writer codes and the reader gives back unchanged. A
// file it accepts is also drawn with fg_showpcx at a place and inside a
// clipping rectangle taken from the bytes: nothing outside the clipping
// rectangle may change.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

#include "fuzz/codec_fuzz.h"
#include "kit/headless.h"
#include "kit/pcx.h"
#include "shell/graphics.h"

namespace {

[[noreturn]] void Broken(const char* what) { fuzz::Broken("pcx_fuzz", what); }

const uint8_t* TargetPalette() { return fuzz::DistinctPalette<1>(); }

// Pictures the reader accepted go back through the writer: the reader must
// return the same indices and palette.
void RoundTrip(const kit::PcxImage& image) {
  if (size_t(image.width) * image.height > (size_t(1) << 16)) return;  // keep runs fast
  std::vector<uint8_t> bytes = kit::pcx_encode(image.width, image.height, image.pixels.data(),
                                               image.width, image.palette, 0, 0);
  if (bytes.empty()) Broken("the writer refused a picture the reader made");
  kit::PcxImage again;
  std::string reason;
  if (!kit::pcx_decode(bytes.data(), bytes.size(), again, &reason))
    Broken("the reader refused what the writer made");
  if (again.width != image.width || again.height != image.height) Broken("round trip size");
  if (again.pixels != image.pixels) Broken("round trip pixels");
  if (std::memcmp(again.palette, image.palette, 768) != 0) Broken("round trip palette");
}

void Decode(const uint8_t* data, size_t size, const uint8_t* target) {
  kit::PcxImage image;
  std::string reason;
  if (!kit::pcx_decode(data, size, image, &reason, target)) {
    if (reason.empty()) Broken("a refusal without a reason");
    return;
  }
  if (image.width <= 0 || image.height <= 0) Broken("an accepted picture of no size");
  if (image.pixels.size() != size_t(image.width) * image.height) Broken("pixels and size differ");
  if (image.mapped && target == nullptr) Broken("mapped without a target palette");
  RoundTrip(image);
}

// The file fg_showpcx reads, in a scratch directory of this process.
const char* ScratchFile() {
  static std::string path;
  if (path.empty()) {
    char pattern[] = "/tmp/pcxpaint-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) abort();
    path = std::string(pattern) + "/f.pcx";
    static std::string dir = pattern;
    atexit([] {
      unlink(path.c_str());
      rmdir(dir.c_str());
    });
  }
  return path.c_str();
}

int Word(const uint8_t* data, size_t size, size_t at) {
  return at + 1 < size ? int(data[at] | (data[at + 1] << 8)) : 0;
}

// Place, clip and flags from the bytes after the header's first 12, mixed
// so they range over the whole screen and beyond it.
void Show(const uint8_t* data, size_t size) {
  FILE* f = fopen(ScratchFile(), "wb");
  if (f == nullptr) abort();
  fwrite(data, 1, size, f);
  fclose(f);
  const int minx = Word(data, size, 12) % 900 - 50, maxx = Word(data, size, 14) % 900 - 50;
  const int miny = Word(data, size, 68) % 700 - 50, maxy = Word(data, size, 70) % 700 - 50;
  fg_setclip(minx, maxx, miny, maxy);
  int cminx, cmaxx, cminy, cmaxy;
  kit::clip(cminx, cmaxx, cminy, cmaxy);
  fg_move(Word(data, size, 72) - 32768, Word(data, size, 74) - 32768);
  static std::vector<uint8_t> before;
  before.assign(kit::screen(), kit::screen() + kit::ScreenWidth * kit::ScreenHeight);
  fg_showpcx(ScratchFile(), size > 76 ? data[76] & 3 : 3);
  const uint8_t* after = kit::screen();
  const auto same = [&](int y, int x0, int x1) {  // columns x0..x1 of row y
    if (x0 > x1) return true;
    const size_t k = size_t(y) * kit::ScreenWidth + x0;
    return std::memcmp(after + k, before.data() + k, size_t(x1 - x0 + 1)) == 0;
  };
  for (int y = 0; y < kit::ScreenHeight; ++y) {
    const bool outside = y < cminy || y > cmaxy || cminx > cmaxx;
    const bool kept = outside ? same(y, 0, kit::ScreenWidth - 1)
                              : same(y, 0, cminx - 1) && same(y, cmaxx + 1, kit::ScreenWidth - 1);
    if (!kept) Broken("fg_showpcx drew outside the clip");
  }
  fg_setclip(0, kit::ScreenWidth - 1, 0, kit::ScreenHeight - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Decode(data, size, nullptr);
  Decode(data, size, TargetPalette());
  kit::PcxImage image;
  if (kit::pcx_decode(data, size, image, nullptr, TargetPalette())) Show(data, size);
  return 0;
}
