// IntegerLine with AVX2: each block classified in two vectors of 32 bytes, and the tokens
// converted four a vector, a token in each 64-bit lane, its digits moved to the lane's top and
// combined by multiply-adds of pairs, fours and eights. The tokens are found one by one and put
// in the lanes from registers: a vector read of values just written one by one would wait for
// them.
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

template <bool Minus>
[[gnu::always_inline]] inline std::size_t TakeAll(TokenRun& run, std::size_t base,
                                                  std::uint64_t stops, std::int64_t* out) {
  const __m256i zeros = _mm256_set1_epi64x(0x3030303030303030);
  const __m256i pairs = _mm256_set1_epi16(0x010A);      // bytes 10, 1
  const __m256i fours = _mm256_set1_epi32(0x00010064);  // 16-bit 100, 1
  const __m256i eights = _mm256_set1_epi64x(10000);
  const __m256i one = _mm256_set1_epi64x(1);
  const __m256i most = _mm256_set1_epi64x(8);
  const __m256i byte = _mm256_set1_epi64x(0xFF);
  const __m256i zero = _mm256_set1_epi64x('0');
  const __m256i least = _mm256_set1_epi64x(run.Low);
  const __m256i greatest = _mm256_set1_epi64x(run.High);
  const __m256i lanes = _mm256_set_epi64x(3, 2, 1, 0);
  const unsigned char* const first = run.First;
  std::size_t start = run.Start;
  const auto n = static_cast<std::size_t>(std::popcount(stops));
  // The next token's first eight bytes from its first digit, its digits and its '-' (all ones).
  auto next = [&](long long& word, long long& digits, long long& negative) {
    const std::size_t stop = base + static_cast<std::size_t>(std::countr_zero(stops));
    stops &= stops - 1;
    const bool minus = Minus && first[start] == '-';
    std::memcpy(&word, first + start + minus, 8);
    digits = static_cast<long long>(stop - start - minus);
    negative = -static_cast<long long>(minus);
    start = stop + 1;
  };
  // The same, or the token "0" when there are no more.
  auto nextOrZero = [&](long long& word, long long& digits, long long& negative) {
    if (stops == 0) {
      word = '0';
      digits = 1;
      negative = 0;
      return;
    }
    next(word, digits, negative);
  };
  // Four tokens converted into out[i..i+3]; returns their faults, a lane each.
  auto convert = [&](std::size_t i, const __m256i words, const __m256i digits,
                     const __m256i negative) {
    // A count past 63 (more than 8 digits) clears the lane: such a token is bad anyway.
    const __m256i shift = _mm256_slli_epi64(_mm256_sub_epi64(most, digits), 3);
    const __m256i top = _mm256_sllv_epi64(_mm256_xor_si256(words, zeros), shift);
    const __m256i halves = _mm256_madd_epi16(_mm256_maddubs_epi16(top, pairs), fours);
    __m256i value =
        _mm256_add_epi64(_mm256_mul_epu32(halves, eights), _mm256_srli_epi64(halves, 32));
    if constexpr (Minus) value = _mm256_sub_epi64(_mm256_xor_si256(value, negative), negative);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), value);
    const __m256i leadingZero = _mm256_and_si256(
        _mm256_cmpeq_epi64(_mm256_and_si256(words, byte), zero), _mm256_cmpgt_epi64(digits, one));
    return _mm256_or_si256(
        _mm256_or_si256(leadingZero, _mm256_cmpgt_epi64(digits, most)),
        _mm256_or_si256(_mm256_cmpgt_epi64(least, value), _mm256_cmpgt_epi64(value, greatest)));
  };
  __m256i bad = _mm256_setzero_si256();
  long long w0, w1, w2, w3, d0, d1, d2, d3, m0, m1, m2, m3;
  // Whole fours with no test of the stops left, then the rest with "0" after it.
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    next(w0, d0, m0);
    next(w1, d1, m1);
    next(w2, d2, m2);
    next(w3, d3, m3);
    bad = _mm256_or_si256(
        bad, convert(i, _mm256_set_epi64x(w3, w2, w1, w0), _mm256_set_epi64x(d3, d2, d1, d0),
                     _mm256_set_epi64x(m3, m2, m1, m0)));
  }
  if (i < n) {
    nextOrZero(w0, d0, m0);
    nextOrZero(w1, d1, m1);
    nextOrZero(w2, d2, m2);
    nextOrZero(w3, d3, m3);
    const __m256i faults =
        convert(i, _mm256_set_epi64x(w3, w2, w1, w0), _mm256_set_epi64x(d3, d2, d1, d0),
                _mm256_set_epi64x(m3, m2, m1, m0));
    const __m256i taken =
        _mm256_cmpgt_epi64(_mm256_set1_epi64x(static_cast<long long>(n - i)), lanes);
    bad = _mm256_or_si256(bad, _mm256_and_si256(faults, taken));
  }
  run.Start = start;
  run.Bad |= _mm256_testz_si256(bad, bad) == 0;
  return n;
}

[[gnu::always_inline]] inline std::size_t TakeTokens(TokenRun& run, std::size_t base,
                                                     std::uint64_t stops, bool minus,
                                                     std::int64_t* out) {
  return minus ? TakeAll<true>(run, base, stops, out) : TakeAll<false>(run, base, stops, out);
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
