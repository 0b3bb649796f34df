// The AVX2 variant of the block scan, for x86-64 processors that report AVX2, BMI1, POPCNT: 32
// bytes a block, a byte's class looked up by its low four bits. The shuffle looks up 16 table
// entries by the low four bits of each byte and gives 0 for a byte from 0x80.
#include "support/scan/scan_table.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "support/internal/target_region.h"

CHECKSUPPORT_TARGET_AVX2
namespace scan::avx2 {

constexpr ScanVariant kVariant = ScanVariant::kAvx2;

struct Block {
  using Vec = __m256i;
  static constexpr int kWidth = 32;
  static constexpr int kBits = 1;
  static constexpr std::uint64_t kAll = 0xFFFFFFFF;
  static Vec Load(const unsigned char* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  }
  static Vec Splat(unsigned char c) { return _mm256_set1_epi8(static_cast<char>(c)); }
  static Vec Zero() { return _mm256_setzero_si256(); }
  static Vec Equal(Vec a, Vec b) { return _mm256_cmpeq_epi8(a, b); }
  static Vec Or(Vec a, Vec b) { return _mm256_or_si256(a, b); }
  static Vec And(Vec a, Vec b) { return _mm256_and_si256(a, b); }
  static Vec AndNot(Vec a, Vec b) { return _mm256_andnot_si256(a, b); }
  static Vec Sub(Vec a, Vec b) { return _mm256_sub_epi8(a, b); }
  static Vec AtMost(Vec a, Vec b) { return _mm256_cmpeq_epi8(_mm256_min_epu8(a, b), a); }
  static std::uint64_t Bits(Vec m) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(m)); }
  static std::uint64_t Sum(Vec v) {
    const __m256i sums = _mm256_sad_epu8(v, Zero());
    const __m128i half =
        _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(half)) +
           static_cast<std::uint64_t>(_mm_extract_epi64(half, 1));
  }
  // 16 table entries in each half.
  static Vec Table(const unsigned char* entries) {
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(entries)));
  }
};

// No two members share their low four bits, all below 0x80: a byte is a member when the entry at
// its low bits is the byte itself.
struct OnePerNibble {
  static constexpr bool kOthers = false;
  explicit OnePerNibble(const ScanSet& set) : table(Block::Table(set.byNibble_)) {}
  __m256i Classify(__m256i v) const { return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, v), v); }
  __m256i table;
};

// The same for the bytes outside the set (a set of most bytes): outside the set when the
// others' entry at its low bits is the byte itself.
struct OthersOnePerNibble {
  static constexpr bool kOthers = true;
  explicit OthersOnePerNibble(const ScanSet& set) : table(Block::Table(set.othersByNibble_)) {}
  __m256i Classify(__m256i v) const { return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, v), v); }
  __m256i table;
};

// Any set: the entry at the low bits holds one bit for each high half of a byte (rows 0-7 in one
// table, 8-15 in the other), and a byte is a member when its row's bit is set.
struct TwoRows {
  static constexpr bool kOthers = false;
  explicit TwoRows(const ScanSet& set)
      : low(Block::Table(set.lowRows_)),
        high(Block::Table(set.highRows_)),
        bits(_mm256_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4,
                              8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128)) {}
  __m256i Classify(__m256i v) const {
    const __m256i top = _mm256_set1_epi8(-128);
    const __m256i rows = _mm256_or_si256(_mm256_shuffle_epi8(low, v),
                                         _mm256_shuffle_epi8(high, _mm256_xor_si256(v, top)));
    const __m256i row = _mm256_and_si256(_mm256_srli_epi16(v, 4), _mm256_set1_epi8(15));
    const __m256i bit = _mm256_shuffle_epi8(bits, row);
    return _mm256_cmpeq_epi8(_mm256_and_si256(rows, bit), bit);
  }
  __m256i low, high, bits;
};

struct Choice {
  template <typename Search, typename... Args>
  static auto Run(const ScanSet& set, Args... args) {
    if (set.onePerNibble_) return Search::template Run<Block, OnePerNibble>(set, args...);
    if (set.othersOnePerNibble_) {
      return Search::template Run<Block, OthersOnePerNibble>(set, args...);
    }
    return Search::template Run<Block, TwoRows>(set, args...);
  }
};

#include "support/scan/scan_kernels.inc"

}  // namespace scan::avx2
CHECKSUPPORT_TARGET_END

const ScanTable kAvx2Scan = scan::avx2::kTable;

#endif  // __x86_64__
