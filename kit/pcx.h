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
  int width = 0, height = 0;            // of the pixels kept: the part asked for
  int file_width = 0, file_height = 0;  // of the whole picture in the file
  int xmin = 0, ymin = 0;               // the corner stored in the header
  std::vector<uint8_t> pixels;          // width x height palette indices, row by row
  uint8_t palette[768] = {};            // the palette the indices refer to (RGB, 8 bits a channel)
  bool mapped = false;                  // colours were mapped to the target palette
};

// How a picture is decoded: into which palette, and which part of it.
struct PcxOptions {
  // The palette to show the picture in. Without one, only files of 8 bits
  // in one plane are read, with their own indices and palette.
  const uint8_t* target = nullptr;
  // Files of 8 bits whose palette is not the target's are mapped to it too
  // (a file in the target's own palette always keeps its indices).
  bool map_indexed = true;
  // The part kept, in the picture's own coordinates, cut to the picture;
  // the rest is checked but neither kept nor mapped.
  int left = 0, top = 0, width = 1 << 16, height = 1 << 16;
};

// Decodes a PCX file in memory. False with a short reason for anything
// malformed; never reads outside data.
bool pcx_decode(const uint8_t* data, size_t size, PcxImage& out, std::string* reason,
                const PcxOptions& options);
// The same with the target palette alone (nullptr: 8-bit files only).
bool pcx_decode(const uint8_t* data, size_t size, PcxImage& out, std::string* reason,
                const uint8_t* target_palette = nullptr);
// Encodes width x height indices (row stride in bytes) and a palette.
std::vector<uint8_t> pcx_encode(int width, int height, const uint8_t* pixels, size_t stride,
                                const uint8_t palette[768], int xmin = 0, int ymin = 0);
// The parts of pcx_encode's file, for an encoder that keeps lines from one
// file to the next (kit/pcx_lines.h): whether the size and corner fit the
// format; the 128-byte header; one line of width indices, padded to even,
// coded into out (room for 2 (width + 1) bytes), its end returned; the
// 769-byte palette tail.
bool pcx_encodable(int width, int height, int xmin, int ymin);
void pcx_encode_header(uint8_t* out, int width, int height, const uint8_t palette[768], int xmin,
                       int ymin);
uint8_t* pcx_encode_row(const uint8_t* row, int width, uint8_t* out);
void pcx_encode_tail(uint8_t* out, const uint8_t palette[768]);
// Reads and decodes a file. It is opened without waiting and read only when
// it is a regular file; its header is checked before anything else is read,
// and then only as much is read as the header implies.
bool pcx_read_file(const std::string& path, PcxImage& out, std::string* reason,
                   const PcxOptions& options);
bool pcx_read_file(const std::string& path, PcxImage& out, std::string* reason,
                   const uint8_t* target_palette = nullptr);
// Only the header of a PCX file, checked as pcx_read_file checks it: the
// picture's upper-left corner.
bool pcx_read_corner(const std::string& path, int& xmin, int& ymin, std::string* reason);
// The same with the picture's far corner: the box it covers, bounds included.
bool pcx_read_box(const std::string& path, int& xmin, int& ymin, int& xmax, int& ymax,
                  std::string* reason);
// Writes bytes through a temporary file and a rename, so a failed write
// never leaves a broken file where a good one stood. True on success.
bool write_file_atomic(const std::string& path, const std::vector<uint8_t>& bytes);
// Removes the temporary files of those writes in dir whose writer is gone
// (a run killed in the middle of a save): only regular files named as
// these writes name them, "<name>.tmp<pid>-<count>".
void remove_stale_temporaries(const std::string& dir);
// The same for a picture the user saves: the data reach the disk before the
// rename and the rename before it returns, the file keeps the mode and,
// where the program may (as root), the owner of the one it replaces, and a
// symbolic link is followed (the file is written beside its target). A name
// that is there but no regular file is refused, and so is a read-only file.
// The new file takes the name alone: other hard links keep the old one.
// A regular file the user may not write, or whose mode lets no one write
// it (even root, who may write anything, is kept from a file made read-only).
bool read_only_file(const std::string& path);
bool write_file_durable(const std::string& path, const std::vector<uint8_t>& bytes,
                        std::string* reason);

}  // namespace kit
