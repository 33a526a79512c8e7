// Pictures written by other programs, opened in the running program: a
// file of 1, 2 or 4 bits (packed or in planes), of 8 bits in its own
// palette or of 24 bits is drawn in the nearest colours of the program's
// palette, which stays as it was. What the pixels should be comes from
// Pillow's reading of the same file (tests/kit/pcx_oracle.py), or netpbm's
// for the kinds this Pillow does not read (2 bits, 4 bits packed, 3
// planes), mapped to the program's palette here by the plain rule: squared
// distance, lowest index on ties.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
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
};

const Foreign Files[] = {
    {"DevIL/rgb1.pcx", "1 bit"},
    {"kryptan-pcx/CGA_TST1.PCX", "2 bits"},
    {"kimageformats/indexed4.pcx", "4 bits packed"},
    {"kimageformats/16color.pcx", "4 planes of 1 bit"},
    {"kimageformats/ICONDOC.pcx", "3 planes of 1 bit"},
    {"kryptan-pcx/marbles.pcx", "24 bits"},
    {"image-rs/24bit.pcx", "24 bits"},
    {"image-rs/256-palette.pcx", "8 bits"},
    {"Pillow/odd_stride.pcx", "8 bits, odd line length"},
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
  return s + "key alt+x\nwait 20\nclick 520 360\n";
}

// Every pixel of the picture that the drawing area shows is the nearest
// colour of the program's palette to the one the other program reads there.
void ExpectShownInNearestColours(const kit::PcxImage& screen, const kit::PcxImage& start,
                                 const Reading& other) {
  SCOPED_TRACE("expected from " + other.reader);
  ASSERT_EQ(screen.width, 800);
  EXPECT_TRUE(std::equal(screen.palette, screen.palette + 768, start.palette))
      << "the program's palette stays";
  const int w = std::min(other.width, AreaWidth), h = std::min(other.height, AreaHeight);
  size_t wrong = 0, shown = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t k = size_t(y) * other.width + x;
      const int got = PixelAt(screen, AreaLeft + x, AreaTop + y);
      wrong += got != pcxtest::nearest(start.palette, &other.rgb[3 * k]);
      shown += got != PixelAt(start, AreaLeft + x, AreaTop + y);
    }
  EXPECT_EQ(wrong, 0u) << "pixels other than expected, of " << w * h;
  EXPECT_GT(shown, 0u) << "the picture changed the screen";
}

TEST(ForeignPictures, OpenedInTheNearestColoursOfTheProgramsPalette) {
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
    const auto other = ReadElsewhere(kCorpus + "/" + f.file);
    ASSERT_TRUE(other) << "neither Pillow nor netpbm reads it";
    ExpectShownInNearestColours(ReadPcx(TestDir() + "/" + names[i] + ".pcx"), start, *other);
  }
}

// ------------------------------------------------------ files made here

// ImageMagick's reading of a file, as RGB.
std::optional<Reading> ReadWithImageMagick(const std::string& path) {
  const auto out = Output("convert '" + path + "' -depth 8 rgb:-");
  const auto size = Output("identify -format '%w %h' '" + path + "'");
  if (!out || !size) return std::nullopt;
  Reading r;
  r.reader = "ImageMagick";
  std::istringstream(std::string(size->begin(), size->end())) >> r.width >> r.height;
  if (out->size() != size_t(r.width) * r.height * 3) return std::nullopt;
  r.rgb = *out;
  return r;
}

enum class Writer { Pillow, ImageMagick, Netpbm };

// A file made from the source picture by another program: the shell command
// that makes it (SRC the source as a PPM, OUT the PCX file; for Pillow, what
// is done to the picture before it is saved), and who wrote it, so that the
// same program's reading is the expectation (see Expectation).
struct Made {
  const char* name;
  Writer writer;
  const char* command;
};

