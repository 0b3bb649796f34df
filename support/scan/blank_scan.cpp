#include "support/scan/blank_scan.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif
#if defined(__aarch64__)
#include <arm_neon.h>
#endif

namespace {

constexpr unsigned char kEndByte = ScanSet::kEndByte;

const unsigned char* SkipSetBytesScalar(const ScanSet& set, const unsigned char* p,
                                        const unsigned char* end) {
  while (p < end && set.Member(*p)) ++p;
  return p;
}

const unsigned char* FindSetOrEndScalar(const ScanSet& set, const unsigned char* p,
                                        const unsigned char* end) {
  while (p < end && *p != kEndByte && !set.Member(*p)) ++p;
  return p;
}

const unsigned char* SkipCountingScalar(const ScanSet& set, const unsigned char* p,
                                        const unsigned char* end, std::int64_t& lineFeeds) {
  for (; p < end && set.Member(*p); ++p) lineFeeds += *p == '\n';
  return p;
}

StretchCount CountStretchScalar(const ScanSet& set, const unsigned char* p,
                                const unsigned char* end, bool afterMember) {
  StretchCount count;
  for (bool before = afterMember; p < end; ++p) {
    const bool member = set.Member(*p);
    count.LineFeeds += *p == '\n';
    count.Starts += before && !member;
    before = member;
  }
  return count;
}

std::size_t SameSetPrefixScalar(const ScanSet& set, const unsigned char* a, const unsigned char* b,
                                std::size_t n) {
  std::size_t i = 0;
  while (i < n && a[i] == b[i] && set.Member(a[i])) ++i;
  return i;
}

const unsigned char* FindLastSetScalar(const ScanSet& set, const unsigned char* p,
                                       const unsigned char* end) {
  while (end > p) {
    if (set.Member(*--end)) return end;
  }
  return nullptr;
}

#if defined(__x86_64__)

// ---- SSE2, part of every x86-64 processor ------------------------------------------------------
// A byte is outside a range when the byte plus the range's bias, taken as signed, exceeds the
// range's limit; it is outside the set when it is outside each of the set's `N` ranges. Each step
// looks at 16 bytes; the tail is scalar.

__m128i Load16(const unsigned char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

template <int N>
struct Ranges16 {
  explicit Ranges16(const ScanSet& set) {
    for (int i = 0; i < N; ++i) {
      bias[i] = _mm_set1_epi8(static_cast<char>(set.rangeBias_[i]));
      limit[i] = _mm_set1_epi8(static_cast<char>(set.rangeLimit_[i]));
    }
  }
  // All ones in each byte outside the set.
  __m128i Outside(__m128i v) const {
    __m128i out = _mm_set1_epi8(-1);
    for (int i = 0; i < N; ++i) {
      out = _mm_and_si128(out, _mm_cmpgt_epi8(_mm_add_epi8(v, bias[i]), limit[i]));
    }
    return out;
  }
  __m128i bias[N > 0 ? N : 1];
  __m128i limit[N > 0 ? N : 1];
};

template <int N>
const unsigned char* SkipSetBytesSse2(const ScanSet& set, const unsigned char* p,
                                      const unsigned char* end) {
  const Ranges16<N> ranges(set);
  while (end - p >= 64) {
    const __m128i any =
        _mm_or_si128(_mm_or_si128(ranges.Outside(Load16(p)), ranges.Outside(Load16(p + 16))),
                     _mm_or_si128(ranges.Outside(Load16(p + 32)), ranges.Outside(Load16(p + 48))));
    if (_mm_movemask_epi8(any) != 0) break;
    p += 64;
  }
  while (end - p >= 16) {
    const unsigned others = static_cast<unsigned>(_mm_movemask_epi8(ranges.Outside(Load16(p))));
    if (others != 0) return p + __builtin_ctz(others);
    p += 16;
  }
  return SkipSetBytesScalar(set, p, end);
}

template <int N>
const unsigned char* FindSetOrEndSse2(const ScanSet& set, const unsigned char* p,
                                      const unsigned char* end) {
  const Ranges16<N> ranges(set);
  const __m128i endByte = _mm_set1_epi8(static_cast<char>(kEndByte));
  while (end - p >= 16) {
    const __m128i v = Load16(p);
    const unsigned outside = static_cast<unsigned>(_mm_movemask_epi8(ranges.Outside(v)));
    const unsigned found =
        (~outside & 0xFFFFu) | static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, endByte)));
    if (found != 0) return p + __builtin_ctz(found);
    p += 16;
  }
  return FindSetOrEndScalar(set, p, end);
}

