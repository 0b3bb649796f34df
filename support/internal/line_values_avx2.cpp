// The batch conversion with AVX2: four tokens a vector, a token in each 64-bit lane, its digits
// moved to the lane's top and combined by multiply-adds of pairs, fours and eights.
#include "support/internal/line_values.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include "support/internal/target_region.h"

CHECKSUPPORT_TARGET_AVX2
namespace strict::avx2 {

// Returns true when a token among the first `n` is bad, false for `n` of 0. Works in whole fours:
// with `n` of 5 it reads and writes eight entries, so the batch arrays and `out` need room up to
// the next multiple of four. Words and Digits must be 32-byte aligned for the loads.
bool Convert(const TokenBatch& batch, std::size_t n, std::int64_t low, std::int64_t high,
             std::int64_t* out) {
  const __m256i zeros = _mm256_set1_epi64x(0x3030303030303030);
  const __m256i pairs = _mm256_set1_epi16(0x010A);       // bytes 10, 1
  const __m256i fours = _mm256_set1_epi32(0x00010064);   // 16-bit 100, 1
  const __m256i eights = _mm256_set1_epi64x(10000);
  const __m256i one = _mm256_set1_epi64x(1);
  const __m256i most = _mm256_set1_epi64x(8);
  const __m256i byte = _mm256_set1_epi64x(0xFF);
  const __m256i zero = _mm256_set1_epi64x('0');
  const __m256i least = _mm256_set1_epi64x(low);
  const __m256i greatest = _mm256_set1_epi64x(high);
  const __m256i lanes = _mm256_set_epi64x(3, 2, 1, 0);
  const __m256i bits = _mm256_set_epi64x(8, 4, 2, 1);
  __m256i bad = _mm256_setzero_si256();
  for (std::size_t i = 0; i < n; i += 4) {
    const __m256i words = _mm256_load_si256(reinterpret_cast<const __m256i*>(batch.Words + i));
    const __m256i digits = _mm256_load_si256(reinterpret_cast<const __m256i*>(batch.Digits + i));
    // Lane j becomes all ones when bit i + j of Negatives is set.
    const __m256i negative = _mm256_cmpeq_epi64(
        _mm256_and_si256(_mm256_set1_epi64x(static_cast<long long>(batch.Negatives >> i)), bits),
        bits);
    // A count past 63 (more than 8 digits) clears the lane: such a token is bad anyway.
    const __m256i shift = _mm256_slli_epi64(_mm256_sub_epi64(most, digits), 3);
    // For "123" the shift is 40 bits: the bytes after the token fall off the top, and the lane
    // holds 0 0 0 0 0 1 2 3.
    const __m256i top = _mm256_sllv_epi64(_mm256_xor_si256(words, zeros), shift);
    // Continuing with "123": the pairs give 0, 0, 1, 23, the fours 0 and 123, and the sum below 0
    // * 10000 + 123.
    const __m256i halves = _mm256_madd_epi16(_mm256_maddubs_epi16(top, pairs), fours);
    __m256i value = _mm256_add_epi64(_mm256_mul_epu32(halves, eights),
                                     _mm256_srli_epi64(halves, 32));
    // Xor with all ones, then subtracting -1, negates; a zero mask changes nothing.
    value = _mm256_sub_epi64(_mm256_xor_si256(value, negative), negative);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), value);
    // "0" alone passes, "07" does not.
    const __m256i leadingZero =
        _mm256_and_si256(_mm256_cmpeq_epi64(_mm256_and_si256(words, byte), zero),
                         _mm256_cmpgt_epi64(digits, one));
    // Both bounds are inclusive: a value equal to `low` or `high` is no fault.
    const __m256i faults = _mm256_or_si256(
        _mm256_or_si256(leadingZero, _mm256_cmpgt_epi64(digits, most)),
        _mm256_or_si256(_mm256_cmpgt_epi64(least, value), _mm256_cmpgt_epi64(value, greatest)));
    // With two tokens left, lanes 0 and 1 count; faults in the filler lanes are dropped.
    const __m256i taken =
        _mm256_cmpgt_epi64(_mm256_set1_epi64x(static_cast<long long>(n - i)), lanes);
    bad = _mm256_or_si256(bad, _mm256_and_si256(faults, taken));
  }
  return _mm256_testz_si256(bad, bad) == 0;
}

}  // namespace strict::avx2
CHECKSUPPORT_TARGET_END

bool strict::ConvertWithAvx2(const TokenBatch& batch, std::size_t n, std::int64_t low,
                             std::int64_t high, std::int64_t* out) {
  return avx2::Convert(batch, n, low, high, out);
}

#endif
