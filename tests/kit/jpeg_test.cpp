// The JPEG reader: baseline, progressive, subsampled and grey files read to
// the colours they hold (within what the format keeps of them); a file cut
// short shown as far as it goes, at its size; malformed and hostile files
// refused with a reason before memory is given to them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/jpeg.h"

namespace {

const std::string kFixtures = PCXPAINT_SOURCE_DIR "/tests/kit/fixtures/pictures/";

std::vector<uint8_t> ReadFixture(const std::string& name) {
  std::ifstream in(kFixtures + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fixtures' four flat blocks of 16 x 16 (tests/kit/fixtures/pictures/make.py).
struct Kind {
  const char* file;
  uint8_t table[4][3];
};

const Kind Kinds[] = {
    {"baseline.jpg", {{0, 0, 0}, {255, 255, 255}, {200, 30, 40}, {20, 90, 250}}},
    {"progressive.jpg", {{0, 0, 0}, {255, 255, 255}, {200, 30, 40}, {20, 90, 250}}},
    {"subsampled.jpg", {{0, 0, 0}, {255, 255, 255}, {200, 30, 40}, {20, 90, 250}}},
    {"grey.jpg", {{0, 0, 0}, {255, 255, 255}, {85, 85, 85}, {170, 170, 170}}},
};

TEST(JpegCodec, EveryKindReadsToTheColoursItHolds) {
  for (const Kind& k : Kinds) {
    const std::vector<uint8_t> bytes = ReadFixture(k.file);
    kit::RgbPicture picture;
    std::string reason;
    ASSERT_TRUE(kit::jpeg_decode(bytes.data(), bytes.size(), picture, &reason))
        << k.file << ": " << reason;
    ASSERT_EQ(picture.width, 64) << k.file;
    ASSERT_EQ(picture.height, 16) << k.file;
    for (int block = 0; block < 4; ++block)
      for (int c = 0; c < 3; ++c) {
        const int got = picture.rgb[(size_t(8) * 64 + 16 * block + 8) * 3 + c];
        EXPECT_LE(std::abs(got - k.table[block][c]), 6)
            << k.file << ", block " << block << ", channel " << c << ": " << got;
      }
  }
}

// A copy of a good file with its frame's size (in the SOF0 segment) set.
std::vector<uint8_t> WithSize(std::vector<uint8_t> jpeg, int w, int h) {
  for (size_t i = 2; i + 9 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = uint8_t(h >> 8), jpeg[i + 6] = uint8_t(h);
      jpeg[i + 7] = uint8_t(w >> 8), jpeg[i + 8] = uint8_t(w);
      return jpeg;
    }
  ADD_FAILURE() << "no SOF0 segment";
  return jpeg;
}

TEST(JpegCodec, MalformedAndHostileFilesAreRefusedWithAReason) {
  const std::vector<uint8_t> good = ReadFixture("baseline.jpg");
  ASSERT_FALSE(good.empty());
  std::vector<uint8_t> noise(good.begin(), good.begin() + 3);
  for (int i = 0; i < 3000; ++i) noise.push_back(uint8_t(i * 97 + 13));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;  // a part of it
  };
  const Case cases[] = {
      {"nothing", {}, "not a JPEG"},
      {"a PNG", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, "not a JPEG"},
      {"the start marker alone", std::vector<uint8_t>(good.begin(), good.begin() + 3), "JPEG"},
      {"noise after the marker", noise, "JPEG"},
      {"no width", WithSize(good, 0, 16), "JPEG"},
      {"65500 x 65500", WithSize(good, 65500, 65500), "too large"},
      {"just above the limit", WithSize(good, 5793, 4345), "too large"},
  };
  for (const Case& c : cases) {
    kit::RgbPicture picture;
    std::string reason;
    EXPECT_FALSE(kit::jpeg_decode(c.bytes.data(), c.bytes.size(), picture, &reason)) << c.what;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
    EXPECT_TRUE(picture.rgb.empty()) << c.what;
  }
  // Cut short in its data (half way from the scan's start): as far as it
  // goes, at its whole size.
  size_t scan = 2;
  while (scan + 1 < good.size() && !(good[scan] == 0xFF && good[scan + 1] == 0xDA)) ++scan;
  kit::RgbPicture cut;
  std::string reason;
  const std::vector<uint8_t> half(good.begin(), good.begin() + (scan + 14 + good.size()) / 2);
  ASSERT_TRUE(kit::jpeg_decode(half.data(), half.size(), cut, &reason)) << reason;
  EXPECT_EQ(cut.width, 64);
  EXPECT_EQ(cut.height, 16);
  EXPECT_EQ(cut.rgb[8 * 64 * 3], 0) << "the first block is there";
}

}  // namespace