const unsigned char* SkipSetBytesSse2(const ScanSet& set, const unsigned char* p,
                                      const unsigned char* end) {
  static_assert(ScanSet::kMaxRanges == 8);
  switch (set.rangeCount_) {
    case 0:
      return SkipSetBytesSse2<0>(set, p, end);
    case 1:
      return SkipSetBytesSse2<1>(set, p, end);
    case 2:
      return SkipSetBytesSse2<2>(set, p, end);
    case 3:
      return SkipSetBytesSse2<3>(set, p, end);
    case 4:
      return SkipSetBytesSse2<4>(set, p, end);
    case 5:
      return SkipSetBytesSse2<5>(set, p, end);
    case 6:
      return SkipSetBytesSse2<6>(set, p, end);
    case 7:
      return SkipSetBytesSse2<7>(set, p, end);
    case 8:
      return SkipSetBytesSse2<8>(set, p, end);
    default:
      return SkipSetBytesScalar(set, p, end);  // too many ranges
  }
}

const unsigned char* FindSetOrEndSse2(const ScanSet& set, const unsigned char* p,
                                      const unsigned char* end) {
  switch (set.rangeCount_) {
    case 0:
      return FindSetOrEndSse2<0>(set, p, end);
    case 1:
      return FindSetOrEndSse2<1>(set, p, end);
    case 2:
      return FindSetOrEndSse2<2>(set, p, end);
    case 3:
      return FindSetOrEndSse2<3>(set, p, end);
    case 4:
      return FindSetOrEndSse2<4>(set, p, end);
    case 5:
      return FindSetOrEndSse2<5>(set, p, end);
    case 6:
      return FindSetOrEndSse2<6>(set, p, end);
    case 7:
      return FindSetOrEndSse2<7>(set, p, end);
    case 8:
      return FindSetOrEndSse2<8>(set, p, end);
    default:
      return FindSetOrEndScalar(set, p, end);  // too many ranges
  }
}

// The operations the kernels (scan_kernels.inc) use, and the members of a set of N ranges.
struct Sse2Ops {
  using Vec = __m128i;
  static constexpr int kWidth = 16;
  static constexpr int kBits = 1;
  static constexpr std::uint64_t kAll = 0xFFFF;
  static Vec Load(const unsigned char* p) { return Load16(p); }
  static Vec Splat(unsigned char c) { return _mm_set1_epi8(static_cast<char>(c)); }
  static Vec Zero() { return _mm_setzero_si128(); }
  static Vec Equal(Vec a, Vec b) { return _mm_cmpeq_epi8(a, b); }
  static Vec And(Vec a, Vec b) { return _mm_and_si128(a, b); }
  static Vec AndNot(Vec a, Vec b) { return _mm_andnot_si128(a, b); }
  static Vec Sub(Vec a, Vec b) { return _mm_sub_epi8(a, b); }
  static std::uint64_t Bits(Vec m) { return static_cast<unsigned>(_mm_movemask_epi8(m)); }
  static std::uint64_t Sum(Vec counts) {
    const __m128i sums = _mm_sad_epu8(counts, Zero());
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(sums)) +
           static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
  }
};

template <int N>
struct RangeMembers16 {
  explicit RangeMembers16(const ScanSet& set) : ranges(set) {}
  __m128i Members(__m128i v) const { return _mm_xor_si128(ranges.Outside(v), _mm_set1_epi8(-1)); }
  Ranges16<N> ranges;
};

namespace sse2 {
#include "support/scan/scan_kernels.inc"
}  // namespace sse2

