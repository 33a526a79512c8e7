// The PNG and JPEG codecs: files of every kind other programs write read to
// the colours they hold (transparency on white; a JPEG within what the
// format keeps of them), pictures written and read back unchanged, pictures
// larger than the drawing area kept only in part, and malformed or hostile
// files refused with a reason before memory is given to them.
#include <gtest/gtest.h>
#include <zlib.h>  // the bomb's data, packed as a writer would

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/foreign.h"
#include "kit/jpeg.h"
#include "kit/nearest.h"
#include "kit/png.h"

namespace {

const std::string kFixtures = PCXPAINT_SOURCE_DIR "/tests/kit/fixtures/pictures/";

std::vector<uint8_t> ReadFixture(const std::string& name) {
  std::ifstream in(kFixtures + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fixtures' colours (tests/kit/fixtures/pictures/make.py), a table of
// four: a PNG's pixel (x, y) has colour (x + 2 y) % 4, the fourth white
// where it is transparent; a JPEG is four flat blocks of 16 x 16.
struct Kind {
  const char* file;
  uint8_t table[4][3];
};

const Kind Kinds[] = {
    {"rgb8.png", {{0, 0, 0}, {255, 255, 255}, {200, 30, 40}, {20, 90, 250}}},
    {"rgb16.png", {{0, 0, 0}, {255, 255, 255}, {200, 30, 40}, {20, 90, 250}}},
    {"adam7.png", {{0, 0, 0}, {255, 255, 255}, {200, 30, 40}, {20, 90, 250}}},
    {"palette.png", {{0, 0, 0}, {255, 255, 255}, {200, 30, 40}, {20, 90, 250}}},
    {"rgba8.png", {{0, 0, 0}, {255, 255, 255}, {200, 30, 40}, {255, 255, 255}}},
    {"palette-trns.png", {{0, 0, 0}, {255, 255, 255}, {200, 30, 40}, {255, 255, 255}}},
    {"grey8.png", {{0, 0, 0}, {255, 255, 255}, {85, 85, 85}, {170, 170, 170}}},
    {"grey1.png", {{0, 0, 0}, {255, 255, 255}, {0, 0, 0}, {255, 255, 255}}},
};

TEST(PngCodec, EveryKindReadsToTheColoursItHolds) {
  for (const Kind& k : Kinds) {
    const std::vector<uint8_t> bytes = ReadFixture(k.file);
    ASSERT_FALSE(bytes.empty()) << k.file;
    kit::RgbPicture picture;
    std::string reason;
    ASSERT_TRUE(kit::png_decode(bytes.data(), bytes.size(), picture, &reason))
        << k.file << ": " << reason;
    ASSERT_EQ(picture.width, 13) << k.file;
    ASSERT_EQ(picture.height, 7) << k.file;
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 13; ++x) {
        const uint8_t* want = k.table[(x + 2 * y) % 4];
        const uint8_t* got = &picture.rgb[(size_t(y) * 13 + x) * 3];
        ASSERT_TRUE(std::memcmp(got, want, 3) == 0)
            << k.file << " at " << x << "," << y << ": " << int(got[0]) << " " << int(got[1]) << " "
            << int(got[2]);
      }
  }
}

kit::RgbPicture Noise(int w, int h, unsigned seed) {
  kit::RgbPicture p;
  p.width = w, p.height = h;
  p.rgb.resize(size_t(w) * h * 3);
  for (uint8_t& v : p.rgb) v = uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
  return p;
}

TEST(PngCodec, WrittenPicturesReadBackUnchanged) {
  for (const auto& [w, h] : {std::pair{1, 1}, {726, 474}, {3, 1000}}) {
    const kit::RgbPicture picture = Noise(w, h, unsigned(w * 31 + h));
    const std::vector<uint8_t> bytes = kit::png_encode(picture);
    ASSERT_TRUE(kit::png_signature(bytes.data(), bytes.size()));
    kit::RgbPicture back;
    std::string reason;
    ASSERT_TRUE(kit::png_decode(bytes.data(), bytes.size(), back, &reason)) << reason;
    EXPECT_EQ(back.width, w);
    EXPECT_EQ(back.height, h);
    EXPECT_TRUE(back.rgb == picture.rgb) << w << " x " << h;
  }
  EXPECT_TRUE(kit::png_encode(kit::RgbPicture()).empty());
}

TEST(PngCodec, MappingKeepsThePartAskedForInTheNearestColours) {
  uint8_t palette[768];
  for (int i = 0; i < 256; ++i)
    palette[3 * i] = uint8_t(i), palette[3 * i + 1] = uint8_t(255 - i), palette[3 * i + 2] = 7;
  const kit::RgbPicture picture = Noise(900, 700, 5);
  kit::PcxOptions part;
  part.target = palette;
  part.width = 726, part.height = 474;  // the drawing area at the picture's corner
  kit::PcxImage image;
  EXPECT_FALSE(kit::map_picture(picture, part, image));  // noise: other colours than ours
  EXPECT_EQ(image.file_width, 900);
  EXPECT_EQ(image.file_height, 700);
  ASSERT_EQ(image.width, 726);
  ASSERT_EQ(image.height, 474);
  EXPECT_TRUE(image.mapped);
  for (int y = 0; y < 474; y += 13)
    for (int x = 0; x < 726; x += 11) {
      const uint8_t* c = &picture.rgb[(size_t(y) * 900 + x) * 3];
      ASSERT_EQ(image.pixels[size_t(y) * 726 + x], kit::nearest_color(palette, c[0], c[1], c[2]))
          << x << "," << y;
    }
  // A picture in the palette's own colours is said to be one, until a
  // single pixel of another colour.
  kit::RgbPicture own = picture;
  for (size_t i = 0; i < own.rgb.size() / 3; ++i)
    std::memcpy(&own.rgb[3 * i], &palette[3 * (i % 256)], 3);
  EXPECT_TRUE(kit::map_picture(own, part, image));
  own.rgb[(size_t(473) * 900 + 725) * 3 + 2] ^= 1;  // the last pixel kept
  EXPECT_FALSE(kit::map_picture(own, part, image));
  part.left = 899, part.top = 699;  // one pixel is left of it
  kit::map_picture(picture, part, image);
  EXPECT_EQ(image.width, 1);
  EXPECT_EQ(image.height, 1);
  part.left = 900;  // none
  kit::map_picture(picture, part, image);
  EXPECT_EQ(image.width, 0);
  EXPECT_TRUE(image.pixels.empty());
}

// A chunk's bytes from its type on, with its CRC put right again.
void FixCrc(std::vector<uint8_t>& png, size_t chunk_at) {
  const size_t length = size_t(png[chunk_at]) << 24 | png[chunk_at + 1] << 16 |
                        png[chunk_at + 2] << 8 | png[chunk_at + 3];
  const uint32_t crc = uint32_t(crc32(0, &png[chunk_at + 4], uInt(length + 4)));
  for (int i = 0; i < 4; ++i) png[chunk_at + 8 + length + i] = uint8_t(crc >> (24 - 8 * i));
}

// The header's size, written over a good file's IHDR (it starts at 8).
std::vector<uint8_t> WithSize(std::vector<uint8_t> png, uint32_t w, uint32_t h) {
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = uint8_t(w >> (24 - 8 * i));
    png[20 + i] = uint8_t(h >> (24 - 8 * i));
  }
  FixCrc(png, 8);
  return png;
}

// A PNG of w x h black pixels, its data as small as zlib makes it: a bomb.
std::vector<uint8_t> ZeroPicture(uint32_t w, uint32_t h) {
  std::vector<uint8_t> raw(size_t(w * 3 + 1) * h, 0);
  uLongf packed_size = compressBound(uLong(raw.size()));
  std::vector<uint8_t> packed(packed_size);
  compress2(packed.data(), &packed_size, raw.data(), uLong(raw.size()), 9);
  packed.resize(packed_size);
  std::vector<uint8_t> png = WithSize(kit::png_encode(Noise(1, 1, 1)), w, h);
  // Our writer's 1 x 1 file: signature, IHDR, IDAT, IEND; the IDAT replaced.
  const size_t idat = 8 + 25;
  std::vector<uint8_t> out(png.begin(), png.begin() + idat);
  const uint32_t n = uint32_t(packed.size());
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(n >> (24 - 8 * i)));
  for (char c : std::string("IDAT")) out.push_back(uint8_t(c));
  out.insert(out.end(), packed.begin(), packed.end());
  out.resize(out.size() + 4);
  FixCrc(out, idat);
  const uint8_t iend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  out.insert(out.end(), iend, iend + 12);
  return out;
}

