// The PCX codec against other programs: files we write must read back the
// same in Pillow, netpbm and ImageMagick, and the corpus of files other
// programs wrote must decode to what those readers make of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kit/pcx.h"
#include "tests/kit/pcx_testutil.h"
#include "tests/support/corpus.h"
#include "tests/support/testdir.h"
#include "tests/support/textfile.h"

using Bytes = std::vector<uint8_t>;

namespace {

const std::string kCorpus = CorpusDir();
const std::string kOracle = PCXPAINT_SOURCE_DIR "/tests/kit/pcx_oracle.py";

std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The standard output of a command, or nothing when it fails.
std::optional<Bytes> run(const std::string& command) {
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return std::nullopt;
  Bytes out;
  char chunk[65536];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) out.insert(out.end(), chunk, chunk + n);
  if (pclose(pipe) != 0) return std::nullopt;
  return out;
}

// What one reader made of a file: its size and RGB pixels, and for Pillow's
// palette images also the indices and the palette.
struct Reading {
  std::string reader, mode;
  int width = 0, height = 0;
  Bytes rgb, indices, palette;
  bool operator==(const Reading& o) const {
    return width == o.width && height == o.height && rgb == o.rgb;
  }
};

// A binary PPM with maxval 255, as pcxtoppm and ImageMagick write it.
std::optional<Reading> parse_ppm(const Bytes& data, const char* reader) {
  std::string text(data.begin(), data.begin() + std::min<size_t>(data.size(), 64));
  std::istringstream in(text);
  std::string magic;
  int maxval = 0;
  Reading r;
  r.reader = reader;
  if (!(in >> magic >> r.width >> r.height >> maxval) || magic != "P6" || maxval != 255)
    return std::nullopt;
  const size_t start = size_t(in.tellg()) + 1, size = size_t(r.width) * r.height * 3;
  if (data.size() < start + size) return std::nullopt;
  r.rgb.assign(data.begin() + start, data.begin() + start + size);
  return r;
}

std::optional<Reading> read_with_netpbm(const std::string& path) {
  auto out = run("pcxtoppm " + quoted(path));
  return out ? parse_ppm(*out, "netpbm") : std::nullopt;
}

std::optional<Reading> read_with_imagemagick(const std::string& path) {
  auto out = run("convert " + quoted(path + "[0]") + " -depth 8 ppm:-");
  return out ? parse_ppm(*out, "ImageMagick") : std::nullopt;
}

std::optional<Reading> read_with_pillow(const std::string& path) {
  auto out = run("/usr/bin/python3 " + quoted(kOracle) + " " + quoted(path));
  if (!out) return std::nullopt;
  const auto eol = std::find(out->begin(), out->end(), '\n');
  std::istringstream line(std::string(out->begin(), eol));
  Reading r;
  r.reader = "Pillow";
  if (!(line >> r.mode >> r.width >> r.height) || r.mode == "ERROR" || eol == out->end())
    return std::nullopt;
  auto at = eol + 1;
  const size_t pixels = size_t(r.width) * r.height;
  const size_t want = (r.mode == "P" ? 768 + pixels : 0) + 3 * pixels;
  if (size_t(out->end() - at) != want) return std::nullopt;
  if (r.mode == "P") {
    r.palette.assign(at, at + 768);
    r.indices.assign(at + 768, at + 768 + pixels);
    at += 768 + pixels;
  }
  r.rgb.assign(at, out->end());
  return r;
}

void require_tools() {
  for (const char* tool : {"/usr/bin/python3", "pcxtoppm", "convert"})
    ASSERT_TRUE(run(std::string("command -v ") + tool)) << tool << " is needed for this test";
  ASSERT_TRUE(run("/usr/bin/python3 -c 'import PIL'")) << "Pillow is needed for this test";
}

Bytes apply_palette(const kit::PcxImage& image) {
  Bytes rgb;
  rgb.reserve(image.pixels.size() * 3);
  for (uint8_t i : image.pixels)
    rgb.insert(rgb.end(), image.palette + 3 * i, image.palette + 3 * i + 3);
  return rgb;
}

// ------------------------------------------------------------ files we write

class PcxWrittenFile : public testing::TestWithParam<int> {};