const Made MadeFiles[] = {
    {"pil_1", Writer::Pillow, ".convert('1')"},
    {"pil_L", Writer::Pillow, ".convert('L')"},
    {"pil_P", Writer::Pillow, ".convert('P')"},
    {"pil_RGB", Writer::Pillow, ""},
    {"im_P", Writer::ImageMagick, "convert SRC -type Palette OUT"},
    {"im_2", Writer::ImageMagick, "convert SRC -colors 2 OUT"},
    {"im_16", Writer::ImageMagick, "convert SRC -colors 16 OUT"},
    {"im_L", Writer::ImageMagick, "convert SRC -colorspace Gray OUT"},
    {"im_RGB", Writer::ImageMagick, "convert SRC -type TrueColor OUT"},
    {"nb_8bit", Writer::Netpbm, "ppmtopcx -8bit SRC > OUT"},
    {"nb_24bit", Writer::Netpbm, "ppmtopcx -24bit SRC > OUT"},
    {"nb_packed", Writer::Netpbm, "pnmquant 4 SRC | ppmtopcx -packed > OUT"},
    {"nb_planes", Writer::Netpbm, "pnmquant 16 SRC | ppmtopcx -planes 4 > OUT"},
    {"nb_1bit", Writer::Netpbm, "pamditherbw SRC | pamtopnm | ppmtopcx > OUT"},
};

bool SameReading(const std::optional<Reading>& a, const std::optional<Reading>& b) {
  return a && b && a->width == b->width && a->height == b->height && a->rgb == b->rgb;
}

// The writer's own reading, unless the two other readers agree on another:
// Pillow reads its own 24-bit files of odd widths skewed (it skips no line
// padding), netpbm and ImageMagick read them as they were written.
std::optional<Reading> Expectation(Writer writer, const std::string& path) {
  const std::optional<Reading> readings[] = {ReadWithPillow(path), ReadWithImageMagick(path),
                                             ReadWithNetpbm(path)};
  const int own = int(writer), a = (own + 1) % 3, b = (own + 2) % 3;
  if (SameReading(readings[a], readings[b]) && !SameReading(readings[own], readings[a]))
    return readings[a];
  return readings[own];
}

// The source: a gradient with every channel moving, and a few plain colours.
void WriteSource(const std::string& path, int width, int height) {
  std::string ppm = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool plain = (x * 3 + y) % 11 == 0;
      ppm += char(plain ? 255 : x * 255 / std::max(width - 1, 1));
      ppm += char(plain ? 40 : y * 255 / std::max(height - 1, 1));
      ppm += char(plain ? 40 : (x * 7 + y * 13) % 256);
    }
  std::ofstream(path, std::ios::binary) << ppm;
}

std::string Substituted(const Made& made, const std::string& src, const std::string& out) {
  std::string command = made.command;
  if (made.writer == Writer::Pillow)
    command = "/usr/bin/python3 -c \"import sys; from PIL import Image; Image.open(sys.argv[1])" +
              command + ".save(sys.argv[2])\" SRC OUT";
  command.replace(command.find("SRC"), 3, "'" + src + "'");
  command.replace(command.find("OUT"), 3, "'" + out + "'");
  return command;
}

// Odd widths, and a picture larger than the drawing area, which is cut
// to it.
struct Size {
  int width, height;
};
const Size Sizes[] = {{37, 23}, {3, 5}, {1001, 601}};

TEST(ForeignPictures, MadeByOtherProgramsShowInTheNearestColours) {
  ASSERT_EQ(system("/usr/bin/python3 -c 'import PIL' 2>/dev/null"), 0) << "Pillow is needed";
  ASSERT_EQ(system("command -v ppmtopcx >/dev/null && command -v convert >/dev/null"), 0)
      << "netpbm and ImageMagick are needed";
  const std::string dir = FreshRunDir();
  std::vector<std::string> names, kinds;  // the names fit the box's 8 characters
  std::vector<Reading> expected;
  for (const Size& size : Sizes) {
    const std::string src = TestDir() + "/src" + std::to_string(size.width) + ".ppm";
    WriteSource(src, size.width, size.height);
    for (const Made& made : MadeFiles) {
      names.push_back("m" + std::to_string(names.size()));
      kinds.push_back(std::string(made.name) + ", " + std::to_string(size.width) + " wide");
      SCOPED_TRACE(kinds.back());
      const std::string out = dir + "/Pics/" + names.back() + ".pcx";
      ASSERT_EQ(system(Substituted(made, src, out).c_str()), 0) << made.command;
      const auto reading = Expectation(made.writer, out);
      ASSERT_TRUE(reading) << "no reader reads it";
      ASSERT_EQ(reading->width, size.width);
      expected.push_back(*reading);
    }
  }
  ProgramRun run = RunProgram(dir, Session(names, TestDir()));
  ASSERT_EQ(run.status, 0) << run.output;
  const kit::PcxImage start = ReadPcx(TestDir() + "/start.pcx");
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(kinds[i]);
    ExpectShownInNearestColours(ReadPcx(TestDir() + "/" + names[i] + ".pcx"), start, expected[i]);
  }
}

}  // namespace
