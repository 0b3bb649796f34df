// Same decimals: two real tokens that write the same decimal, one the other with zeros after its
// fraction ("1.5" and "1.500000000", "4" and "4.0", "8." and "8.000"), found from their bytes
// alone, for the token walk of reals spelled otherwise: such a pair is equal, so within any
// tolerance, with no conversion.
//
// Promise: where it says yes, both tokens are reals of the decimal syntax (real_syntax.h) of at
// most 16 bytes with no exponent, so finite, and their values are the same decimal, so the same
// double. A no says nothing about the pair. The loads read the 16 bytes from each token's start,
// and no pair is taken unless they are inside its string. x86-64 only (SSE2, part of every such
// processor); elsewhere it always says no.
#pragma once

#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Whether [as, ae) of `a` and [bs, be) of `b` are the same decimal: the shorter an optional sign,
// decimal digits (at least one) and at most one point among them; the longer the shorter, then
// only zeros, or a point and only zeros where the shorter has no point.
[[gnu::always_inline]] inline bool SameDecimals(std::string_view a, std::size_t as, std::size_t ae,
                                                std::string_view b, std::size_t bs,
                                                std::size_t be) {
#if defined(__SSE2__)
  const std::size_t la = ae - as, lb = be - bs;
  if (((la - 1) | (lb - 1)) >= 16 || as + 16 > a.size() || bs + 16 > b.size()) return false;
  const bool aLonger = la > lb;
  const char* const shortest = aLonger ? b.data() + bs : a.data() + as;
  const char* const longest = aLonger ? a.data() + as : b.data() + bs;
  const auto s = static_cast<unsigned>(aLonger ? lb : la);
  const auto l = static_cast<unsigned>(aLonger ? la : lb);
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(shortest));
  // The longer token's bytes classified: its first bytes are the shorter's.
  const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(longest));
  const __m128i values = _mm_sub_epi8(y, _mm_set1_epi8('0'));
  const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(values, _mm_set1_epi8(9)), values);
  const auto same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)));
  const auto digits = static_cast<unsigned>(_mm_movemask_epi8(digit));
  const auto points =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(y, _mm_set1_epi8('.'))));
  const auto zeros =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(y, _mm_set1_epi8('0'))));
  const unsigned shorter = (1U << s) - 1, tail = ((1U << l) - 1) & ~shorter;
  const char first = *shortest;
  const unsigned sign = first == '-' || first == '+';
  const unsigned point = points & shorter;
  // The tail's point, where the shorter has none and the tail is not empty.
  const unsigned tailPoint = point != 0 ? 0 : tail & (1U << s);
  return (same & shorter) == shorter && ((digits | point | sign) & shorter) == shorter &&
         (point & (point - 1)) == 0 && (digits & shorter) != 0 &&
         (points & tailPoint) == tailPoint && (zeros & tail) == (tail ^ tailPoint);
#else
  (void)a, (void)as, (void)ae, (void)b, (void)bs, (void)be;
  return false;
#endif
}
