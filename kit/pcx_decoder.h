// Inside the PCX codec: the decoder over a byte reader, shared by the
// decoding of bytes in memory (kit/pcx.cpp) and of files (kit/pcxread.cpp).
#pragma once
#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "kit/pcx.h"
#include "kit/pcx_rle.h"

namespace kit {

constexpr size_t PcxHeaderSize = 128;
constexpr size_t PcxPaletteTail = 769;  // 0x0C and the 768 palette bytes at the end

// Checks the 128-byte header against itself and the size of what follows
// it; false with a short reason.
bool pcx_check_header(const uint8_t* header, uint64_t data_size, std::string* reason);
// The most data bytes a well-made file of this header holds.
uint64_t pcx_data_bound(const uint8_t* header);
// Decodes the picture whose header is given and whose data the reader gives;
// tail is the last PcxPaletteTail bytes of the file (nullptr when it is
// shorter), file_size its size.
bool pcx_decode_stream(const uint8_t* header, pcx_rle::ByteReader& in, const uint8_t* tail,
                       uint64_t file_size, PcxImage& out, std::string* reason,
                       const PcxOptions& options);

// Opens a file for reading without waiting (a FIFO would block) and keeps
// it only when it is a regular file: its descriptor, or -1 with a reason.
int open_regular(const std::string& path, struct stat& st, std::string* reason);

}  // namespace kit