TEST_P(PcxWrittenFile, ReadsBackTheSameInOtherPrograms) {
  ASSERT_NO_FATAL_FAILURE(require_tools());
  const int width = GetParam(), height = width < 8 ? 300 : 50;
  const auto pixels = pcxtest::test_pixels(width, height, width);
  const auto palette = pcxtest::test_palette(width * 3);
  const std::string path = TestDir() + "/written" + std::to_string(width) + ".pcx";
  ASSERT_TRUE(kit::write_file_atomic(
      path, kit::pcx_encode(width, height, pixels.data(), width, palette.data())));
  kit::PcxImage ours;
  ASSERT_TRUE(kit::pcx_read_file(path, ours, nullptr));
  const Bytes rgb = apply_palette(ours);

  const auto pillow = read_with_pillow(path);
  ASSERT_TRUE(pillow);
  EXPECT_EQ(pillow->mode, "P");
  EXPECT_EQ(pillow->width, width);
  EXPECT_EQ(pillow->height, height);
  EXPECT_EQ(pillow->indices, pixels);
  EXPECT_EQ(pillow->palette, palette);
  for (auto reading : {read_with_netpbm(path), read_with_imagemagick(path)}) {
    ASSERT_TRUE(reading);
    SCOPED_TRACE(reading->reader);
    EXPECT_EQ(reading->width, width);
    EXPECT_EQ(reading->height, height);
    EXPECT_TRUE(reading->rgb == rgb);
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, PcxWrittenFile, testing::Values(1, 2, 3, 726, 799, 800));

// ------------------------------------------------------------ the corpus

// One line of MANIFEST.tsv: the file and the facts about it that tell
// whether it is well formed.
struct CorpusFile {
  std::string path;
  int encoding = -1, bits = 0, planes = 0, width = 0, height = 0, bpl = -1;
  int gap_after_data = 0;  // bytes between the image data and the end
  bool truncated = false;

  bool malformed() const {
    return (encoding != 0 && encoding != 1) || bpl <= 0 || width <= 0 || height <= 0 ||
           int64_t(bpl) * 8 < int64_t(width) * bits || truncated;
  }
  bool indexed() const { return bits == 8 && planes == 1; }
};

// Whether a word of the manifest is exactly the pattern (one or two numbers).
bool word_is(const std::string& w, const char* pattern, int* a, int* b = nullptr) {
  int end = -1;
  const std::string with_end = std::string(pattern) + "%n";
  const int wanted = b ? 2 : 1;
  const int got = b ? std::sscanf(w.c_str(), with_end.c_str(), a, b, &end)
                    : std::sscanf(w.c_str(), with_end.c_str(), a, &end);
  return got == wanted && end == int(w.size());
}

CorpusFile parse_manifest_line(const std::string& line) {
  CorpusFile f;
  std::istringstream fields(line);
  std::string size, facts;
  std::getline(fields, f.path, '\t');
  std::getline(fields, size, '\t');
  std::getline(fields, facts);
  std::istringstream words(facts);
  for (std::string w; words >> w;) {
    int a = 0, b = 0;
    if (word_is(w, "enc%d", &a)) f.encoding = a;
    if (word_is(w, "%dbpp", &a)) f.bits = a;
    if (word_is(w, "x%d", &a)) f.planes = a;
    if (word_is(w, "%dx%d", &a, &b)) f.width = a, f.height = b;
    if (word_is(w, "bpl=%d", &a)) f.bpl = a;
    if (word_is(w, "gap_after_data=%d", &a)) f.gap_after_data = a;
    if (w == "trunc=True") f.truncated = true;
  }
  return f;
}

void PrintTo(const CorpusFile& f, std::ostream* os) { *os << f.path; }

std::vector<CorpusFile> corpus() {
  std::vector<CorpusFile> files;
  std::ifstream manifest(kCorpus + "/MANIFEST.tsv");
  for (std::string line; std::getline(manifest, line);)
    if (!line.empty() && line[0] != '#') files.push_back(parse_manifest_line(line));
  return files;
}

// What the readers agree on: a reading that another one matches; when no
// two agree, the first that read the file at all (Pillow, then netpbm, then
// ImageMagick).
std::optional<Reading> consensus(const std::vector<std::optional<Reading>>& readings) {
  for (size_t i = 0; i < readings.size(); ++i)
    for (size_t j = i + 1; j < readings.size(); ++j)
      if (readings[i] && readings[j] && *readings[i] == *readings[j]) return readings[i];
  for (const auto& r : readings)
    if (r) return r;
  return std::nullopt;
}

// The file the other readers get. Where bytes stand between the data and
// the palette, ImageMagick takes the palette from right after the data and
// the others refuse the file, so they read a copy without those bytes.
std::string file_for_readers(const CorpusFile& f, const std::string& path) {
  if (!f.indexed() || f.gap_after_data <= 769) return path;
  Bytes bytes = ReadBytes(path);
  bytes.erase(bytes.end() - f.gap_after_data, bytes.end() - 769);
  const std::string copy = TestDir() + "/without_gap.pcx";
  std::ofstream(copy, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return copy;
}

// What the other readers make of the file. netpbm blends the alpha plane of
// 32-bit files into the colours; we ignore it, so its reading is left out.
// The readers differ on 1-bit files: Pillow shows them black and white,
// ImageMagick white and black, netpbm in the two colours of the header
// palette (black and white where those are the same), as we do.
std::optional<Reading> expectation(const CorpusFile& f, const std::string& path,
                                   std::optional<Reading>& pillow) {
  const std::string file = file_for_readers(f, path);
  pillow = read_with_pillow(file);
  if (f.bits == 1 && f.planes == 1) return read_with_netpbm(file);
  const bool rgba = f.bits == 8 && f.planes == 4;
  return consensus(
      {pillow, rgba ? std::nullopt : read_with_netpbm(file), read_with_imagemagick(file)});
}

class PcxCorpus : public testing::TestWithParam<CorpusFile> {};

TEST_P(PcxCorpus, DecodesAsOtherReadersDoOrIsRefused) {
  const CorpusFile& f = GetParam();
  const std::string path = kCorpus + "/" + f.path;
  const auto target = pcxtest::target_palette();
  kit::PcxImage ours;
  std::string reason;
  const bool decoded = kit::pcx_read_file(path, ours, &reason, target.data());
  if (f.malformed()) {
    EXPECT_FALSE(decoded);
    EXPECT_FALSE(reason.empty());
    return;
  }
  ASSERT_TRUE(decoded) << reason;
  EXPECT_EQ(ours.width, f.width);
  EXPECT_EQ(ours.height, f.height);
  if (!f.indexed()) {
    EXPECT_TRUE(ours.mapped);
  }

  ASSERT_NO_FATAL_FAILURE(require_tools());
  std::optional<Reading> pillow;
  const auto expected = expectation(f, path, pillow);
  ASSERT_TRUE(expected) << "no other reader reads " << f.path;
  SCOPED_TRACE("expectation from " + expected->reader);
  ASSERT_EQ(expected->width, ours.width);
  ASSERT_EQ(expected->height, ours.height);
  if (f.indexed()) {  // read in its own palette as well
    kit::PcxImage own;
    ASSERT_TRUE(kit::pcx_read_file(path, own, &reason)) << reason;
    EXPECT_FALSE(own.mapped);
    EXPECT_TRUE(apply_palette(own) == expected->rgb);
    if (pillow && pillow->mode == "P" && *pillow == *expected) {
      EXPECT_TRUE(own.pixels == pillow->indices);
      EXPECT_TRUE(std::equal(own.palette, own.palette + 768, pillow->palette.begin()));
    }
  }
  size_t wrong = 0;
  for (size_t i = 0; i < ours.pixels.size(); ++i)
    wrong += ours.pixels[i] != pcxtest::nearest(target.data(), &expected->rgb[3 * i]);
  EXPECT_EQ(wrong, 0u) << "pixels not mapped to the nearest target colour";
}

std::string test_name(const testing::TestParamInfo<CorpusFile>& info) {
  std::string name;
  for (char c : info.param.path) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Files, PcxCorpus, testing::ValuesIn(corpus()), test_name);
// Without the corpus there are no files, and the manifest test below says so.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PcxCorpus);

TEST(PcxCorpusManifest, IsThereAndHoldsGoodAndBadFiles) {
  SKIP_WITHOUT_CORPUS();
  const auto files = corpus();
  ASSERT_GE(files.size(), 30u) << "corpus not found at " << kCorpus;
  EXPECT_GT(std::count_if(files.begin(), files.end(), [](auto& f) { return f.malformed(); }), 2);
}

}  // namespace
