// The common-value scan with AVX2, where the processor reports it: a chunk as two blocks of 32
// bytes, in planes, and the rules of four chunks in a row judged at once, a chunk in each 64-bit
// lane of a vector. All of it is compiled for AVX2 and BMI1 (the and-not of the masks), in its
// target region.
#if defined(__x86_64__)

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "support/internal/target_region.h"
#include "support/values/value_codes.h"
#include "support/values/value_variants.h"

CHECKSUPPORT_TARGET_AVX2
namespace values::avx2 {

#include "support/values/value_rules.inc"

// The masks of four chunks in a row, a chunk in each 64-bit lane.
struct Lanes {
  static constexpr int kLanes = 4;
  __m256i v;

  static Lanes Splat(std::uint64_t x) { return {_mm256_set1_epi64x(static_cast<long long>(x))}; }
  static Lanes FromLast(std::uint64_t x) { return Splat(x); }
  static Lanes Load(const std::uint64_t* p) {
    return {_mm256_load_si256(reinterpret_cast<const __m256i*>(p))};
  }
  static Lanes ButLast() { return {_mm256_set_epi64x(0, -1, -1, -1)}; }
  void Store(std::uint64_t* p) const { _mm256_store_si256(reinterpret_cast<__m256i*>(p), v); }
  std::uint64_t Last() const { return static_cast<std::uint64_t>(_mm256_extract_epi64(v, 3)); }
};

// Friends defined in the class would not be built for the region's target with GCC.
inline Lanes operator&(Lanes x, Lanes y) { return {_mm256_and_si256(x.v, y.v)}; }
inline Lanes operator|(Lanes x, Lanes y) { return {_mm256_or_si256(x.v, y.v)}; }
inline Lanes operator^(Lanes x, Lanes y) { return {_mm256_xor_si256(x.v, y.v)}; }
inline Lanes operator~(Lanes x) { return {_mm256_xor_si256(x.v, _mm256_set1_epi64x(-1))}; }
inline Lanes operator+(Lanes x, Lanes y) { return {_mm256_add_epi64(x.v, y.v)}; }
inline Lanes operator<<(Lanes x, int k) { return {_mm256_slli_epi64(x.v, k)}; }
inline Lanes operator>>(Lanes x, int k) { return {_mm256_srli_epi64(x.v, k)}; }
inline Lanes Before(Lanes x, Lanes before) {
  return {_mm256_alignr_epi8(x.v, _mm256_permute2x128_si256(before.v, x.v, 0x21), 8)};
}
inline Lanes ZeroLanes(Lanes x) { return {_mm256_cmpeq_epi64(x.v, _mm256_setzero_si256())}; }
inline bool Any(Lanes x) { return !_mm256_testz_si256(x.v, x.v); }

struct Classes {
  static constexpr CodeLayout kLayout = clPlanes;

