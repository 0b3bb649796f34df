// IntegerLine with AVX2: each block classified in two vectors of 32 bytes; the tokens' ends
// noted as they are found, and the tokens converted eight a vector once the line is judged.
#include "support/internal/integer_line.h"
#include "support/internal/line_values.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "support/internal/target_region.h"

CHECKSUPPORT_TARGET_AVX2
namespace strict::avx2 {

// Notes the end of each token, the offset of its separator from the line's first byte, in place
// of its value: FinishTokens converts them all once the line is judged.
[[gnu::always_inline]] inline std::size_t TakeTokens(TokenRun&, std::size_t base,
                                                     std::uint64_t stops, bool,
                                                     std::int64_t* out) {
  const auto n = static_cast<std::size_t>(std::popcount(stops));
  const auto at = static_cast<std::int64_t>(base);
  // Four at a time, into the room past the block's values (the ends past the last are 64 on).
  for (std::size_t i = 0; i < n; i += 4) {
    for (std::size_t j = 0; j < 4; ++j, stops &= stops - 1) out[i + j] = at + std::countr_zero(stops);
  }
  return n;
}

// Tokens `k` to `k` + `n` of `values`, which hold their ends, converted one by one; `end`: the
// end before token `k`, or -1.
inline void TokensOneByOne(TokenRun& run, std::int64_t* values, std::size_t k, std::size_t n,
                           std::int64_t end, bool minus) {
  const auto low = static_cast<std::uint64_t>(run.Low);
  const std::uint64_t span = static_cast<std::uint64_t>(run.High) - low;
  bool bad = false;
  for (std::size_t i = k; i < k + n; ++i) {
    const auto start = static_cast<std::size_t>(end + 1);
    end = values[i];
    values[i] = TokenValue(run.First, start, static_cast<std::size_t>(end), minus, low, span, bad);
  }
  run.Bad |= bad;
}

// The line's `n` tokens, whose ends `values` holds, converted and judged into `values`: eight
// tokens of at most 4 digits a vector, four from each of two 16-byte windows that start at the
// first token of their four. Each token's digits are moved by one shuffle to the low end of its
// 32-bit lane, the pattern made from the ends, and combined by multiply-adds of pairs and fours.
// A line with a '-' is converted one token at a time, and so is a group of eight with a longer
// token or four tokens wider than their window.
[[gnu::always_inline]] inline void FinishTokens(TokenRun& run, std::int64_t* values, std::size_t n,
                                                bool minus, std::size_t available) {
  const unsigned char* const first = run.First;
  // The windows of the last group start at most one byte past the line end.
  if (minus || static_cast<std::size_t>(values[n - 1]) + 17 > available) {
    TokensOneByOne(run, values, 0, n, -1, minus);
    return;
  }
  // The range for values of at most 4 digits, none of which is negative or above 9999.
  const __m256i least =
      _mm256_set1_epi32(static_cast<int>(std::clamp<std::int64_t>(run.Low, 0, 10000)));
  const __m256i greatest =
      _mm256_set1_epi32(static_cast<int>(std::clamp<std::int64_t>(run.High, -1, 9999)));
  // Byte 0 of each 32-bit lane into its four bytes.
  const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 0,
                                          0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12);
  // Byte b of a lane takes the window's byte at the token's end - 4 + b, or before the token's
  // start the separator there (a zero) or, for the window's first token, none.
  const __m256i place = _mm256_setr_epi8(-4, -3, -2, -1, -4, -3, -2, -1, -4, -3, -2, -1, -4, -3,
                                         -2, -1, -4, -3, -2, -1, -4, -3, -2, -1, -4, -3, -2, -1,
                                         -4, -3, -2, -1);
  // The least value without a leading zero of each count of digits, one more than the index.
  const __m256i leastOfDigits = _mm256_setr_epi32(0, 0, 0, 10, 100, 1000, 0, 0);
  const __m256i halves = _mm256_setr_epi32(0, 0, 0, 0, 4, 4, 4, 4);
  const __m256i before = _mm256_setr_epi32(7, 0, 1, 2, 3, 4, 5, 6);
  __m256i bad = _mm256_setzero_si256();
  std::int64_t end = -1;  // the end before the group
  // The eight tokens from `k`, of which the first `taken` are the line's.
  auto group = [&](std::size_t k, const __m256i taken) __attribute__((always_inline)) {
    // The ends as 32-bit lanes, each token's start, digits and end in its window.
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(values + k));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(values + k + 4));
    const __m256i ends = _mm256_permute4x64_epi64(
        _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(low), _mm256_castsi256_ps(high),
                                              _MM_SHUFFLE(2, 0, 2, 0))),
        _MM_SHUFFLE(3, 1, 2, 0));
    const __m256i separators = _mm256_blend_epi32(_mm256_permutevar8x32_epi32(ends, before),
                                                  _mm256_set1_epi32(static_cast<int>(end)), 1);
    const __m256i digits = _mm256_sub_epi32(ends, separators);  // one more than the digits
    const __m256i windows =
        _mm256_add_epi32(_mm256_permutevar8x32_epi32(separators, halves), _mm256_set1_epi32(1));
    const __m256i inWindow = _mm256_sub_epi32(ends, windows);
    const __m256i wide = _mm256_and_si256(
        taken, _mm256_or_si256(_mm256_cmpgt_epi32(digits, _mm256_set1_epi32(5)),
                               _mm256_cmpgt_epi32(inWindow, _mm256_set1_epi32(16))));
    const std::int64_t last = values[k + 7];
    if (_mm256_testz_si256(wide, wide) == 0) {
      TokensOneByOne(run, values, k, std::min<std::size_t>(n - k, 8), end, false);
      end = last;
      return;
    }
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + end + 1));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + values[k + 3] + 1));
    end = last;
    // Digits from 0 to 9, separators 0.
    const __m256i bytes = _mm256_subs_epu8(_mm256_set_m128i(b, a), _mm256_set1_epi8('0'));
    const __m256i pattern =
        _mm256_max_epi8(_mm256_add_epi8(_mm256_shuffle_epi8(inWindow, spread), place),
                        _mm256_shuffle_epi8(_mm256_sub_epi32(inWindow, digits), spread));
    const __m256i value = _mm256_madd_epi16(
        _mm256_maddubs_epi16(_mm256_shuffle_epi8(bytes, pattern), _mm256_set1_epi16(0x010A)),
        _mm256_set1_epi32(0x00010064));
    const __m256i lowest =
        _mm256_max_epi32(least, _mm256_permutevar8x32_epi32(leastOfDigits, digits));
    bad = _mm256_or_si256(
        bad, _mm256_and_si256(taken, _mm256_or_si256(_mm256_cmpgt_epi32(lowest, value),
                                                     _mm256_cmpgt_epi32(value, greatest))));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(values + k),
                        _mm256_cvtepi32_epi64(_mm256_castsi256_si128(value)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(values + k + 4),
                        _mm256_cvtepi32_epi64(_mm256_extracti128_si256(value, 1)));
  };
  std::size_t k = 0;
  for (; k + 8 <= n; k += 8) group(k, _mm256_set1_epi32(-1));
  if (k < n) {
    // The lanes past the line's tokens: windows at the line end, never judged.
    for (std::size_t i = n; i < k + 8; ++i) values[i] = values[n - 1] - 1;
    group(k, _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int>(n - k)),
                                _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
  }
  run.Bad |= _mm256_testz_si256(bad, bad) == 0;
}

