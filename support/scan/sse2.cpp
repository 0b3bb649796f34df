// The SSE2 variant of the block scan, for every x86-64 processor: 16 bytes a block, a set tested
// as at most ScanSet::kMaxRanges runs of consecutive bytes (a set of more runs takes the scalar
// loops).
#include "support/scan/scan_table.h"

#if defined(__x86_64__)

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

namespace scan::sse2 {

constexpr ScanVariant kVariant = ScanVariant::kSse2;

struct Block {
  using Vec = __m128i;
  static constexpr int kWidth = 16;
  static constexpr int kBits = 1;
  static constexpr std::uint64_t kAll = 0xFFFF;
  static Vec Load(const unsigned char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  }
  static Vec Splat(unsigned char c) { return _mm_set1_epi8(static_cast<char>(c)); }
  static Vec Zero() { return _mm_setzero_si128(); }
  static Vec Equal(Vec a, Vec b) { return _mm_cmpeq_epi8(a, b); }
  static Vec Or(Vec a, Vec b) { return _mm_or_si128(a, b); }
  static Vec And(Vec a, Vec b) { return _mm_and_si128(a, b); }
  static Vec AndNot(Vec a, Vec b) { return _mm_andnot_si128(a, b); }
  static Vec Sub(Vec a, Vec b) { return _mm_sub_epi8(a, b); }
  static Vec AtMost(Vec a, Vec b) { return _mm_cmpeq_epi8(_mm_min_epu8(a, b), a); }
  static std::uint64_t Bits(Vec m) { return static_cast<unsigned>(_mm_movemask_epi8(m)); }
  static std::uint64_t Sum(Vec v) {
    const __m128i sums = _mm_sad_epu8(v, Zero());
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(sums)) +
           static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
  }
};

// A byte is outside a run when the byte plus the run's bias, taken as signed, exceeds the run's
// limit; outside the set when it is outside each of the set's N runs.
template <int N>
struct Ranges {
  static constexpr bool kOthers = true;
  explicit Ranges(const ScanSet& set) {
    for (int i = 0; i < N; ++i) {
      bias[i] = Block::Splat(set.rangeBias_[i]);
      limit[i] = Block::Splat(set.rangeLimit_[i]);
    }
  }
  __m128i Classify(__m128i v) const {
    __m128i outside = _mm_set1_epi8(-1);
    for (int i = 0; i < N; ++i) {
      outside = _mm_and_si128(outside, _mm_cmpgt_epi8(_mm_add_epi8(v, bias[i]), limit[i]));
    }
    return outside;
  }
  __m128i bias[N > 0 ? N : 1];
  __m128i limit[N > 0 ? N : 1];
};

struct Choice {
  template <typename Search, typename... Args>
  static auto Run(const ScanSet& set, Args... args) {
    static_assert(ScanSet::kMaxRanges == 8);
    switch (set.rangeCount_) {
      case 0: return Search::template Run<Block, Ranges<0>>(set, args...);
      case 1: return Search::template Run<Block, Ranges<1>>(set, args...);
      case 2: return Search::template Run<Block, Ranges<2>>(set, args...);
      case 3: return Search::template Run<Block, Ranges<3>>(set, args...);
      case 4: return Search::template Run<Block, Ranges<4>>(set, args...);
      case 5: return Search::template Run<Block, Ranges<5>>(set, args...);
      case 6: return Search::template Run<Block, Ranges<6>>(set, args...);
      case 7: return Search::template Run<Block, Ranges<7>>(set, args...);
      case 8: return Search::template Run<Block, Ranges<8>>(set, args...);
      default:  // too many runs
        return Search::template Run<NoBlocks, NoClasses>(set, args...);
    }
  }
};

#include "support/scan/scan_kernels.inc"

}  // namespace scan::sse2

const ScanTable kSse2Scan = scan::sse2::kTable;

#endif  // __x86_64__
