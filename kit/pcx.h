// The PCX codec: version 5 run-length 8-bit files with a 256-colour palette
// written; what other programs write read (1, 2, 4 and 8 bits, planar or
// packed, 24 bits), malformed files refused.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

struct PcxImage {
  int width = 0, height = 0;
  int xmin = 0, ymin = 0;       // the corner stored in the header
  std::vector<uint8_t> pixels;  // width x height palette indices, row by row
  uint8_t palette[768] = {};    // the file's palette (RGB, 8 bits a channel)
  bool mapped = false;          // pixels were mapped to the palette passed in
};

// Decodes a PCX file in memory. Files of 8 bits in one plane keep their
// indices and palette; other kinds are mapped to the nearest colours of
// target_palette (when given; otherwise they are refused). False with a short
// reason for anything malformed; never reads outside data.
bool pcx_decode(const uint8_t* data, size_t size, PcxImage& out, std::string* reason,
                const uint8_t* target_palette = nullptr);
// Encodes width x height indices (row stride in bytes) and a palette.
std::vector<uint8_t> pcx_encode(int width, int height, const uint8_t* pixels, size_t stride,
                                const uint8_t palette[768], int xmin = 0, int ymin = 0);
// Reads a file whole and decodes it.
bool pcx_read_file(const std::string& path, PcxImage& out, std::string* reason,
                   const uint8_t* target_palette = nullptr);
// Writes bytes through a temporary file and a rename, so a failed write
// never leaves a broken file where a good one stood. True on success.
bool write_file_atomic(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace kit