// Calls `run` with the members of the set's ranges as a type, or `scalar` when it has too many.
template <typename Run, typename Scalar>
auto WithRanges(const ScanSet& set, Run run, Scalar scalar) {
  switch (set.rangeCount_) {
    case 0:
      return run(std::type_identity<RangeMembers16<0>>());
    case 1:
      return run(std::type_identity<RangeMembers16<1>>());
    case 2:
      return run(std::type_identity<RangeMembers16<2>>());
    case 3:
      return run(std::type_identity<RangeMembers16<3>>());
    case 4:
      return run(std::type_identity<RangeMembers16<4>>());
    case 5:
      return run(std::type_identity<RangeMembers16<5>>());
    case 6:
      return run(std::type_identity<RangeMembers16<6>>());
    case 7:
      return run(std::type_identity<RangeMembers16<7>>());
    case 8:
      return run(std::type_identity<RangeMembers16<8>>());
    default:
      return scalar();  // too many ranges
  }
}

const unsigned char* SkipCountingSse2(const ScanSet& set, const unsigned char* p,
                                      const unsigned char* end, std::int64_t& lineFeeds) {
  return WithRanges(
      set,
      [&](auto members) {
        using Members = typename decltype(members)::type;
        return sse2::SkipCountingKernel<Sse2Ops, Members>(set, p, end, lineFeeds);
      },
      [&] { return SkipCountingScalar(set, p, end, lineFeeds); });
}

StretchCount CountStretchSse2(const ScanSet& set, const unsigned char* p, const unsigned char* end,
                              bool afterMember) {
  return WithRanges(
      set,
      [&](auto members) {
        using Members = typename decltype(members)::type;
        return sse2::CountKernel<Sse2Ops, Members>(set, p, end, afterMember);
      },
      [&] { return CountStretchScalar(set, p, end, afterMember); });
}

std::size_t SameSetPrefixSse2(const ScanSet& set, const unsigned char* a, const unsigned char* b,
                              std::size_t n) {
  return WithRanges(
      set,
      [&](auto members) {
        using Members = typename decltype(members)::type;
        return sse2::SamePrefixKernel<Sse2Ops, Members>(set, a, b, n);
      },
      [&] { return SameSetPrefixScalar(set, a, b, n); });
}

const unsigned char* FindLastSetSse2(const ScanSet& set, const unsigned char* p,
                                     const unsigned char* end) {
  return WithRanges(
      set,
      [&](auto members) {
        using Members = typename decltype(members)::type;
        return sse2::FindLastKernel<Sse2Ops, Members>(set, p, end);
      },
      [&] { return FindLastSetScalar(set, p, end); });
}

// ---- AVX2, only where the processor reports it ------------------------------------------------
// Each step looks at 32 bytes; the tail goes to SSE2. A shuffle looks up 16 table entries by the
// low four bits of each byte, and gives 0 for a byte from 0x80.
//
// When no two members share their low four bits and all are below 0x80, a byte is a member when
// the entry at its low bits is the byte itself. Otherwise the entry at the low bits holds one bit
// for each high half of a byte (rows 0-7 in one table, 8-15 in the other), and a byte is a member
// when its row's bit is set.

__attribute__((target("avx2"))) __m256i Load32(const unsigned char* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

__attribute__((target("avx2"))) __m256i Table32(const unsigned char* entries) {
  return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(entries)));
}

struct OnePerNibble32 {
  __attribute__((target("avx2"))) explicit OnePerNibble32(const ScanSet& set)
      : table(Table32(set.byNibble_)) {}
  // All ones in each member byte.
  __attribute__((target("avx2"))) __m256i Members(__m256i v) const {
    return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, v), v);
  }
  __m256i table;
};

