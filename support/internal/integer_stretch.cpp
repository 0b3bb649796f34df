#include "support/internal/integer_stretch.h"

#include <bit>

#include "support/char_set.h"
#include "support/scan/blank_scan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "support/internal/target_region.h"

namespace strict {

namespace {

constexpr ScanSet kStretchDigits{CharSet{"0123456789"}};
constexpr ScanSet kStretchSpaces{CharSet{" "}};
constexpr ScanSet kStretchZeros{CharSet{"0"}};

// A block's bytes by class, bit i for byte i.
struct Classes {
  std::uint64_t Digits = 0;
  std::uint64_t Separators = 0;  // spaces and LFs
  std::uint64_t Zeros = 0;
};

#if defined(__SSE2__)
inline Classes ClassifySse2(const unsigned char* p) {
  const __m128i zero = _mm_set1_epi8('0');
  const __m128i nine = _mm_set1_epi8(9);
  const __m128i space = _mm_set1_epi8(' ');
  const __m128i lineFeed = _mm_set1_epi8('\n');
  Classes c;
  for (int k = 0; k < 4; ++k) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    const __m128i d = _mm_sub_epi8(x, zero);
    const auto digits =
        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(d, nine), d)));
    const auto separators = static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, space), _mm_cmpeq_epi8(x, lineFeed))));
    const auto zeros = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, zero)));
    c.Digits |= std::uint64_t{digits} << (16 * k);
    c.Separators |= std::uint64_t{separators} << (16 * k);
    c.Zeros |= std::uint64_t{zeros} << (16 * k);
  }
  return c;
}
#endif

// Where the stretch stands between blocks: the last byte's classes.
struct Carry {
  std::uint64_t Separator = 1;  // the byte before the first is taken as a separator
  std::uint64_t Digit = 0;
  std::uint64_t ZeroStart = 0;  // a '0' that starts a token
  int Digits = 0;               // the digits that end the block, at most 8
};

// Writes the block's separators before its first fault; returns their count, and whether the
// block had no fault (the stretch may go on) in `clean`.
[[gnu::always_inline]] inline std::size_t TakeBlock(const Classes& c, Carry& carry,
                                                    std::uint32_t base, std::uint32_t* ends,
                                                    bool& clean) {
  const std::uint64_t others = ~(c.Digits | c.Separators);
  const std::uint64_t twice = c.Separators & ((c.Separators << 1) | carry.Separator);
  const std::uint64_t starts = c.Digits & ~((c.Digits << 1) | carry.Digit);
  const std::uint64_t zeroStarts = starts & c.Zeros;
  const std::uint64_t ledByZero = c.Digits & ((zeroStarts << 1) | carry.ZeroStart);
  // A ninth digit in a row: within the block from the runs of eight, and across its start from
  // the digits the block before ended with.
  std::uint64_t eights = c.Digits & (c.Digits >> 1);
  eights &= eights >> 2;
  eights &= eights >> 4;
  const int rest = 9 - carry.Digits;
  const std::uint64_t first = (std::uint64_t{1} << rest) - 1;
  const std::uint64_t across = (c.Digits & first) == first ? std::uint64_t{1} << (rest - 1) : 0;
  const std::uint64_t ninths = ((eights & (c.Digits >> 8)) << 8) | across;
  const std::uint64_t faults = others | twice | ledByZero | ninths;
  // The separators before the first fault: a token whose separator comes after it is not taken.
  std::uint64_t separators = c.Separators & ((faults & (0 - faults)) - 1);
  clean = faults == 0;
  carry = {c.Separators >> 63, c.Digits >> 63, zeroStarts >> 63, std::countl_one(c.Digits)};
  std::size_t n = 0;
  for (; separators != 0; ++n) {
    ends[n] = base + static_cast<std::uint32_t>(std::countr_zero(separators));
    separators &= separators - 1;
  }
  return n;
}

// The blocks' separators up to the first fault, each block's classes by `classify`.
template <typename Classify>
[[gnu::always_inline]] inline std::size_t TakeBlocks(const unsigned char* first, std::size_t blocks,
                                                     std::uint32_t base, std::uint32_t* ends,
                                                     Classify classify) {
  Carry carry;
  std::size_t n = 0;
  bool clean = true;
  for (std::size_t k = 0; k < blocks && clean; ++k) {
    n += TakeBlock(classify(first + 64 * k), carry, base + static_cast<std::uint32_t>(64 * k),
                   ends + n, clean);
  }
  return n;
}

}  // namespace

#if defined(__x86_64__)
CHECKSUPPORT_TARGET_AVX2
namespace avx2 {

// Two vectors a block; bit i of each mask for byte i.
std::size_t StretchEnds(const unsigned char* first, std::size_t blocks, std::uint32_t base,
                        std::uint32_t* ends) {
  return TakeBlocks(first, blocks, base, ends, [](const unsigned char* p) {
    const __m256i zero = _mm256_set1_epi8('0');
    const __m256i nine = _mm256_set1_epi8(9);
    const __m256i space = _mm256_set1_epi8(' ');
    const __m256i lineFeed = _mm256_set1_epi8('\n');
    Classes c;
    for (int k = 0; k < 2; ++k) {
      const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * k));
      const __m256i d = _mm256_sub_epi8(x, zero);
      const auto digits = static_cast<std::uint32_t>(
          _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(d, nine), d)));
      const auto separators = static_cast<std::uint32_t>(_mm256_movemask_epi8(
          _mm256_or_si256(_mm256_cmpeq_epi8(x, space), _mm256_cmpeq_epi8(x, lineFeed))));
      const auto zeros =
          static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, zero)));
      c.Digits |= std::uint64_t{digits} << (32 * k);
      c.Separators |= std::uint64_t{separators} << (32 * k);
      c.Zeros |= std::uint64_t{zeros} << (32 * k);
    }
    return c;
  });
}

}  // namespace avx2
CHECKSUPPORT_TARGET_END
#endif

std::size_t StretchEnds(const unsigned char* first, std::size_t blocks, std::uint32_t base,
                        std::uint32_t* ends) {
  if (static_cast<unsigned char>(*first - '0') >= 10) return 0;
  const ScanVariant variant = ActiveScanVariant();
#if defined(__x86_64__)
  if (variant == ScanVariant::kAvx2) return avx2::StretchEnds(first, blocks, base, ends);
#endif
#if defined(__SSE2__)
  if (variant == ScanVariant::kSse2) return TakeBlocks(first, blocks, base, ends, ClassifySse2);
#endif
  BlockMasks digits[kStretchBlocks];
  BlockMasks spaces[kStretchBlocks];
  BlockMasks zeros[kStretchBlocks];
  ClassifyBlocks(kStretchDigits, first, blocks, digits);
  ClassifyBlocks(kStretchSpaces, first, blocks, spaces);
  ClassifyBlocks(kStretchZeros, first, blocks, zeros);
  std::size_t k = 0;
  return TakeBlocks(first, blocks, base, ends, [&](const unsigned char*) {
    const Classes c{digits[k].Members, spaces[k].Members | digits[k].LineFeeds, zeros[k].Members};
    ++k;
    return c;
  });
}

}  // namespace strict
