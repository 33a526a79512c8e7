#include "kit/nearest.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KIT_WIDE_ROWS 1
#include <immintrin.h>
#endif

namespace kit {

// One colour needs no cell table: a scan of the 256 entries.
int nearest_color(const uint8_t* palette, int r, int g, int b) {
  int best = 0, best_distance = 1 << 30;
  for (int i = 0; i < 256; ++i) {
    const int dr = r - palette[3 * i], dg = g - palette[3 * i + 1], db = b - palette[3 * i + 2];
    const int d = dr * dr + dg * dg + db * db;
    if (d < best_distance) best = i, best_distance = d;
  }
  return best;
}

namespace {

template <class T>
T* zeroed(size_t count) {
  void* p = std::calloc(count, sizeof(T));
  if (p == nullptr) throw std::bad_alloc();
  return static_cast<T*>(p);
}

}  // namespace

void NearestColour::Free::operator()(void* p) const { std::free(p); }

NearestColour::NearestColour(const uint8_t* palette) : records_(zeroed<uint32_t>(4 * 32768)) {
  std::memcpy(palette_, palette, sizeof palette_);
  for (int level = 0; level < kLevels; ++level)
    lists_at_[level].reset(zeroed<uint32_t>(size_t(1) << (6 + 3 * level)));
  lists_.reserve(1 << 16);
}

namespace {

// Squared distances from value v to the nearest and the farthest point of
// the span lo..hi of one channel, without a branch: a cell's list weighs
// every entry of the list around it.
inline int near_part(int v, int lo, int hi) {
  const int d = std::max(std::max(lo - v, v - hi), 0);
  return d * d;
}
inline int far_part(int v, int lo, int hi) {
  const int d = std::max(v - lo, hi - v);
  return d * d;
}

// Whether entry a is nearer than entry e (or as near, with the lower index)
// to every colour of the box lo..hi. The difference of their squared
// distances is linear in the colour, so its largest value is at a corner.
bool beats_all_over(const uint8_t* a, int ai, const uint8_t* e, int ei, const int lo[3],
                    const int hi[3]) {
  int most = 0;
  for (int c = 0; c < 3; ++c) {
    const int w = a[c] - e[c];
    most += a[c] * a[c] - e[c] * e[c] - 2 * (w > 0 ? lo[c] : hi[c]) * w;
  }
  return most < 0 || (most == 0 && ai < ei);
}

}  // namespace

bool NearestColour::for_palette(const uint8_t* palette) const {
  return std::memcmp(palette_, palette, sizeof palette_) == 0;
}

void NearestColour::build_all() {
  for (int r = 0; r < 256; r += 16)
    for (int g = 0; g < 256; g += 16)
      for (int b = 0; b < 256; b += 16) {
        const int lo[3] = {r, g, b};
        list_of(kLevels - 1, lo);  // builds this cell of 16's eight cells of 8
      }
}

// The cell of the level that holds the colour lo: the top bits of each
// channel, 2 + level of them.
uint32_t NearestColour::cell_at(int level, const int lo[3]) {
  const int bits = 2 + level;
  uint32_t cell = 0;
  for (int c = 0; c < 3; ++c) cell = (cell << bits) | uint32_t(lo[c] >> (8 - bits));
  return cell;
}

uint32_t NearestColour::list_of(int level, const int lo[3]) {
  const uint32_t cell = cell_at(level, lo);
  if (lists_at_[level][cell] == kUnbuilt) build_children(level, lo);
  return lists_at_[level][cell] - 1;
}

// The eight cells of the level that make up one cell of the level above (or
// the top level's 64 cells, eight at a time), all from that cell's list:
// each entry's nearest and farthest parts per channel are found once for
// the two halves of the span, and summed for each of the eight.
void NearestColour::build_children(int level, const int lo[3]) {
  const int size = 256 >> (2 + level);  // of a child's span
  int base[3];  // of the parent: the top level's children halve a cell of 128
  for (int c = 0; c < 3; ++c) base[c] = lo[c] & ~(2 * size - 1);
  // A copy: the children's lists go on after the parent's in lists_, which
  // may move as it grows.
  uint8_t from[256];
  int count = 256;
  if (level == 0) {
    for (int i = 0; i < 256; ++i) from[i] = uint8_t(i);
  } else {
    const uint32_t parent = list_of(level - 1, lo);
    count = lists_[parent] + 1;
    std::memcpy(from, &lists_[parent + 1], size_t(count));
  }
  int near[8][256], bound[8];
  std::fill_n(bound, 8, 1 << 30);
  for (int k = 0; k < count; ++k) {
    const uint8_t* p = palette_ + 3 * from[k];
    int n[3][2], f[3][2];
    for (int c = 0; c < 3; ++c)
      for (int h = 0; h < 2; ++h) {
        const int l = base[c] + h * size, t = l + size - 1;
        n[c][h] = near_part(p[c], l, t);
        f[c][h] = far_part(p[c], l, t);
      }
    for (int child = 0; child < 8; ++child) {
      const int hr = child >> 2, hg = (child >> 1) & 1, hb = child & 1;
      near[child][k] = n[0][hr] + n[1][hg] + n[2][hb];
      bound[child] = std::min(bound[child], f[0][hr] + f[1][hg] + f[2][hb]);
    }
  }
  for (int child = 0; child < 8; ++child) {
    const int clo[3] = {base[0] + (child >> 2) * size, base[1] + ((child >> 1) & 1) * size,
                        base[2] + (child & 1) * size};
    uint8_t kept[256];
    int left = 0;
    for (int k = 0; k < count; ++k) {
      kept[left] = from[k];
      left += near[child][k] <= bound[child];
    }
    const bool smallest = level == kLevels - 1;
    if (smallest && left > 4) left = drop_beaten(kept, left, clo, size);
    const uint32_t cell = cell_at(level, clo);
    lists_at_[level][cell] = uint32_t(lists_.size()) + 1;
    lists_.push_back(uint8_t(left - 1));
    lists_.insert(lists_.end(), kept, kept + left);
    if (smallest) keep_records(cell, kept, left);
  }
}

// A smallest cell with more than four: those beaten all over it are
// dropped, which leaves four or fewer in nearly all.
int NearestColour::drop_beaten(uint8_t* kept, int count, const int lo[3], int size) const {
  const int hi[3] = {lo[0] + size - 1, lo[1] + size - 1, lo[2] + size - 1};
  int still = 0;
  for (int k = 0; k < count; ++k) {
    bool beaten = false;
    for (int j = 0; j < count && !beaten; ++j)
      beaten = j != k && beats_all_over(palette_ + 3 * kept[j], kept[j], palette_ + 3 * kept[k],
                                        kept[k], lo, hi);
    if (!beaten) kept[still++] = kept[k];
  }
  return still;
}

void NearestColour::keep_records(uint32_t cell, const uint8_t* list, int count) {
  if (count > 4) return;  // weighed through the list
  uint32_t* four = &records_[4 * cell];
  for (int k = 0; k < 4; ++k) {
    const int i = list[std::min(k, count - 1)];
    const uint8_t* p = palette_ + 3 * i;
    four[k] = ~(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(i) << 24);
  }
}

uint8_t NearestColour::by_list(uint32_t cell, int r, int g, int b) {
  const int lo[3] = {int(cell >> 10) << 3, int((cell >> 5) & 31) << 3, int(cell & 31) << 3};
  const uint8_t* list = &lists_[list_of(kLevels - 1, lo)];
  uint32_t best = ~0u;
  for (int k = 1; k <= list[0] + 1; ++k) {
    const uint8_t* c = palette_ + 3 * list[k];
    const int dr = r - c[0], dg = g - c[1], db = b - c[2];
    best = std::min(best, uint32_t(dr * dr + dg * dg + db * db) << 8 | list[k]);
  }
  return uint8_t(best);
}

void NearestColour::map_row_portable(const uint8_t* red, const uint8_t* green, const uint8_t* blue,
                                     uint8_t* out, int width) {
  // Neighbours often share a colour; the last answer is kept for them.
  uint32_t last = 0xFFFFFFFFu;
  uint8_t index = 0;
  for (int x = 0; x < width; ++x) {
    const uint32_t colour = (uint32_t(red[x]) << 16) | (uint32_t(green[x]) << 8) | blue[x];
    if (colour != last) index = (*this)(red[x], green[x], blue[x]), last = colour;
    out[x] = index;
  }
}

void NearestColour::map_row(const uint8_t* red, const uint8_t* green, const uint8_t* blue,
                            uint8_t* out, int width) {
#if KIT_WIDE_ROWS
  static const bool wide = __builtin_cpu_supports("avx2");
  if (wide) return map_row_wide(red, green, blue, out, width);
#endif
  map_row_portable(red, green, blue, out, width);
}

#if KIT_WIDE_ROWS
namespace {

// Eight bytes of one channel, each in a lane of its own.
__attribute__((target("avx2"))) inline __m256i eight(const uint8_t* channel) {
  return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(channel)));
}