struct TwoRows32 {
  __attribute__((target("avx2"))) explicit TwoRows32(const ScanSet& set)
      : low(Table32(set.lowRows_)),
        high(Table32(set.highRows_)),
        bits(_mm256_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4,
                              8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128)) {}
  __attribute__((target("avx2"))) __m256i Members(__m256i v) const {
    const __m256i top = _mm256_set1_epi8(-128);
    const __m256i rows = _mm256_or_si256(_mm256_shuffle_epi8(low, v),
                                         _mm256_shuffle_epi8(high, _mm256_xor_si256(v, top)));
    const __m256i row = _mm256_and_si256(_mm256_srli_epi16(v, 4), _mm256_set1_epi8(15));
    const __m256i bit = _mm256_shuffle_epi8(bits, row);
    return _mm256_cmpeq_epi8(_mm256_and_si256(rows, bit), bit);
  }
  __m256i low, high, bits;
};

// When the bytes outside the set are one per low four bits, all below 0x80 (a set of most
// bytes), a byte is a member when the others' entry at its low bits is not the byte itself.
struct OthersOnePerNibble32 {
  __attribute__((target("avx2"))) explicit OthersOnePerNibble32(const ScanSet& set)
      : table(Table32(set.othersByNibble_)) {}
  __attribute__((target("avx2"))) __m256i Members(__m256i v) const {
    return _mm256_xor_si256(_mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, v), v),
                            _mm256_set1_epi8(-1));
  }
  __m256i table;
};

template <typename Classes>
__attribute__((target("avx2"))) const unsigned char* SkipSetBytesAvx2(const ScanSet& set,
                                                                      const unsigned char* p,
                                                                      const unsigned char* end) {
  const Classes classes(set);
  while (end - p >= 128) {
    const __m256i all = _mm256_and_si256(
        _mm256_and_si256(classes.Members(Load32(p)), classes.Members(Load32(p + 32))),
        _mm256_and_si256(classes.Members(Load32(p + 64)), classes.Members(Load32(p + 96))));
    if (_mm256_movemask_epi8(all) != -1) break;
    p += 128;
  }
  while (end - p >= 32) {
    const unsigned others =
        ~static_cast<unsigned>(_mm256_movemask_epi8(classes.Members(Load32(p))));
    if (others != 0) return p + __builtin_ctz(others);
    p += 32;
  }
  return SkipSetBytesSse2(set, p, end);
}

template <typename Classes>
__attribute__((target("avx2"))) const unsigned char* FindSetOrEndAvx2(const ScanSet& set,
                                                                      const unsigned char* p,
                                                                      const unsigned char* end) {
  const Classes classes(set);
  const __m256i endByte = _mm256_set1_epi8(static_cast<char>(kEndByte));
  while (end - p >= 32) {
    const __m256i v = Load32(p);
    const __m256i stops = _mm256_or_si256(classes.Members(v), _mm256_cmpeq_epi8(v, endByte));
    const unsigned found = static_cast<unsigned>(_mm256_movemask_epi8(stops));
    if (found != 0) return p + __builtin_ctz(found);
    p += 32;
  }
  return FindSetOrEndSse2(set, p, end);
}

const unsigned char* SkipSetBytesAvx2(const ScanSet& set, const unsigned char* p,
                                      const unsigned char* end) {
  return set.onePerNibble_         ? SkipSetBytesAvx2<OnePerNibble32>(set, p, end)
         : set.othersOnePerNibble_ ? SkipSetBytesAvx2<OthersOnePerNibble32>(set, p, end)
                                   : SkipSetBytesAvx2<TwoRows32>(set, p, end);
}

const unsigned char* FindSetOrEndAvx2(const ScanSet& set, const unsigned char* p,
                                      const unsigned char* end) {
  return set.onePerNibble_         ? FindSetOrEndAvx2<OnePerNibble32>(set, p, end)
         : set.othersOnePerNibble_ ? FindSetOrEndAvx2<OthersOnePerNibble32>(set, p, end)
                                   : FindSetOrEndAvx2<TwoRows32>(set, p, end);
}

// The kernels, compiled for AVX2 (and the population count every AVX2 processor has).
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,popcnt"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,popcnt")
#endif

