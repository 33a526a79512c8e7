// The run-length coding of PCX scan lines, private to kit/pcx.cpp: the
// bounded byte reader, the line decoder and the line encoder.
#pragma once
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kit::pcx_rle {

constexpr size_t kMaxRun = 63;
// A decoded run is stored as one 64-byte write; line buffers leave this
// much room after their end for it.
constexpr size_t kSlack = 64;

// Where a ByteReader's bytes come from when they are not all in memory: a
// file read piece by piece.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to most bytes into into; the number read, 0 at the end.
  virtual size_t read(uint8_t* into, size_t most) = 0;
};

// Every byte of the file goes through this: past the end it gives 0 and
// remembers that it ran out, so the decoder needs no bounds checks of its
// own. In memory it is a view of the data; over a source it keeps a window
// of them and reads on as the decoder asks, at most limit bytes in all.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  ByteReader(ByteSource& source, size_t limit) : source_(&source), limit_(limit) {}
  uint8_t byte() {
    if (pos_ < size_ || refill(1)) return data_[pos_++];
    overrun_ = true;
    return 0;
  }
  // Makes n bytes readable at here() where the data hold them.
  bool ensure(size_t n) { return left() >= n || refill(n); }
  bool overrun() const { return overrun_; }
  size_t left() const { return size_ - pos_; }
  const uint8_t* here() const { return data_ + pos_; }
  void skip(size_t n) { pos_ += n < left() ? n : left(); }
  // How many bytes the decoder has taken so far.
  size_t consumed() const { return base_ + pos_; }

 private:
  static constexpr size_t kChunk = size_t(1) << 18;
  bool refill(size_t n) {
    if (source_ == nullptr) return false;
    const size_t keep = left();
    if (keep > 0) std::memmove(window_.data(), data_ + pos_, keep);  // data_ is in window_
    if (window_.size() < keep + n + kChunk) window_.resize(keep + n + kChunk);
    base_ += pos_;
    pos_ = 0;
    size_ = keep;
    data_ = window_.data();
    while (size_ < n + kChunk && base_ + size_ < limit_) {
      const size_t most = std::min(window_.size() - size_, limit_ - base_ - size_);
      const size_t got = source_->read(window_.data() + size_, most);
      if (got == 0) break;
      size_ += got;
    }
    return size_ >= n;
  }

  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  size_t pos_ = 0;
  bool overrun_ = false;
  ByteSource* source_ = nullptr;
  size_t limit_ = 0;
  size_t base_ = 0;  // bytes dropped from the window's front so far
  std::vector<uint8_t> window_;
};

inline void fill64(uint8_t* out, uint8_t value) {
  const uint64_t pattern = 0x0101010101010101ull * value;
  for (size_t k = 0; k < kSlack; k += 8) std::memcpy(out + k, &pattern, 8);
}

// Decodes scan lines one after the other. A run may go on past the end of a
// line into the next, as some writers make them; the rest is kept for the
// next line.
class LineDecoder {
 public:
  LineDecoder(ByteReader& in, bool run_length) : in_(in), run_length_(run_length) {}

  // Fills n bytes of out, which has kSlack writable bytes after them.
  // False when the data end first.
  bool line(uint8_t* out, size_t n) {
    if (!run_length_) return raw_line(out, n);
    size_t i = carry(out, n);
    in_.ensure(2 * (n - i) + kSlack);  // a whole line in the window, where the data hold it
    while (i < n) {
      if (in_.left() < kLookAhead && !in_.ensure(kLookAhead)) {
        if (!slow_step(out, n, i)) return false;
        continue;
      }
      i = fast_steps(out, n, i);
    }
    return true;
  }

 private:
  // 16 bytes looked at for plain ones, and a run's value after the 16th.
  static constexpr size_t kLookAhead = 17;