// Whether the eight bytes at channel are all value: a stretch of one colour.
inline bool all_of(const uint8_t* channel, uint8_t value) {
  uint64_t bytes;
  std::memcpy(&bytes, channel, 8);
  return bytes == 0x0101010101010101ull * value;
}

}  // namespace

// Eight pixels at a time: their cells' four records gathered (or loaded
// once, where all eight fall into one cell, as in a gradient), each weighed
// in every lane (red and blue as two 16-bit halves, green alone, each pair
// squared and summed by one multiply-add), the least kept. Lanes whose cell
// goes the longer way are done one by one after.
__attribute__((target("avx2"))) void NearestColour::map_row_wide(const uint8_t* red,
                                                                 const uint8_t* green,
                                                                 const uint8_t* blue, uint8_t* out,
                                                                 int width) {
  const __m256i halves = _mm256_set1_epi32(0x00FF00FF), byte = _mm256_set1_epi32(0xFF);
  const __m256i ones = _mm256_set1_epi32(-1), zero = _mm256_setzero_si256();
  const __m256i low_bytes = _mm256_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                             -1, -1, 0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1,
                                             -1, -1, -1, -1);
  const int* records = reinterpret_cast<const int*>(records_.get());
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    // A drawing's plain stretches: the colour before, eight times again.
    if (x > 0 && all_of(red + x, red[x - 1]) && all_of(green + x, green[x - 1]) &&
        all_of(blue + x, blue[x - 1])) {
      std::memset(out + x, out[x - 1], 8);
      continue;
    }
    const __m256i r = eight(red + x), g = eight(green + x), b = eight(blue + x);
    const __m256i at = _mm256_or_si256(
        _mm256_or_si256(_mm256_slli_epi32(_mm256_srli_epi32(r, 3), 12),
                        _mm256_slli_epi32(_mm256_srli_epi32(g, 3), 7)),
        _mm256_slli_epi32(_mm256_srli_epi32(b, 3), 2));  // four records a cell
    const int first_at = _mm256_cvtsi256_si32(at);
    const bool one_cell = _mm256_movemask_epi8(
                              _mm256_cmpeq_epi32(at, _mm256_permutevar8x32_epi32(at, zero))) == -1;
    const __m256i rb = _mm256_or_si256(r, _mm256_slli_epi32(b, 16));
    __m256i best = ones, first = zero;
    for (int k = 0; k < 4; ++k) {
      const __m256i inverted = one_cell ? _mm256_set1_epi32(records[first_at + k])
                                        : _mm256_i32gather_epi32(records + k, at, 4);
      if (k == 0) first = inverted;
      const __m256i c = _mm256_xor_si256(inverted, ones);
      const __m256i drb = _mm256_sub_epi16(rb, _mm256_and_si256(c, halves));
      const __m256i dg = _mm256_sub_epi16(g, _mm256_and_si256(_mm256_srli_epi32(c, 8), byte));
      const __m256i d = _mm256_add_epi32(_mm256_madd_epi16(drb, drb), _mm256_madd_epi16(dg, dg));
      best = _mm256_min_epu32(best,
                              _mm256_or_si256(_mm256_slli_epi32(d, 8), _mm256_srli_epi32(c, 24)));
    }
    const __m256i bytes = _mm256_shuffle_epi8(best, low_bytes);
    const uint64_t indices = uint64_t(uint32_t(_mm256_extract_epi32(bytes, 0))) |
                             uint64_t(uint32_t(_mm256_extract_epi32(bytes, 4))) << 32;
    std::memcpy(out + x, &indices, 8);
    unsigned longer = unsigned(
        _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(first, zero))));
    for (; longer != 0; longer &= longer - 1) {
      const int k = x + __builtin_ctz(longer);
      out[k] = by_list(cell_of(red[k], green[k], blue[k]), red[k], green[k], blue[k]);
    }
  }
  map_row_portable(red + x, green + x, blue + x, out + x, width - x);
}
#endif

}  // namespace kit