struct Avx2Ops {
  using Vec = __m256i;
  static constexpr int kWidth = 32;
  static constexpr int kBits = 1;
  static constexpr std::uint64_t kAll = 0xFFFFFFFF;
  static Vec Load(const unsigned char* p) { return Load32(p); }
  static Vec Splat(unsigned char c) { return _mm256_set1_epi8(static_cast<char>(c)); }
  static Vec Zero() { return _mm256_setzero_si256(); }
  static Vec Equal(Vec a, Vec b) { return _mm256_cmpeq_epi8(a, b); }
  static Vec And(Vec a, Vec b) { return _mm256_and_si256(a, b); }
  static Vec AndNot(Vec a, Vec b) { return _mm256_andnot_si256(a, b); }
  static Vec Sub(Vec a, Vec b) { return _mm256_sub_epi8(a, b); }
  static std::uint64_t Bits(Vec m) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(m)); }
  static std::uint64_t Sum(Vec counts) {
    const __m256i sums = _mm256_sad_epu8(counts, Zero());
    const __m128i half =
        _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(half)) +
           static_cast<std::uint64_t>(_mm_extract_epi64(half, 1));
  }
};

namespace avx2 {
#include "support/scan/scan_kernels.inc"
}  // namespace avx2

const unsigned char* SkipCountingAvx2(const ScanSet& set, const unsigned char* p,
                                      const unsigned char* end, std::int64_t& lineFeeds) {
  return set.onePerNibble_
             ? avx2::SkipCountingKernel<Avx2Ops, OnePerNibble32>(set, p, end, lineFeeds)
         : set.othersOnePerNibble_
             ? avx2::SkipCountingKernel<Avx2Ops, OthersOnePerNibble32>(set, p, end, lineFeeds)
             : avx2::SkipCountingKernel<Avx2Ops, TwoRows32>(set, p, end, lineFeeds);
}

StretchCount CountStretchAvx2(const ScanSet& set, const unsigned char* p, const unsigned char* end,
                              bool afterMember) {
  return set.onePerNibble_ ? avx2::CountKernel<Avx2Ops, OnePerNibble32>(set, p, end, afterMember)
         : set.othersOnePerNibble_
             ? avx2::CountKernel<Avx2Ops, OthersOnePerNibble32>(set, p, end, afterMember)
             : avx2::CountKernel<Avx2Ops, TwoRows32>(set, p, end, afterMember);
}

std::size_t SameSetPrefixAvx2(const ScanSet& set, const unsigned char* a, const unsigned char* b,
                              std::size_t n) {
  return set.onePerNibble_ ? avx2::SamePrefixKernel<Avx2Ops, OnePerNibble32>(set, a, b, n)
         : set.othersOnePerNibble_
             ? avx2::SamePrefixKernel<Avx2Ops, OthersOnePerNibble32>(set, a, b, n)
             : avx2::SamePrefixKernel<Avx2Ops, TwoRows32>(set, a, b, n);
}

const unsigned char* FindLastSetAvx2(const ScanSet& set, const unsigned char* p,
                                     const unsigned char* end) {
  return set.onePerNibble_ ? avx2::FindLastKernel<Avx2Ops, OnePerNibble32>(set, p, end)
         : set.othersOnePerNibble_
             ? avx2::FindLastKernel<Avx2Ops, OthersOnePerNibble32>(set, p, end)
             : avx2::FindLastKernel<Avx2Ops, TwoRows32>(set, p, end);
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

// With BMI1, which every processor with AVX2 has, for the bit operations of the common values.
bool ProcessorHasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi");
}

#endif  // __x86_64__

#if defined(__aarch64__)

// ---- NEON, part of every arm64 processor ------------------------------------------------------
// Each step looks at 16 bytes; the tail is scalar. A table lookup by the low four bits of each
// byte classifies it as in the AVX2 variant. NEON has no byte mask to an integer: narrowing each
// 16-bit lane by four bits leaves four bits per byte in one 64-bit word, so the first set byte is
// the word's trailing zero count divided by four.

std::uint64_t Nibbles(uint8x16_t mask) {
  return vget_lane_u64(vreinterpret_u64_u8(vshrn_n_u16(vreinterpretq_u16_u8(mask), 4)), 0);
}

struct OnePerNibble16 {
  explicit OnePerNibble16(const ScanSet& set) : table(vld1q_u8(set.byNibble_)) {}
  uint8x16_t Members(uint8x16_t v) const {
    return vceqq_u8(vqtbl1q_u8(table, vandq_u8(v, vdupq_n_u8(15))), v);
  }
  uint8x16_t table;
};