  // Decodes while kLookAhead bytes are at hand, the place kept in a local
  // (the stores to out could alias the reader's fields). Plain bytes go out
  // up to 16 at a time as one copy (out has the slack).
  size_t fast_steps(uint8_t* out, size_t n, size_t i) {
    const uint8_t* const start = in_.here();
    const uint8_t* const last = start + in_.left() - kLookAhead;
    const uint8_t* p = start;
    // The last bytes were plain ones and runs of one (read by the SSE2 path).
    [[maybe_unused]] bool noisy = false;
    while (i < n && p <= last) {
#if defined(__SSE2__)
      if (noisy && last - p >= 48 && n - i >= 64) {
        const size_t made = noise_block(p, out + i);
        noisy = made != 0;
        if (noisy) {
          i += made;
          p += 64;
          continue;
        }
      }
#endif
      // Runs one after the other, as in a drawing.
      if (p[0] >= 0xC0) {
        p = take_run(out, n, i, p);
        continue;
      }
      size_t plain = 0;
#if defined(__SSE2__)
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      // A byte of 0xC0 or more has both top bits set: bit 7 from v, bit 6 from v + v.
      const unsigned runs = unsigned(_mm_movemask_epi8(v) & _mm_movemask_epi8(_mm_add_epi8(v, v)));
      plain = runs ? size_t(std::countr_zero(runs)) : 16;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), v);
#else
      while (plain < 16 && p[plain] < 0xC0) out[i + plain] = p[plain], ++plain;
#endif
      if (plain > n - i) plain = n - i;
      i += plain;
      p += plain;
      // The run after the plain bytes, as in a photo or noise.
      if (plain < 16 && i < n) {
        noisy = p[0] == 0xC1;
        p = take_run(out, n, i, p);
      }
    }
    in_.skip(size_t(p - start));
    return i;
  }
#if defined(__SSE2__)
  // 64 bytes at p, starting with a whole item, made of plain bytes and runs
  // of one only (as noise is written): the runs' count bytes dropped, the
  // rest copied to out, without a branch per item. The number of bytes
  // made, or 0 (nothing written) when the block holds anything else.
  static size_t noise_block(const uint8_t* p, uint8_t* out) {
    uint64_t high = 0, ones = 0;
    const __m128i c1 = _mm_set1_epi8(char(0xC1));
    for (int k = 0; k < 4; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
      const unsigned h = unsigned(_mm_movemask_epi8(v) & _mm_movemask_epi8(_mm_add_epi8(v, v)));
      high |= uint64_t(h) << (16 * k);
      ones |= uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, c1)))) << (16 * k);
    }
    const uint64_t counts = high & ~run_values(high);
    if ((counts & ~ones) != 0 || (counts >> 63) != 0) return 0;
    size_t made = 0;
    for (size_t k = 0; k < 64; ++k) {
      out[made] = p[k];
      made += 1 - ((counts >> k) & 1);
    }
    return made;
  }
  // Which of 64 bytes are the value of a run: those after a count byte that
  // is not itself a value (the first byte starts an item). The carries of
  // one addition pair the count and value bytes of each stretch of bytes of
  // 0xC0 and above, as an escape scanner pairs backslashes.
  static uint64_t run_values(uint64_t high) {
    const uint64_t even = 0x5555555555555555ull;
    const uint64_t follows = high << 1;
    const uint64_t odd_starts = high & ~even & ~follows;
    const uint64_t even_starts = odd_starts + high;
    return (even ^ (even_starts << 1)) & follows;
  }