  static __m256i Splat(char c) { return _mm256_set1_epi8(c); }
  static __m256i Or(__m256i x, __m256i y) { return _mm256_or_si256(x, y); }
  static __m256i And(__m256i x, __m256i y) { return _mm256_and_si256(x, y); }
  static __m256i Load(const unsigned char* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  }
  // A table of 16 bytes in both halves.
  static __m256i Table(const std::uint8_t (&entries)[16]) {
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(entries)));
  }
  // The bits of block k of a chunk.
  static std::uint64_t Bits(__m256i lanes, int k) {
    return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(lanes))} << (32 * k);
  }
  // The bytes of `v` equal to the entry their low four bits pick from `table` (the same in both
  // halves); a byte from 0x80 picks 0.
  static __m256i Picked(__m256i table, __m256i v) {
    return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, v), v);
  }
  // The blanks: they share no low four bits.
  static __m256i Blanks(__m256i v) {
    return Picked(
        _mm256_setr_epi8(' ', -1, -1, -1, -1, -1, -1, -1, -1, '\t', '\n', -1, -1, '\r', -1, -1, ' ',
                         -1, -1, -1, -1, -1, -1, -1, -1, '\t', '\n', -1, -1, '\r', -1, -1),
        v);
  }
  // The digits: bytes that, moved by 0x50, are below -118 as signed bytes.
  static __m256i Digits(__m256i v) {
    return _mm256_cmpgt_epi8(Splat(-118), _mm256_add_epi8(v, Splat(0x50)));
  }

  // The signs, and for reals the point, are picked by their low four bits; so are the letters
  // of yes and no, by those of the small letter (a byte with 0x20 set never equals 0).
  template <ValueKind K>
  [[gnu::always_inline]] static ChunkCode Classify(const unsigned char* a, const unsigned char* b) {
    ChunkCode code{};
    if constexpr (K == vkYesNo) {
      const __m256i letters =
          _mm256_setr_epi8(0, 0, 0, 's', 0, 'e', 0, 0, 0, 'y', 0, 0, 0, 0, 'n', 'o', 0, 0, 0, 's',
                           0, 'e', 0, 0, 0, 'y', 0, 0, 0, 0, 'n', 'o');
      __m256i pairCode[2], same[2];
      for (int k = 0; k < 2; ++k) {
        const __m256i v = Load(a + 32 * k);
        same[k] = _mm256_cmpeq_epi8(v, Load(b + 32 * k));
        const __m256i blank = Blanks(v);
        const __m256i small = Or(v, Splat(0x20));
        pairCode[k] = Or(And(And(Picked(letters, small), v), Splat(0x0F)), And(blank, Splat(1)));
        code.mask[0] |= Bits(blank, k);
      }
      // The pair code of the byte before each byte: the chunk's first byte gets 0.
      const __m256i before[2] = {
          _mm256_alignr_epi8(pairCode[0], _mm256_permute2x128_si256(pairCode[0], pairCode[0], 0x08),
                             15),
          _mm256_alignr_epi8(pairCode[1], _mm256_permute2x128_si256(pairCode[0], pairCode[1], 0x21),
                             15)};
      for (int k = 0; k < 2; ++k) {
        const __m256i allowed = And(_mm256_shuffle_epi8(Table(kPairsBefore), before[k]),
                                    _mm256_shuffle_epi8(Table(kPairsAfter), pairCode[k]));
        code.mask[1] |= Bits(_mm256_cmpeq_epi8(And(allowed, same[k]), _mm256_setzero_si256()), k);
      }
      return code;
    }
    constexpr int kDiffer = MaskCount(K, kLayout) - 1;
    __m256i differ = _mm256_setzero_si256();
    for (int k = 0; k < 2; ++k) {
      const __m256i v = Load(a + 32 * k);
      differ = Or(differ, _mm256_xor_si256(v, Load(b + 32 * k)));
      const __m256i blank = Blanks(v);
      if constexpr (K == vkInteger64) {
        const __m256i sign = Picked(
            _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, '+', -1, '-', -1, -1, -1,
                             -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, '+', -1, '-', -1, -1),
            v);
        code.mask[0] |= Bits(Or(blank, sign), k);
        code.mask[1] |= Bits(Or(Digits(v), sign), k);
      } else {
        const __m256i signOrPoint = Picked(
            _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, '+', -1, '-', '.', -1, -1,
                             -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, '+', -1, '-', '.', -1),
            v);
        const __m256i point = _mm256_cmpeq_epi8(v, Splat('.'));
        const __m256i expo = _mm256_cmpeq_epi8(Or(v, Splat(0x20)), Splat('e'));
        code.mask[0] |= Bits(Or(blank, expo), k);
        code.mask[1] |= Bits(Or(Or(Digits(v), point), expo), k);
        code.mask[2] |= Bits(signOrPoint, k);
      }
    }
    // Where the strings differ, found again only where they do.
    if (!_mm256_testz_si256(differ, differ)) {
      std::uint64_t same = 0;
      for (int k = 0; k < 2; ++k) {
        same |= Bits(_mm256_cmpeq_epi8(Load(a + 32 * k), Load(b + 32 * k)), k);
      }
      code.mask[kDiffer] = ~same;
    }
    return code;
  }
};

#include "support/values/value_scan.inc"

}  // namespace values::avx2
CHECKSUPPORT_TARGET_END

#endif  // __x86_64__