struct TwoRows16 {
  explicit TwoRows16(const ScanSet& set)
      : low(vld1q_u8(set.lowRows_)), high(vld1q_u8(set.highRows_)) {}
  uint8x16_t Members(uint8x16_t v) const {
    const uint8x16_t index = vandq_u8(v, vdupq_n_u8(15));
    const uint8x16_t top = vreinterpretq_u8_s8(vshrq_n_s8(vreinterpretq_s8_u8(v), 7));
    const uint8x16_t rows = vbslq_u8(top, vqtbl1q_u8(high, index), vqtbl1q_u8(low, index));
    const uint8x16_t bit =
        vshlq_u8(vdupq_n_u8(1), vreinterpretq_s8_u8(vandq_u8(vshrq_n_u8(v, 4), vdupq_n_u8(7))));
    return vtstq_u8(rows, bit);
  }
  uint8x16_t low, high;
};

struct OthersOnePerNibble16 {
  explicit OthersOnePerNibble16(const ScanSet& set) : table(vld1q_u8(set.othersByNibble_)) {}
  uint8x16_t Members(uint8x16_t v) const {
    return vmvnq_u8(vceqq_u8(vqtbl1q_u8(table, vandq_u8(v, vdupq_n_u8(15))), v));
  }
  uint8x16_t table;
};

template <typename Classes>
const unsigned char* SkipSetBytesNeon(const ScanSet& set, const unsigned char* p,
                                      const unsigned char* end) {
  const Classes classes(set);
  while (end - p >= 64) {
    const uint8x16_t all =
        vandq_u8(vandq_u8(classes.Members(vld1q_u8(p)), classes.Members(vld1q_u8(p + 16))),
                 vandq_u8(classes.Members(vld1q_u8(p + 32)), classes.Members(vld1q_u8(p + 48))));
    if (vminvq_u8(all) != 0xFF) break;
    p += 64;
  }
  while (end - p >= 16) {
    const std::uint64_t others = ~Nibbles(classes.Members(vld1q_u8(p)));
    if (others != 0) return p + (__builtin_ctzll(others) >> 2);
    p += 16;
  }
  return SkipSetBytesScalar(set, p, end);
}

template <typename Classes>
const unsigned char* FindSetOrEndNeon(const ScanSet& set, const unsigned char* p,
                                      const unsigned char* end) {
  const Classes classes(set);
  const uint8x16_t endByte = vdupq_n_u8(kEndByte);
  while (end - p >= 16) {
    const uint8x16_t v = vld1q_u8(p);
    const std::uint64_t found = Nibbles(vorrq_u8(classes.Members(v), vceqq_u8(v, endByte)));
    if (found != 0) return p + (__builtin_ctzll(found) >> 2);
    p += 16;
  }
  return FindSetOrEndScalar(set, p, end);
}

const unsigned char* SkipSetBytesNeon(const ScanSet& set, const unsigned char* p,
                                      const unsigned char* end) {
  return set.onePerNibble_         ? SkipSetBytesNeon<OnePerNibble16>(set, p, end)
         : set.othersOnePerNibble_ ? SkipSetBytesNeon<OthersOnePerNibble16>(set, p, end)
                                   : SkipSetBytesNeon<TwoRows16>(set, p, end);
}

const unsigned char* FindSetOrEndNeon(const ScanSet& set, const unsigned char* p,
                                      const unsigned char* end) {
  return set.onePerNibble_         ? FindSetOrEndNeon<OnePerNibble16>(set, p, end)
         : set.othersOnePerNibble_ ? FindSetOrEndNeon<OthersOnePerNibble16>(set, p, end)
                                   : FindSetOrEndNeon<TwoRows16>(set, p, end);
}

