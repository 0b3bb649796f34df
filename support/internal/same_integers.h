// Same integers: whether two integer tokens of the common spellings have the same value, judged
// from their digits without converting them, for the token walks of outputs spelled otherwise.
//
// A token of an optional sign and decimal digits has the value of its digits, negated by a '-';
// written as digit values (a digit's byte exclusive or '0') at the top of 16 bytes of zeros, two
// tokens' digits are the same bytes exactly when they make the same number, however many leading
// zeros each has. Each token is read from the 16 bytes that end with it, in one vector. A true
// is always right (both tokens are of an optional sign and 1 to 16 digits, of the same value); a
// false says nothing about the tokens (one is of another spelling, longer than 16 bytes, ends
// less than 16 bytes into its string, one has a '-' and the other none, or the processor has no
// vectors here), and the caller judges them the plain way. The loads read bytes of the strings
// only, before the tokens' ends, never past them.
#pragma once

#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace same_integers {

// 16 bytes 0 then 16 bytes 0xFF: the 16 from `16 - n` on keep the top n bytes of a vector.
alignas(64) inline constexpr unsigned char kTopBytes[32] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

#if defined(__SSE2__)
// The digits of a token [start, stop) after its sign, ending at least 16 bytes into `data`, as
// their values (a digit's byte exclusive or '0') in the top bytes of a vector, the bytes below
// them 0: a digit is a byte of 0 to 9 there, any other byte is above 9. So two tokens' vectors
// are the same, and of bytes of 0 to 9 only, exactly when their digits make the same number.
// `digits` is how many bytes follow the sign, or 0 for a token of more than 16 bytes (whose
// vector is then all zeros).
[[gnu::always_inline]] inline __m128i Read(const unsigned char* data, std::size_t start,
                                           std::size_t stop, std::size_t& digits, bool& negative) {
  const unsigned char c = data[start];
  negative = c == '-';
  const std::size_t length = stop - start;
  digits = length <= 16 ? length - static_cast<std::size_t>(negative || c == '+') : 0;
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + stop - 16));
  const __m128i kept = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kTopBytes + digits));
  return _mm_and_si128(_mm_xor_si128(v, _mm_set1_epi8('0')), kept);
}

// SameShortIntegers for tokens that end at least 16 bytes into their strings, with no branch.
[[gnu::always_inline]] inline bool Same(const unsigned char* a, std::size_t aStart,
                                        std::size_t aStop, const unsigned char* b,
                                        std::size_t bStart, std::size_t bStop) {
  std::size_t aDigits = 0, bDigits = 0;
  bool aNegative = false, bNegative = false;
  const __m128i x = Read(a, aStart, aStop, aDigits, aNegative);
  const __m128i y = Read(b, bStart, bStop, bDigits, bNegative);
  // (A sign alone has no digits; "-0" against "0" is left to the plain way.)
  const __m128i same =
      _mm_and_si128(_mm_cmpeq_epi8(x, y), _mm_cmpeq_epi8(_mm_min_epu8(x, _mm_set1_epi8(9)), x));
  return (_mm_movemask_epi8(same) == 0xFFFF) & (aNegative == bNegative) & (aDigits != 0) &
         (bDigits != 0);
}
#endif

}  // namespace same_integers

// Whether the tokens [aStart, aStop) of `a` and [bStart, bStop) of `b` are both of an optional
// sign and 1 to 16 decimal digits and of the same value; false may also mean that they cannot be
// judged here (see above).
[[gnu::always_inline]] inline bool SameShortIntegers(std::string_view a, std::size_t aStart,
                                                     std::size_t aStop, std::string_view b,
                                                     std::size_t bStart, std::size_t bStop) {
#if defined(__SSE2__)
  if ((aStop < 16) | (bStop < 16)) return false;
  return same_integers::Same(reinterpret_cast<const unsigned char*>(a.data()), aStart, aStop,
                             reinterpret_cast<const unsigned char*>(b.data()), bStart, bStop);
#else
  (void)a, (void)aStart, (void)aStop, (void)b, (void)bStart, (void)bStop;
  return false;
#endif
}