// A file a decoder must refuse, and a part of the reason it must give.
struct Refusal {
  const char* what;
  std::vector<uint8_t> bytes;
  const char* reason;
};
using Decoder = bool (*)(const uint8_t*, size_t, kit::RgbPicture&, std::string*);

void ExpectRefused(Decoder decode, const std::vector<Refusal>& cases) {
  for (const Refusal& c : cases) {
    kit::RgbPicture picture;
    std::string reason;
    EXPECT_FALSE(decode(c.bytes.data(), c.bytes.size(), picture, &reason)) << c.what;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
    EXPECT_TRUE(picture.rgb.empty()) << c.what;
  }
}

TEST(PngCodec, MalformedAndHostileFilesAreRefusedWithAReason) {
  const std::vector<uint8_t> good = kit::png_encode(Noise(40, 30, 9));
  std::vector<uint8_t> bad_crc = good;
  bad_crc[20] ^= 1;  // the height, its CRC left as it was
  std::vector<uint8_t> bad_data = good;
  for (size_t i = 8 + 25 + 8; i < good.size() - 12 - 4; ++i) bad_data[i] = uint8_t(i * 7);
  const std::vector<Refusal> cases = {
      {"nothing", {}, "not a PNG"},
      {"a PCX", {0x0A, 5, 1, 8, 0, 0, 0, 0, 0, 0, 0, 0}, "not a PNG"},
      {"the signature alone", std::vector<uint8_t>(good.begin(), good.begin() + 8), "PNG"},
      {"cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 20), "PNG"},
      {"cut in the data", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2),
       "PNG"},
      {"a wrong header CRC", bad_crc, "PNG"},
      {"scrambled data", bad_data, "PNG"},
      {"no width", WithSize(good, 0, 30), "PNG"},
      {"a width beyond PNG's", WithSize(good, 0x80000000u, 1), "PNG"},
      {"a million by a million", WithSize(good, 1000000, 1000000), "too large"},
      {"just above the limit", WithSize(good, 5793, 4345), "too large"},
      {"a bomb above the limit", ZeroPicture(8000, 8000), "too large"},
  };
  ExpectRefused(kit::png_decode, cases);
  // Within the limit a bomb is only a large picture: read, to its size.
  kit::RgbPicture big;
  std::string reason;
  const std::vector<uint8_t> bomb = ZeroPicture(4000, 3000);
  EXPECT_LT(bomb.size(), 100000u);
  ASSERT_TRUE(kit::png_decode(bomb.data(), bomb.size(), big, &reason)) << reason;
  EXPECT_EQ(big.rgb.size(), size_t(4000) * 3000 * 3);
}