#endif

  // The run whose count byte is at p; returns the place after it. A run of
  // one is how a byte of 0xC0 or more is written (most runs of a photo or of
  // noise), and it needs none of a run's stores.
  const uint8_t* take_run(uint8_t* out, size_t n, size_t& i, const uint8_t* p) {
    if (p[0] == 0xC1)
      out[i++] = p[1];
    else
      store_run(out, n, i, p[0] & 0x3F, p[1]);
    return p + 2;
  }
  bool raw_line(uint8_t* out, size_t n) {
    if (!in_.ensure(n)) return false;
    std::memcpy(out, in_.here(), n);
    in_.skip(n);
    return true;
  }
  // The part of a run left over from the line before.
  size_t carry(uint8_t* out, size_t n) {
    size_t i = 0;
    while (pending_ > 0 && i < n) {
      const size_t take = pending_ < n - i ? pending_ : n - i;
      std::memset(out + i, pending_value_, take);
      i += take;
      pending_ -= take;
    }
    return i;
  }
  void store_run(uint8_t* out, size_t n, size_t& i, size_t count, uint8_t value) {
    fill64(out + i, value);
    if (count > n - i) {
      pending_ = count - (n - i);
      pending_value_ = value;
      i = n;
    } else {
      i += count;
    }
  }
  // Near the end of the data, byte by byte through the bounded reader.
  bool slow_step(uint8_t* out, size_t n, size_t& i) {
    uint8_t b = in_.byte();
    size_t count = 1;
    if (b >= 0xC0) {
      count = b & 0x3F;
      b = in_.byte();
    }
    if (in_.overrun()) return false;
    store_run(out, n, i, count, b);
    return true;
  }

  ByteReader& in_;
  bool run_length_;
  size_t pending_ = 0;
  uint8_t pending_value_ = 0;
};

// Bit j set where line[base + j + 1] differs from line[base + j], for the
// 64 positions from base on that have a next byte within the line: where
// the runs end. Found for all of them at once, so the encoder walks from run
// end to run end instead of comparing byte after byte.
inline uint64_t run_ends(const uint8_t* line, size_t base, size_t n) {
  uint64_t ends = 0;
#if defined(__SSE2__)
  if (base + 65 <= n) {
    for (int k = 0; k < 4; ++k) {
      const uint8_t* p = line + base + 16 * k;
      const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
      const unsigned same = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(here, next)));
      ends |= uint64_t(~same & 0xFFFFu) << (16 * k);
    }
    return ends;
  }
#endif
  const size_t last = base + 64 < n ? base + 64 : n - 1;
  for (size_t i = base; i < last; ++i) ends |= uint64_t(line[i] != line[i + 1]) << (i - base);
  return ends;
}

// Writes count bytes of value as runs of at most 63; a single byte of 0xC0
// or more is written as a run of one, or it would read as a count.
inline uint8_t* put_run(uint8_t* out, uint8_t value, size_t count) {
  for (; count > kMaxRun; count -= kMaxRun) {
    out[0] = uint8_t(0xC0 | kMaxRun);
    out[1] = value;
    out += 2;
  }
  // Both bytes written, the count kept or not: no branch to mispredict.
  const bool counted = count > 1 || value >= 0xC0;
  out[0] = counted ? uint8_t(0xC0 | count) : value;
  out[1] = value;
  return out + 1 + counted;
}

// Encodes one scan line of n bytes (n >= 1) to out, which has room for
// 2 n bytes; returns the end. Runs never cross the line's end.
inline uint8_t* encode_line(const uint8_t* line, size_t n, uint8_t* out) {
  size_t start = 0;
  for (size_t base = 0; base + 1 < n; base += 64) {
    uint64_t ends = run_ends(line, base, n);
    if (ends == ~uint64_t(0) && start == base) {
      // 64 runs of one, as in noise: each byte as it stands, or as a run
      // of one when it would read as a count.
      for (size_t k = 0; k < 64; ++k) {
        const uint8_t v = line[base + k];
        const bool counted = v >= 0xC0;
        out[0] = counted ? uint8_t(0xC1) : v;
        out[1] = v;
        out += 1 + counted;
      }
      start = base + 64;
      continue;
    }
    for (; ends != 0; ends &= ends - 1) {
      const size_t next = base + size_t(std::countr_zero(ends)) + 1;
      out = put_run(out, line[start], next - start);
      start = next;
    }
  }
  return put_run(out, line[start], n - start);
}

}  // namespace kit::pcx_rle
