// Pictures written by other programs, opened in the running program: a
// file of 1, 2 or 4 bits (packed or in planes) or of 24 bits is drawn in
// the nearest colours of the program's palette, which stays as it was; a
// file of 8 bits keeps its indices. What the pixels should be comes from
// Pillow's reading of the same file (tests/kit/pcx_oracle.py), or netpbm's
// for the kinds this Pillow does not read (2 bits, 4 bits packed, 3
// planes), mapped to the program's palette here by the plain rule: squared
// distance, lowest index on ties.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kit/pcx.h"
#include "shell/geometry.h"
#include "tests/kit/pcx_testutil.h"
#include "tests/support/corpus.h"
#include "tests/support/program.h"
#include "tests/support/testdir.h"

namespace fs = std::filesystem;

namespace {

const std::string kCorpus = CorpusDir();
const std::string kOracle = PCXPAINT_SOURCE_DIR "/tests/kit/pcx_oracle.py";

struct Foreign {
  const char* file;  // in the corpus
  const char* kind;
  bool indexed;  // 8 bits in one plane
};

const Foreign Files[] = {
    {"DevIL/rgb1.pcx", "1 bit", false},
    {"kryptan-pcx/CGA_TST1.PCX", "2 bits", false},
    {"kimageformats/indexed4.pcx", "4 bits packed", false},
    {"kimageformats/16color.pcx", "4 planes of 1 bit", false},
    {"kimageformats/ICONDOC.pcx", "3 planes of 1 bit", false},
    {"kryptan-pcx/marbles.pcx", "24 bits", false},
    {"image-rs/24bit.pcx", "24 bits", false},
    {"image-rs/256-palette.pcx", "8 bits", true},
    {"Pillow/odd_stride.pcx", "8 bits, odd line length", true},
};

struct Reading {
  std::string reader, mode;
  int width = 0, height = 0;
  std::vector<uint8_t> indices, rgb;
};

std::optional<std::vector<uint8_t>> Output(const std::string& command) {
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::vector<uint8_t> out;
  char chunk[65536];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) out.insert(out.end(), chunk, chunk + n);
  if (pclose(pipe) != 0) return std::nullopt;
  return out;
}

std::optional<Reading> ReadWithPillow(const std::string& path) {
  const auto output = Output("/usr/bin/python3 '" + kOracle + "' '" + path + "'");
  if (!output) return std::nullopt;
  const std::vector<uint8_t>& out = *output;
  const auto eol = std::find(out.begin(), out.end(), '\n');
  if (eol == out.end()) return std::nullopt;
  Reading r;
  r.reader = "Pillow";
  std::istringstream line(std::string(out.begin(), eol));
  if (!(line >> r.mode >> r.width >> r.height) || r.mode == "ERROR") return std::nullopt;
  auto at = eol + 1;
  const size_t pixels = size_t(r.width) * r.height;
  if (size_t(out.end() - at) != (r.mode == "P" ? 768 + pixels : 0) + 3 * pixels)
    return std::nullopt;
  if (r.mode == "P") {
    r.indices.assign(at + 768, at + 768 + pixels);
    at += 768 + pixels;
  }
  r.rgb.assign(at, out.end());
  return r;
}

// pcxtoppm's binary PPM (maxval 255).
std::optional<Reading> ReadWithNetpbm(const std::string& path) {
  const auto out = Output("pcxtoppm '" + path + "'");
  if (!out) return std::nullopt;
  std::istringstream in(
      std::string(out->begin(), out->begin() + std::min<size_t>(out->size(), 64)));
  Reading r;
  r.reader = "netpbm";
  r.mode = "RGB";
  std::string magic;
  int maxval = 0;
  if (!(in >> magic >> r.width >> r.height >> maxval) || magic != "P6" || maxval != 255)
    return std::nullopt;
  const size_t start = size_t(in.tellg()) + 1, size = size_t(r.width) * r.height * 3;
  if (out->size() != start + size) return std::nullopt;
  r.rgb.assign(out->begin() + start, out->end());
  return r;
}

std::optional<Reading> ReadElsewhere(const std::string& path) {
  auto pillow = ReadWithPillow(path);
  return pillow ? pillow : ReadWithNetpbm(path);
}

// Opens each file in turn (Ctrl+O, its name, Enter) and snaps the screen
// after each; the first snap is the screen before any opening.
std::string Session(const std::vector<std::string>& names, const std::string& snaps) {
  std::string s = "move 400 300\nwait 20\nsnap " + snaps + "/start.pcx\n";
  for (const std::string& name : names)
    s += "key ctrl+o\ntext " + name + "\nkey enter\nwait 40\nsnap " + snaps + "/" + name + ".pcx\n";
  return s + "key alt+x\nwait 20\nkey esc\n";
}

TEST(ForeignPictures, OpenedInTheProgramsPaletteOrWithTheirIndices) {
  SKIP_WITHOUT_CORPUS();
  ASSERT_EQ(system("/usr/bin/python3 -c 'import PIL' 2>/dev/null"), 0) << "Pillow is needed";
  ASSERT_EQ(system("command -v pcxtoppm >/dev/null"), 0) << "netpbm is needed";
  const std::string dir = FreshRunDir();
  std::vector<std::string> names;
  for (size_t i = 0; i < std::size(Files); ++i) {
    names.push_back("f" + std::to_string(i));
    fs::copy_file(kCorpus + "/" + Files[i].file, dir + "/Pics/" + names.back() + ".pcx");
  }
  ProgramRun run = RunProgram(dir, Session(names, TestDir()));
  ASSERT_EQ(run.status, 0) << run.output;
  const kit::PcxImage start = ReadPcx(TestDir() + "/start.pcx");

  for (size_t i = 0; i < std::size(Files); ++i) {
    const Foreign& f = Files[i];
    SCOPED_TRACE(std::string(f.file) + " (" + f.kind + ")");
    const kit::PcxImage screen = ReadPcx(TestDir() + "/" + names[i] + ".pcx");
    ASSERT_EQ(screen.width, 800);
    EXPECT_TRUE(std::equal(screen.palette, screen.palette + 768, start.palette))
        << "the program's palette stays";
    const auto other = ReadElsewhere(kCorpus + "/" + f.file);
    ASSERT_TRUE(other) << "neither Pillow nor netpbm reads it";
    SCOPED_TRACE("expected from " + other->reader);
    ASSERT_LE(other->width, AreaWidth);
    ASSERT_LE(other->height, AreaHeight);
    if (f.indexed) {
      ASSERT_EQ(other->mode, "P") << "the indices are needed";
    }
    size_t wrong = 0, shown = 0;
    for (int y = 0; y < other->height; ++y)
      for (int x = 0; x < other->width; ++x) {
        const size_t k = size_t(y) * other->width + x;
        const int expected = f.indexed ? other->indices[k]
                                       : pcxtest::nearest(start.palette, &other->rgb[3 * k]);
        const int got = PixelAt(screen, AreaLeft + x, AreaTop + y);
        wrong += got != expected;
        shown += got != PixelAt(start, AreaLeft + x, AreaTop + y);
      }
    EXPECT_EQ(wrong, 0u) << "pixels other than expected, of " << other->width * other->height;
    EXPECT_GT(shown, 0u) << "the picture changed the screen";
  }
}

}  // namespace