const Kind JpegKinds[] = {
    {"baseline.jpg", {{0, 0, 0}, {255, 255, 255}, {200, 30, 40}, {20, 90, 250}}},
    {"progressive.jpg", {{0, 0, 0}, {255, 255, 255}, {200, 30, 40}, {20, 90, 250}}},
    {"subsampled.jpg", {{0, 0, 0}, {255, 255, 255}, {200, 30, 40}, {20, 90, 250}}},
    {"grey.jpg", {{0, 0, 0}, {255, 255, 255}, {85, 85, 85}, {170, 170, 170}}},
};

TEST(JpegCodec, EveryKindReadsToTheColoursItHolds) {
  for (const Kind& k : JpegKinds) {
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
std::vector<uint8_t> WithJpegSize(std::vector<uint8_t> jpeg, int w, int h) {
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
  const std::vector<Refusal> cases = {
      {"nothing", {}, "not a JPEG"},
      {"a PNG", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, "not a JPEG"},
      {"the start marker alone", std::vector<uint8_t>(good.begin(), good.begin() + 3), "JPEG"},
      {"noise after the marker", noise, "JPEG"},
      {"no width", WithJpegSize(good, 0, 16), "JPEG"},
      {"65500 x 65500", WithJpegSize(good, 65500, 65500), "too large"},
      {"just above the limit", WithJpegSize(good, 5793, 4345), "too large"},
  };
  ExpectRefused(kit::jpeg_decode, cases);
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