struct NeonOps {
  using Vec = uint8x16_t;
  static constexpr int kWidth = 16;
  static constexpr int kBits = 4;
  static constexpr std::uint64_t kAll = ~std::uint64_t{0};
  static Vec Load(const unsigned char* p) { return vld1q_u8(p); }
  static Vec Splat(unsigned char c) { return vdupq_n_u8(c); }
  static Vec Zero() { return vdupq_n_u8(0); }
  static Vec Equal(Vec a, Vec b) { return vceqq_u8(a, b); }
  static Vec And(Vec a, Vec b) { return vandq_u8(a, b); }
  static Vec AndNot(Vec a, Vec b) { return vbicq_u8(b, a); }
  static Vec Sub(Vec a, Vec b) { return vsubq_u8(a, b); }
  static std::uint64_t Bits(Vec m) { return Nibbles(m); }
  static std::uint64_t Sum(Vec counts) { return vaddlvq_u8(counts); }
};

namespace neon {
#include "support/scan/scan_kernels.inc"
}  // namespace neon

// Calls `run` with the set's members test as a type.
template <typename Run>
auto WithNibbles(const ScanSet& set, Run run) {
  return set.onePerNibble_         ? run(std::type_identity<OnePerNibble16>())
         : set.othersOnePerNibble_ ? run(std::type_identity<OthersOnePerNibble16>())
                                   : run(std::type_identity<TwoRows16>());
}

const unsigned char* SkipCountingNeon(const ScanSet& set, const unsigned char* p,
                                      const unsigned char* end, std::int64_t& lineFeeds) {
  return WithNibbles(set, [&](auto members) {
    using Members = typename decltype(members)::type;
    return neon::SkipCountingKernel<NeonOps, Members>(set, p, end, lineFeeds);
  });
}

StretchCount CountStretchNeon(const ScanSet& set, const unsigned char* p, const unsigned char* end,
                              bool afterMember) {
  return WithNibbles(set, [&](auto members) {
    using Members = typename decltype(members)::type;
    return neon::CountKernel<NeonOps, Members>(set, p, end, afterMember);
  });
}

std::size_t SameSetPrefixNeon(const ScanSet& set, const unsigned char* a, const unsigned char* b,
                              std::size_t n) {
  return WithNibbles(set, [&](auto members) {
    using Members = typename decltype(members)::type;
    return neon::SamePrefixKernel<NeonOps, Members>(set, a, b, n);
  });
}

const unsigned char* FindLastSetNeon(const ScanSet& set, const unsigned char* p,
                                     const unsigned char* end) {
  return WithNibbles(set, [&](auto members) {
    using Members = typename decltype(members)::type;
    return neon::FindLastKernel<NeonOps, Members>(set, p, end);
  });
}

#endif  // __aarch64__

// Chosen on the first search, so that nothing runs before main.
bool chosen = false;
ScanVariant active = ScanVariant::kScalar;

ScanVariant Active() {
  if (!chosen) {
    active = ScanVariantAvailable(ScanVariant::kAvx2)   ? ScanVariant::kAvx2
             : ScanVariantAvailable(ScanVariant::kSse2) ? ScanVariant::kSse2
             : ScanVariantAvailable(ScanVariant::kNeon) ? ScanVariant::kNeon
                                                        : ScanVariant::kScalar;
    chosen = true;
  }
  return active;
}

}  // namespace

bool ScanVariantAvailable(ScanVariant variant) {
  switch (variant) {
    case ScanVariant::kScalar:
      return true;
#if defined(__x86_64__)
    case ScanVariant::kSse2:
      return true;
    case ScanVariant::kAvx2:
      return ProcessorHasAvx2();
#else
    case ScanVariant::kSse2:
    case ScanVariant::kAvx2:
      return false;
#endif
#if defined(__aarch64__)
    case ScanVariant::kNeon:
      return true;
#else
    case ScanVariant::kNeon:
      return false;
#endif
  }
  return false;
}

ScanVariant ActiveScanVariant() { return Active(); }

