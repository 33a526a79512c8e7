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
#if defined(__SSE2__)
    block_from_ = p;
#endif
    while (i < n && p <= last) {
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
        [[maybe_unused]] const bool short_run = p[0] <= 0xC0 + kBlockRun;
        p = take_run(out, n, i, p);
#if defined(__SSE2__)
        // Plain bytes and a short run: a photo or noise, the bytes ahead
        // likely whole blocks.
        if (short_run && p >= block_from_) p = take_blocks(out, n, i, p, last);
#endif
      }
    }
    in_.skip(size_t(p - start));
    return i;
  }
  // The longest run of a block of the SSE2 path: its value goes out as one
  // 16-byte store.
  static constexpr size_t kBlockRun = 16;
#if defined(__SSE2__)
  // Blocks from p (where an item starts) on, while their 64 bytes are in
  // the window and what they make fits in the line; the place after them.
  // Where one does not fit, block_from_ is set past what kept it out.
  const uint8_t* take_blocks(uint8_t* out, size_t n, size_t& i, const uint8_t* p,
                             const uint8_t* last) {
    // The window ends kLookAhead bytes after last; p may be past last after
    // a run, so the difference is a signed one.
    while (last - p >= std::ptrdiff_t(Block::kSize - kLookAhead)) {
      const Block block(p);
      if (!block.fits(n - i)) {
        block_from_ = block.retry_from(p, last);
        break;
      }
      i += block.write(out + i);
      p += block.taken();
    }
    return p;
  }
  // 64 bytes of input starting with a whole item, made of plain bytes and
  // runs of at most 16 (runs of none too), as a photo is mostly written:
  // decoded without a branch per item. Each byte's output length is found
  // for all at once (a count byte 0, its value the count, a plain byte 1);
  // then each byte is stored 16 (or 8) times over at the place it goes and
  // the place moved on by its length. A run's value overwrites its count,
  // the next item what a byte stored past its length.
  class Block {
   public:
    static constexpr size_t kSize = 64;

    explicit Block(const uint8_t* p) {
      uint64_t high = 0;
      for (int k = 0; k < 4; ++k) {
        bytes_[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const __m128i v = bytes_[k];
        // A byte of 0xC0 or more has both top bits set: bit 7 from v, bit 6 from v + v.
        high |= uint64_t(unsigned(_mm_movemask_epi8(v) & _mm_movemask_epi8(_mm_add_epi8(v, v))))
                << (16 * k);
      }
      const uint64_t values = run_values(high);
      // A count as the last byte: its run is left for after the block.
      taken_ = kSize - size_t((high & ~values) >> 63);
      __m128i sums = _mm_setzero_si128(), over8 = sums;
      const __m128i one = _mm_set1_epi8(1), count_bits = _mm_set1_epi8(0x3F);
      const __m128i c0 = _mm_set1_epi8(char(0xC0));
      for (int k = 0; k < 4; ++k) {
        const __m128i v = bytes_[k];
        // The byte before each, a value's count (the first byte is no value).
        const __m128i before = k == 0 ? _mm_slli_si128(v, 1)
                                      : _mm_loadu_si128(
                                            reinterpret_cast<const __m128i*>(p + 16 * k - 1));
        const __m128i value = byte_mask(unsigned(values >> (16 * k)));
        const __m128i high_byte = _mm_cmpeq_epi8(_mm_max_epu8(v, c0), v);
        const __m128i length = _mm_or_si128(_mm_and_si128(value, _mm_and_si128(before, count_bits)),
                                            _mm_andnot_si128(_mm_or_si128(value, high_byte), one));
        lengths_[k] = length;
        sums = _mm_add_epi64(sums, _mm_sad_epu8(length, _mm_setzero_si128()));
        over8 = _mm_or_si128(over8, _mm_cmpgt_epi8(length, _mm_set1_epi8(8)));
        const unsigned longer = unsigned(
            _mm_movemask_epi8(_mm_cmpgt_epi8(length, _mm_set1_epi8(char(kBlockRun)))));
        longer_ |= uint64_t(longer) << (16 * k);
      }
      made_ = size_t(_mm_cvtsi128_si32(sums)) + size_t(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
      short_ = _mm_movemask_epi8(over8) == 0;
    }
    // Whether the block can go to a place with room bytes before the line's end.
    bool fits(size_t room) const { return longer_ == 0 && made_ <= room; }
    // Where the next block may start, after this one at p did not fit: past
    // its first longer run, or nowhere before the line's end (last + 1).
    const uint8_t* retry_from(const uint8_t* p, const uint8_t* last) const {
      return longer_ != 0 ? p + std::countr_zero(longer_) + 1 : last + 1;
    }
    // The input bytes the block stands for: 64, or 63 when the last is a count.
    size_t taken() const { return taken_; }
    // Decodes the block to out, which has the block's output and 16 bytes
    // more; returns the bytes made.
    size_t write(uint8_t* out) const {
      if (short_)
        put<8>(out);
      else
        put<16>(out);
      return made_;
    }

   private:
    template <size_t kSplat>
    void put(uint8_t* out) const {
      size_t at = 0;
      for (int k = 0; k < 4; ++k) {
        const __m128i pairs_low = _mm_unpacklo_epi8(bytes_[k], bytes_[k]);
        const __m128i pairs_high = _mm_unpackhi_epi8(bytes_[k], bytes_[k]);
        const uint64_t low = low_half(lengths_[k]);
        const uint64_t high = low_half(_mm_unpackhi_epi64(lengths_[k], lengths_[k]));
        put4<kSplat>(out, at, _mm_unpacklo_epi16(pairs_low, pairs_low), low);
        put4<kSplat>(out, at, _mm_unpackhi_epi16(pairs_low, pairs_low), low >> 32);
        put4<kSplat>(out, at, _mm_unpacklo_epi16(pairs_high, pairs_high), high);
        put4<kSplat>(out, at, _mm_unpackhi_epi16(pairs_high, pairs_high), high >> 32);
      }
    }
    // Four bytes, each four times over in quads, with their lengths in the
    // low four bytes of lengths (in a register: read back from memory they
    // would wait on the vector's store).
    template <size_t kSplat>
    static void put4(uint8_t* out, size_t& at, __m128i quads, uint64_t lengths) {
      splat<kSplat>(out + at, _mm_shuffle_epi32(quads, 0x00));
      at += lengths & 0xFF;
      splat<kSplat>(out + at, _mm_shuffle_epi32(quads, 0x55));
      at += (lengths >> 8) & 0xFF;
      splat<kSplat>(out + at, _mm_shuffle_epi32(quads, 0xAA));
      at += (lengths >> 16) & 0xFF;
      splat<kSplat>(out + at, _mm_shuffle_epi32(quads, 0xFF));
      at += (lengths >> 24) & 0xFF;
    }
    template <size_t kSplat>
    static void splat(uint8_t* at, __m128i same) {
      if constexpr (kSplat == 8)
        _mm_storel_epi64(reinterpret_cast<__m128i*>(at), same);
      else
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), same);
    }
    // The low 8 bytes of v, as one number.
    static uint64_t low_half(__m128i v) {
#if defined(__x86_64__)
      return uint64_t(_mm_cvtsi128_si64(v));
#else
      return uint32_t(_mm_cvtsi128_si32(v)) |
             uint64_t(uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(v, 4)))) << 32;
#endif
    }
    // 0xFF in byte j where bit j of the low 16 bits is set.
    static __m128i byte_mask(unsigned bits) {
      __m128i b = _mm_cvtsi32_si128(int(bits & 0xFFFF));
      b = _mm_unpacklo_epi8(b, b);   // each of the two bytes twice
      b = _mm_unpacklo_epi16(b, b);  // four times
      b = _mm_unpacklo_epi32(b, b);  // eight times: the low in bytes 0..7, the high in 8..15
      const __m128i bit = _mm_set1_epi64x(0x8040201008040201ll);
      return _mm_cmpeq_epi8(_mm_and_si128(b, bit), bit);
    }

    __m128i bytes_[4];
    __m128i lengths_[4];
    size_t made_ = 0;
    size_t taken_ = 0;
    uint64_t longer_ = 0;  // the values of runs longer than kBlockRun
    bool short_ = false;   // no run longer than 8
  };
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
#if defined(__SSE2__)
  // In the window: no block is tried before here, where one was found not
  // to be. A field, not a local of fast_steps, to leave its registers to
  // the plain path.
  const uint8_t* block_from_ = nullptr;
#endif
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
