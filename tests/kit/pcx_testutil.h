// Helpers shared by the PCX tests: test pictures, hand-made files and the
// nearest-colour rule as the tests state it.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace pcxtest {

// A palette of 256 distinct colours, different for each seed.
inline std::vector<uint8_t> test_palette(unsigned seed) {
  std::vector<uint8_t> palette(768);
  for (int i = 0; i < 256; ++i) {
    palette[3 * i] = uint8_t(i);
    palette[3 * i + 1] = uint8_t(i * 7 + seed);
    palette[3 * i + 2] = uint8_t(255 - i + seed * 3);
  }
  return palette;
}

// The 16 EGA colours, a 6 x 6 x 6 cube and a grey ramp: a target palette in
// which the colours of 16-colour files are found exactly.
inline std::vector<uint8_t> target_palette() {
  static const uint8_t ega[16][3] = {
      {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},  {170, 0, 0},   {170, 0, 170},
      {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},  {85, 255, 85}, {85, 255, 255},
      {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255}};
  std::vector<uint8_t> palette;
  for (auto& c : ega) palette.insert(palette.end(), c, c + 3);
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        palette.insert(palette.end(), {uint8_t(r * 51), uint8_t(g * 51), uint8_t(b * 51)});
  for (int i = 0; palette.size() < 768; ++i) palette.insert(palette.end(), 3, uint8_t(8 + i * 10));
  return palette;
}

// The rule the decoder must follow, written plainly: squared distance,
// lowest index on ties.
inline uint8_t nearest(const uint8_t* palette, const uint8_t* rgb) {
  int best = 0, best_distance = 1 << 30;
  for (int i = 0; i < 256; ++i) {
    int d = 0;
    for (int c = 0; c < 3; ++c) d += (rgb[c] - palette[3 * i + c]) * (rgb[c] - palette[3 * i + c]);
    if (d < best_distance) best = i, best_distance = d;
  }
  return uint8_t(best);
}

// Pixels with every byte value, runs from 1 to 140 long (so longer than one
// run can hold), values of 0xC0 and above among them, and runs that go on
// from one row into the next.
inline std::vector<uint8_t> test_pixels(int width, int height, size_t stride) {
  std::vector<uint8_t> pixels(stride * height, 0x5A);
  size_t k = 0, left = 0;
  uint8_t value = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (left == 0) {
        value = uint8_t(k * 53 + 0xC0);
        left = 1 + (k * 7) % 140;
        ++k;
      }
      pixels[y * stride + x] = value;
      --left;
    }
  return pixels;
}

// A PCX header with the fields the tests vary; the rest zero.
struct HeaderFields {
  int version = 5, encoding = 1, bits = 8, planes = 1;
  int xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  int bytes_per_line = 0;
  std::vector<uint8_t> ega_palette;  // up to 48 bytes
};

inline void put16(std::vector<uint8_t>& b, size_t at, int v) {
  b[at] = uint8_t(v & 0xFF);
  b[at + 1] = uint8_t((v >> 8) & 0xFF);
}

// A file made of a header, the given image data and, when given, a 256-colour
// palette after the 0x0C marker.
inline std::vector<uint8_t> make_pcx(const HeaderFields& h, const std::vector<uint8_t>& body,
                                     const std::vector<uint8_t>& vga_palette = {}) {
  std::vector<uint8_t> b(128, 0);
  b[0] = 0x0A;
  b[1] = uint8_t(h.version);
  b[2] = uint8_t(h.encoding);
  b[3] = uint8_t(h.bits);
  put16(b, 4, h.xmin);
  put16(b, 6, h.ymin);
  put16(b, 8, h.xmax);
  put16(b, 10, h.ymax);
  std::copy(h.ega_palette.begin(), h.ega_palette.end(), b.begin() + 16);
  b[65] = uint8_t(h.planes);
  put16(b, 66, h.bytes_per_line);
  b.insert(b.end(), body.begin(), body.end());
  if (!vga_palette.empty()) {
    b.push_back(0x0C);
    b.insert(b.end(), vga_palette.begin(), vga_palette.end());
  }
  return b;
}

}  // namespace pcxtest