const ScanSet& PreparedScan(const CharSet& set) {
  if (set == Blanks) return BlankScan;
  // The sets prepared last, the oldest replaced first.
  static ScanSet prepared[kPreparedSets] = {ScanSet(Blanks), ScanSet(Blanks), ScanSet(Blanks),
                                            ScanSet(Blanks)};
  static int oldest = 0;
  for (const ScanSet& scan : prepared) {
    if (scan.Set() == set) return scan;
  }
  ScanSet& replaced = prepared[oldest];
  oldest = (oldest + 1) % kPreparedSets;
  replaced = ScanSet(set);
  return replaced;
}

void UseScanVariant(ScanVariant variant) {
  active = variant;
  chosen = true;
}

const unsigned char* SkipSetBytes(const ScanSet& set, const unsigned char* p,
                                  const unsigned char* end) {
  switch (Active()) {
#if defined(__x86_64__)
    case ScanVariant::kAvx2:
      return SkipSetBytesAvx2(set, p, end);
    case ScanVariant::kSse2:
      return SkipSetBytesSse2(set, p, end);
#endif
#if defined(__aarch64__)
    case ScanVariant::kNeon:
      return SkipSetBytesNeon(set, p, end);
#endif
    default:
      return SkipSetBytesScalar(set, p, end);
  }
}

const unsigned char* FindSetOrEnd(const ScanSet& set, const unsigned char* p,
                                  const unsigned char* end) {
  switch (Active()) {
#if defined(__x86_64__)
    case ScanVariant::kAvx2:
      return FindSetOrEndAvx2(set, p, end);
    case ScanVariant::kSse2:
      return FindSetOrEndSse2(set, p, end);
#endif
#if defined(__aarch64__)
    case ScanVariant::kNeon:
      return FindSetOrEndNeon(set, p, end);
#endif
    default:
      return FindSetOrEndScalar(set, p, end);
  }
}

const unsigned char* SkipSetBytesCountingLineFeeds(const ScanSet& set, const unsigned char* p,
                                                   const unsigned char* end,
                                                   std::int64_t& lineFeeds) {
  switch (Active()) {
#if defined(__x86_64__)
    case ScanVariant::kAvx2:
      return SkipCountingAvx2(set, p, end, lineFeeds);
    case ScanVariant::kSse2:
      return SkipCountingSse2(set, p, end, lineFeeds);
#endif
#if defined(__aarch64__)
    case ScanVariant::kNeon:
      return SkipCountingNeon(set, p, end, lineFeeds);
#endif
    default:
      return SkipCountingScalar(set, p, end, lineFeeds);
  }
}

StretchCount CountStretch(const ScanSet& set, const unsigned char* p, const unsigned char* end,
                          bool afterMember) {
  switch (Active()) {
#if defined(__x86_64__)
    case ScanVariant::kAvx2:
      return CountStretchAvx2(set, p, end, afterMember);
    case ScanVariant::kSse2:
      return CountStretchSse2(set, p, end, afterMember);
#endif
#if defined(__aarch64__)
    case ScanVariant::kNeon:
      return CountStretchNeon(set, p, end, afterMember);
#endif
    default:
      return CountStretchScalar(set, p, end, afterMember);
  }
}

std::size_t SameSetPrefix(const ScanSet& set, const unsigned char* a, const unsigned char* b,
                          std::size_t n) {
  switch (Active()) {
#if defined(__x86_64__)
    case ScanVariant::kAvx2:
      return SameSetPrefixAvx2(set, a, b, n);
    case ScanVariant::kSse2:
      return SameSetPrefixSse2(set, a, b, n);
#endif
#if defined(__aarch64__)
    case ScanVariant::kNeon:
      return SameSetPrefixNeon(set, a, b, n);
#endif
    default:
      return SameSetPrefixScalar(set, a, b, n);
  }
}

const unsigned char* FindLastSet(const ScanSet& set, const unsigned char* p,
                                 const unsigned char* end) {
  switch (Active()) {
#if defined(__x86_64__)
    case ScanVariant::kAvx2:
      return FindLastSetAvx2(set, p, end);
    case ScanVariant::kSse2:
      return FindLastSetSse2(set, p, end);
#endif
#if defined(__aarch64__)
    case ScanVariant::kNeon:
      return FindLastSetNeon(set, p, end);
#endif
    default:
      return FindLastSetScalar(set, p, end);
  }
}