[[gnu::always_inline]] inline void Classify(const unsigned char* p, std::size_t blocks,
                                            LineMasks* masks) {
  const __m256i zero = _mm256_set1_epi8('0');
  const __m256i nine = _mm256_set1_epi8(9);
  const __m256i space = _mm256_set1_epi8(' ');
  const __m256i lineFeed = _mm256_set1_epi8('\n');
  auto bits = [](__m256i low, __m256i high) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
           (std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32);
  };
  for (std::size_t k = 0; k < blocks; ++k, p += 64) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
    const __m256i da = _mm256_sub_epi8(a, zero);
    const __m256i db = _mm256_sub_epi8(b, zero);
    masks[k] = {bits(_mm256_cmpeq_epi8(_mm256_min_epu8(da, nine), da),
                     _mm256_cmpeq_epi8(_mm256_min_epu8(db, nine), db)),
                bits(_mm256_cmpeq_epi8(a, space), _mm256_cmpeq_epi8(b, space)),
                bits(_mm256_cmpeq_epi8(a, lineFeed), _mm256_cmpeq_epi8(b, lineFeed))};
  }
}

#include "support/internal/integer_line.inc"

}  // namespace strict::avx2
CHECKSUPPORT_TARGET_END

strict::LineTake strict::TakeIntegerLineWithAvx2(const unsigned char* first, std::size_t available,
                                                 std::size_t count, std::int64_t low,
                                                 std::int64_t high, std::int64_t* values) {
  return avx2::ReadLine(first, available, count, low, high, values);
}

#endif
