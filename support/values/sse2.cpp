// The common-value scan with SSE2, part of every x86-64 processor: a chunk as four blocks of 16
// bytes, one mask a class (for yes/no, a pair code), judged a chunk at a time.
#if defined(__x86_64__)

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "support/values/value_codes.h"
#include "support/values/value_variants.h"

namespace values::sse2 {

#include "support/values/value_rules.inc"

struct Classes {
  static constexpr CodeLayout kLayout = clClasses;

  static __m128i Splat(unsigned char c) { return _mm_set1_epi8(static_cast<char>(c)); }
  static __m128i Is(__m128i v, char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); }
  static __m128i Or(__m128i x, __m128i y) { return _mm_or_si128(x, y); }
  static __m128i And(__m128i x, __m128i y) { return _mm_and_si128(x, y); }
  static __m128i Load(const unsigned char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  }
  // The bits of block k of a chunk.
  static std::uint64_t Bits(__m128i lanes, int k) {
    return std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(lanes))} << (16 * k);
  }
  // A digit is a byte that, moved by 0x50, is below -118 as a signed byte ('0' becomes -128); a
  // letter in either case is the small letter once 0x20 is set in it.
  template <ValueKind K>
  [[gnu::always_inline]] static ChunkCode Classify(const unsigned char* a, const unsigned char* b) {
    constexpr int kOther = MaskCount(K, kLayout) - 1;
    ChunkCode code{};
    std::uint64_t kept = 0;  // where the second string is the same (and, but for yes/no, read)
    std::uint64_t byCode[16] = {};  // for yes/no answers, the bytes of each pair code
    for (int k = 0; k < 4; ++k) {
      const __m128i v = Load(a + 16 * k);
      const __m128i same = _mm_cmpeq_epi8(v, Load(b + 16 * k));
      const __m128i blank = Or(Or(Is(v, ' '), Is(v, '\n')), Or(Is(v, '\t'), Is(v, '\r')));
      const __m128i small = Or(v, Splat(0x20));
      code.mask[0] |= Bits(blank, k);
      if constexpr (K == vkYesNo) {
        byCode[PairCodeOf('s')] |= Bits(Is(small, 's'), k);
        byCode[PairCodeOf('e')] |= Bits(Is(small, 'e'), k);
        byCode[PairCodeOf('y')] |= Bits(Is(small, 'y'), k);
        byCode[PairCodeOf('n')] |= Bits(Is(small, 'n'), k);
        byCode[PairCodeOf('o')] |= Bits(Is(small, 'o'), k);
        kept |= Bits(same, k);
      } else {
        const __m128i digit = _mm_cmplt_epi8(_mm_add_epi8(v, Splat(0x50)), Splat(0x8A));
        const __m128i sign = Or(Is(v, '+'), Is(v, '-'));
        __m128i read = Or(Or(blank, digit), sign);
        code.mask[1] |= Bits(digit, k);
        code.mask[2] |= Bits(sign, k);
        if constexpr (K == vkReal) {
          const __m128i point = Is(v, '.'), expo = Is(small, 'e');
          read = Or(read, Or(point, expo));
          code.mask[3] |= Bits(point, k);
          code.mask[4] |= Bits(expo, k);
        }
        kept |= Bits(And(read, same), k);
      }
    }
    if constexpr (K == vkYesNo) {
      byCode[PairCodeOf(' ')] = code.mask[0];
      code.mask[1] = PairFaults(byCode) | ~kept;
      return code;
    }
    code.mask[kOther] = ~kept;
    return code;
  }
};

using Lanes = One;

#include "support/values/value_scan.inc"

}  // namespace values::sse2

#endif  // __x86_64__
