#include "support/common_values.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "support/blank_scan.h"
#include "support/char_set.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif
#if defined(__aarch64__)
#include <arm_neon.h>
#endif

namespace {

// ---- classes: 64 bytes at a time, one bit a byte (bit i for byte i of the chunk) ---------------

constexpr std::size_t kChunk = 64;

// The classes of a chunk of the first string, and where the second differs from it. A byte 26
// (or any byte outside the kind's alphabet) is in no class. A classifier fills the classes its
// kind reads: blank, digit and sign for integers; those, point and expo for reals; blank, and
// expo (e or E), y, s, n, o for yes/no (each letter in either case).
struct ChunkMasks {
  std::uint64_t blank, digit, sign, point, expo, y, s, n, o, differ;
};

// Each variant is a type whose Classify(a, b, m) puts the 64 bytes at `a`, and where the 64 at
// `b` differ from them, into `m`.

// The class of each byte as an index into the masks of the plain loop (kNoClass for none).
enum ByteClass : std::uint8_t {
  bcBlank,
  bcDigit,
  bcSign,
  bcPoint,
  bcExpo,
  bcY,
  bcS,
  bcN,
  bcO,
  bcNone,
};

constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  classes.fill(bcNone);
  for (unsigned char c : {'\t', '\n', '\r', ' '}) classes[c] = bcBlank;
  for (int c = '0'; c <= '9'; ++c) classes[c] = bcDigit;
  classes['+'] = classes['-'] = bcSign;
  classes['.'] = bcPoint;
  classes['e'] = classes['E'] = bcExpo;
  classes['y'] = classes['Y'] = bcY;
  classes['s'] = classes['S'] = bcS;
  classes['n'] = classes['N'] = bcN;
  classes['o'] = classes['O'] = bcO;
  return classes;
}();

// The plain loop: every class, whatever the kind.
template <ValueKind>
struct ScalarClasses {
  static void Classify(const unsigned char* a, const unsigned char* b, ChunkMasks& m) {
    std::uint64_t masks[bcNone + 1] = {};
    std::uint64_t differ = 0;
    for (std::size_t i = 0; i < kChunk; ++i) {
      masks[kByteClasses[a[i]]] |= std::uint64_t{1} << i;
      differ |= std::uint64_t{a[i] != b[i]} << i;
    }
    m = {masks[bcBlank], masks[bcDigit], masks[bcSign], masks[bcPoint], masks[bcExpo],
         masks[bcY],     masks[bcS],     masks[bcN],    masks[bcO],     differ};
  }
};

#if defined(__x86_64__)

// ---- SSE2, part of every x86-64 processor: four blocks of 16 a chunk --------------------------
// A digit is a byte that, moved by 0x50, is below -118 as a signed byte ('0' becomes -128); a
// letter in either case is the small letter once 0x20 is set in it.

std::uint64_t Bits16(__m128i lanes, int block) {
  return std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(lanes))} << (16 * block);
}

template <ValueKind K>
struct Sse2Classes {
  static void Classify(const unsigned char* a, const unsigned char* b, ChunkMasks& m) {
    const auto splat = [](char c) { return _mm_set1_epi8(c); };
    std::uint64_t same = 0;
    for (int k = 0; k < 4; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 16 * k));
      const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 16 * k));
      same |= Bits16(_mm_cmpeq_epi8(v, w), k);
      m.blank |=
          Bits16(_mm_or_si128(
                     _mm_or_si128(_mm_cmpeq_epi8(v, splat(' ')), _mm_cmpeq_epi8(v, splat('\n'))),
                     _mm_or_si128(_mm_cmpeq_epi8(v, splat('\t')), _mm_cmpeq_epi8(v, splat('\r')))),
                 k);
      if constexpr (K != vkYesNo) {
        m.digit |= Bits16(_mm_cmplt_epi8(_mm_add_epi8(v, splat(0x50)), splat(-118)), k);
        m.sign |=
            Bits16(_mm_or_si128(_mm_cmpeq_epi8(v, splat('+')), _mm_cmpeq_epi8(v, splat('-'))), k);
      }
      const __m128i small = _mm_or_si128(v, splat(0x20));
      if constexpr (K == vkReal) {
        m.point |= Bits16(_mm_cmpeq_epi8(v, splat('.')), k);
      }
      if constexpr (K != vkInteger64) {
        m.expo |= Bits16(_mm_cmpeq_epi8(small, splat('e')), k);
      }
      if constexpr (K == vkYesNo) {
        m.y |= Bits16(_mm_cmpeq_epi8(small, splat('y')), k);
        m.s |= Bits16(_mm_cmpeq_epi8(small, splat('s')), k);
        m.n |= Bits16(_mm_cmpeq_epi8(small, splat('n')), k);
        m.o |= Bits16(_mm_cmpeq_epi8(small, splat('o')), k);
      }
    }
    m.differ = ~same;
  }
};

// ---- AVX2, only where the processor reports it: two blocks of 32 a chunk ----------------------
// A blank is a byte equal to the entry its low four bits pick from a table of the four blanks
// (they share no low bits; a byte from 0x80 picks 0).

__attribute__((target("avx2"))) __m256i Splat32(char c) { return _mm256_set1_epi8(c); }

__attribute__((target("avx2"))) std::uint64_t Bits32(__m256i lanes, int block) {
  return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(lanes))} << (32 * block);
}

template <ValueKind K>
struct Avx2Classes {
  __attribute__((target("avx2"))) static void Classify(const unsigned char* a,
                                                       const unsigned char* b, ChunkMasks& m) {
    const __m256i blanks =
        _mm256_setr_epi8(' ', -1, -1, -1, -1, -1, -1, -1, -1, '\t', '\n', -1, -1, '\r', -1, -1, ' ',
                         -1, -1, -1, -1, -1, -1, -1, -1, '\t', '\n', -1, -1, '\r', -1, -1);
    std::uint64_t same = 0;
    for (int k = 0; k < 2; ++k) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + 32 * k));
      const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + 32 * k));
      same |= Bits32(_mm256_cmpeq_epi8(v, w), k);
      m.blank |= Bits32(_mm256_cmpeq_epi8(_mm256_shuffle_epi8(blanks, v), v), k);
      if constexpr (K != vkYesNo) {
        m.digit |= Bits32(_mm256_cmpgt_epi8(Splat32(-118), _mm256_add_epi8(v, Splat32(0x50))), k);
        m.sign |= Bits32(
            _mm256_or_si256(_mm256_cmpeq_epi8(v, Splat32('+')), _mm256_cmpeq_epi8(v, Splat32('-'))),
            k);
      }
      const __m256i small = _mm256_or_si256(v, Splat32(0x20));
      if constexpr (K == vkReal) {
        m.point |= Bits32(_mm256_cmpeq_epi8(v, Splat32('.')), k);
      }
      if constexpr (K != vkInteger64) {
        m.expo |= Bits32(_mm256_cmpeq_epi8(small, Splat32('e')), k);
      }
      if constexpr (K == vkYesNo) {
        m.y |= Bits32(_mm256_cmpeq_epi8(small, Splat32('y')), k);
        m.s |= Bits32(_mm256_cmpeq_epi8(small, Splat32('s')), k);
        m.n |= Bits32(_mm256_cmpeq_epi8(small, Splat32('n')), k);
        m.o |= Bits32(_mm256_cmpeq_epi8(small, Splat32('o')), k);
      }
    }
    m.differ = ~same;
  }
};

#endif  // __x86_64__

#if defined(__aarch64__)

// ---- NEON, part of every arm64 processor: four blocks of 16 a chunk ---------------------------
// NEON has no byte mask to an integer: each lane keeps its bit's weight (1 to 128, twice over),
// and three rounds of pairwise adds sum each eight lanes into one byte of the 64-bit mask.

std::uint64_t Bits64(uint8x16_t b0, uint8x16_t b1, uint8x16_t b2, uint8x16_t b3) {
  static const std::uint8_t kWeights[16] = {1, 2, 4, 8, 16, 32, 64, 128,
                                            1, 2, 4, 8, 16, 32, 64, 128};
  const uint8x16_t weights = vld1q_u8(kWeights);
  const uint8x16_t low = vpaddq_u8(vandq_u8(b0, weights), vandq_u8(b1, weights));
  const uint8x16_t high = vpaddq_u8(vandq_u8(b2, weights), vandq_u8(b3, weights));
  uint8x16_t sum = vpaddq_u8(low, high);
  sum = vpaddq_u8(sum, sum);
  return vgetq_lane_u64(vreinterpretq_u64_u8(sum), 0);
}

template <ValueKind K>
struct NeonClasses {
  static void Classify(const unsigned char* a, const unsigned char* b, ChunkMasks& m) {
    const auto is = [](uint8x16_t v, unsigned char c) { return vceqq_u8(v, vdupq_n_u8(c)); };
    uint8x16_t v[4], same[4], blank[4], digit[4], sign[4], point[4], expo[4], y[4], s[4], n[4],
        o[4];
    for (int k = 0; k < 4; ++k) {
      v[k] = vld1q_u8(a + 16 * k);
      same[k] = vceqq_u8(v[k], vld1q_u8(b + 16 * k));
      blank[k] = vorrq_u8(vorrq_u8(is(v[k], ' '), is(v[k], '\n')),
                          vorrq_u8(is(v[k], '\t'), is(v[k], '\r')));
      digit[k] = vcleq_u8(vsubq_u8(v[k], vdupq_n_u8('0')), vdupq_n_u8(9));
      sign[k] = vorrq_u8(is(v[k], '+'), is(v[k], '-'));
      point[k] = is(v[k], '.');
      const uint8x16_t small = vorrq_u8(v[k], vdupq_n_u8(0x20));
      expo[k] = is(small, 'e');
      y[k] = is(small, 'y');
      s[k] = is(small, 's');
      n[k] = is(small, 'n');
      o[k] = is(small, 'o');
    }
    const auto bits = [](const uint8x16_t* lanes) {
      return Bits64(lanes[0], lanes[1], lanes[2], lanes[3]);
    };
    m.differ = ~bits(same);
    m.blank = bits(blank);
    if constexpr (K != vkYesNo) {
      m.digit = bits(digit);
      m.sign = bits(sign);
    }
    if constexpr (K == vkReal) m.point = bits(point);
    if constexpr (K != vkInteger64) m.expo = bits(expo);
    if constexpr (K == vkYesNo) {
      m.y = bits(y);
      m.s = bits(s);
      m.n = bits(n);
      m.o = bits(o);
    }
  }
};

#endif  // __aarch64__

// ---- the grammar of tokens, a chunk at a time -------------------------------------------------
// Each set of rules keeps the masks of the chunk before, so that a rule looking one or more
// bytes back sees across the chunk's start, and returns the faults of a chunk: bits at bytes
// where a rule breaks. A token that breaks a rule has a fault at one of its own bytes or at the
// blank that ends it; a byte outside the kind's classes and a byte that differs are faults.
// Before the first chunk stands a blank.

// `x` moved up by k bytes (1 <= k < 64), the bytes below coming from `before`, the same mask of
// the chunk before.
constexpr std::uint64_t Up(std::uint64_t x, std::uint64_t before, int k) {
  return (x << k) | (before >> (64 - k));
}

// The first byte outside `run` at or after each bit of `starts`, with the carry of the add kept
// across chunks for a run that goes on into the next chunk. Two starts never share a run.
std::uint64_t AfterRun(std::uint64_t starts, std::uint64_t run, std::uint64_t& carry) {
  std::uint64_t sum = 0;
  const bool first = __builtin_add_overflow(starts, run, &sum);
  const bool second = __builtin_add_overflow(sum, carry, &sum);
  carry = first || second;
  return sum & ~run;
}

// An optional sign, then 1 to 18 digits.
struct IntegerRules {
  std::uint64_t sign = 0, digit = 0, digits2 = 0, digits4 = 0, digits8 = 0;

  std::uint64_t Faults(const ChunkMasks& m, std::uint64_t afterBlank) {
    // Bytes ending a run of 2, 4, 8, 16 and 19 digits.
    const std::uint64_t d2 = m.digit & Up(m.digit, digit, 1);
    const std::uint64_t d4 = d2 & Up(d2, digits2, 2);
    const std::uint64_t d8 = d4 & Up(d4, digits4, 4);
    const std::uint64_t d16 = d8 & Up(d8, digits8, 8);
    const std::uint64_t d19 = d16 & Up(d2, digits2, 16) & Up(m.digit, digit, 18);
    const std::uint64_t faults = ~(m.blank | m.digit | m.sign) | m.differ | d19 |
                                 (m.sign & ~afterBlank) |           // a sign starts a token
                                 (Up(m.sign, sign, 1) & ~m.digit);  // and a digit follows it
    sign = m.sign;
    digit = m.digit;
    digits2 = d2;
    digits4 = d4;
    digits8 = d8;
    return faults;
  }
};

// An optional sign, digits with an optional point and digits (at least one digit), then
// optionally e or E, an optional sign and 1 or 2 digits; fewer than 64 bytes.
struct RealRules {
  std::uint64_t digit = 0, sign = 0, point = 0, expo = 0, bare = 0, expoSign = 0, expoDigit = 0,
                afterPoint = 0;
  int open = 0;  // the bytes of the token that reaches the chunk's start, before it

  std::uint64_t Faults(const ChunkMasks& m, std::uint64_t afterBlank) {
    const std::uint64_t afterDigit = Up(m.digit, digit, 1), afterSign = Up(m.sign, sign, 1),
                        afterPt = Up(m.point, point, 1), afterE = Up(m.expo, expo, 1);
    std::uint64_t faults = ~(m.blank | m.digit | m.sign | m.point | m.expo) | m.differ;
    faults |= m.sign & ~(afterBlank | afterE);            // a sign starts a token or follows an e
    faults |= afterSign & ~(m.digit | m.point);           // a digit or a point follows a sign
    faults |= m.expo & ~(afterDigit | afterPt);           // an e follows a digit or a point
    faults |= afterE & ~(m.sign | m.digit);               // a sign or a digit follows an e
    const std::uint64_t bareNow = m.point & ~afterDigit;  // a point after no digit
    faults |= Up(bareNow, bare, 1) & ~m.digit;            // has a digit after it
    // After a point, digits and then a blank or an e.
    faults |= AfterRun(afterPt, m.digit, afterPoint) & ~(m.blank | m.expo);
    // After the sign of an exponent a digit; after its first digit a digit or a blank, and after
    // a second digit a blank.
    const std::uint64_t s = m.sign & afterE, afterS = Up(s, expoSign, 1);
    faults |= afterS & ~m.digit;
    const std::uint64_t first = (afterE & m.digit) | afterS;
    faults |= Up(first, expoDigit, 1) & ~(m.digit | m.blank);
    faults |= Up(first, expoDigit, 2) & afterDigit & ~m.blank;
    // A token of 64 bytes or more: the one that reaches the chunk's start; any later one ends
    // within the chunk. Past a fault `open` is never read again.
    const int lead = std::countr_zero(m.blank);
    faults |= open + lead >= 64 ? 1 : 0;
    open = m.blank == 0 ? open + 64 : std::countl_zero(m.blank);
    digit = m.digit;
    sign = m.sign;
    point = m.point;
    expo = m.expo;
    bare = bareNow;
    expoSign = s;
    expoDigit = first;
    return faults;
  }
};

// "yes" or "no", each letter in either case. A token starts with y or n, and then each letter
// has the one letter, or the blank, that may follow it.
struct YesNoRules {
  std::uint64_t y = 0, e = 0, n = 0, last = 0;

  std::uint64_t Faults(const ChunkMasks& m, std::uint64_t afterBlank) {
    const std::uint64_t starts = ~m.blank & afterBlank;
    const std::uint64_t ends = m.s | m.o;  // the last letters
    const std::uint64_t faults = ~(m.blank | m.y | m.expo | m.s | m.n | m.o) | m.differ |
                                 (starts & ~(m.y | m.n)) | (Up(m.y, y, 1) & ~m.expo) |
                                 (Up(m.expo, e, 1) & ~m.s) | (Up(m.n, n, 1) & ~m.o) |
                                 (Up(ends, last, 1) & ~m.blank);
    y = m.y;
    e = m.expo;
    n = m.n;
    last = ends;
    return faults;
  }
};

// ---- the scan ---------------------------------------------------------------------------------

template <typename Rules, typename Classes>
ValuesPrefix Scan(const unsigned char* a, const unsigned char* b, std::size_t size) {
  Rules rules;
  std::uint64_t blankBefore = ~std::uint64_t{0};
  std::size_t passable = 0;  // the byte after the last blank of the chunks before
  std::int64_t tokens = 0;   // tokens that start in the chunks before
  std::size_t base = 0;
  // Takes the chunk at `base`; false at a fault, with the prefix then in `prefix`.
  ValuesPrefix prefix;
  const auto take = [&](const ChunkMasks& m) {
    const std::uint64_t afterBlank = Up(m.blank, blankBefore, 1);
    const std::uint64_t faults = rules.Faults(m, afterBlank);
    const std::uint64_t starts = ~m.blank & afterBlank;
    if (faults != 0) {
      // Pass up to the start of the token that holds the first fault (or that the blank with
      // the fault ends), or up to the fault among blanks.
      const int at = std::countr_zero(faults);
      const std::uint64_t below = (std::uint64_t{1} << at) - 1;
      const std::uint64_t blanks = m.blank & below;
      prefix.Bytes = blanks != 0
                         ? base + kChunk - static_cast<std::size_t>(std::countl_zero(blanks))
                         : passable;
      prefix.Values = tokens + std::popcount(starts & below) -
                      (prefix.Bytes < base + static_cast<std::size_t>(at));  // its own start
      return false;
    }
    tokens += std::popcount(starts);
    if (m.blank != 0) {
      passable = base + kChunk - static_cast<std::size_t>(std::countl_zero(m.blank));
    }
    blankBefore = m.blank;
    base += kChunk;
    return true;
  };
  for (; size - base >= kChunk;) {
    ChunkMasks m{};
    Classes::Classify(a + base, b + base, m);
    if (!take(m)) return prefix;
  }
  // The last bytes, followed by bytes 0, which are in no class: a fault at the end.
  unsigned char lastA[kChunk] = {}, lastB[kChunk] = {};
  if (size > base) {
    std::memcpy(lastA, a + base, size - base);
    std::memcpy(lastB, b + base, size - base);
  }
  ChunkMasks m{};
  Classes::Classify(lastA, lastB, m);
  take(m);
  return prefix;
}

#if defined(__x86_64__)
// The scan with AVX2 classes, all of it compiled for AVX2 so that they are inlined into it.
template <typename Rules, ValueKind K>
__attribute__((target("avx2"), flatten)) ValuesPrefix ScanAvx2(const unsigned char* a,
                                                               const unsigned char* b,
                                                               std::size_t size) {
  return Scan<Rules, Avx2Classes<K>>(a, b, size);
}
#endif

template <typename Rules, ValueKind K>
ValuesPrefix ScanActive(const unsigned char* a, const unsigned char* b, std::size_t size) {
  switch (ActiveScanVariant()) {
#if defined(__x86_64__)
    case ScanVariant::kAvx2:
      return ScanAvx2<Rules, K>(a, b, size);
    case ScanVariant::kSse2:
      return Scan<Rules, Sse2Classes<K>>(a, b, size);
#endif
#if defined(__aarch64__)
    case ScanVariant::kNeon:
      return Scan<Rules, NeonClasses<K>>(a, b, size);
#endif
    default:
      return Scan<Rules, ScalarClasses<K>>(a, b, size);
  }
}

const unsigned char* Bytes(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

}  // namespace

ValuesPrefix CommonValuesPrefix(std::string_view a, std::string_view b, ValueKind kind) {
  const std::size_t size = std::min(a.size(), b.size());
  switch (kind) {
    case vkInteger64:
      return ScanActive<IntegerRules, vkInteger64>(Bytes(a), Bytes(b), size);
    case vkReal:
      return ScanActive<RealRules, vkReal>(Bytes(a), Bytes(b), size);
    case vkYesNo:
      return ScanActive<YesNoRules, vkYesNo>(Bytes(a), Bytes(b), size);
  }
  return {};
}

CommonRun SkipCommonValues(CheckStream& first, CheckStream& second, ValueKind kind) {
  CommonRun run;
  if (first.AtEnd() || second.AtEnd() || first.Current != second.Current ||
      !Blanks.Contains(first.Current)) {
    return run;
  }
  const ValuesPrefix prefix = CommonValuesPrefix(first.Buffered(), second.Buffered(), kind);
  run.Bytes = 1 + static_cast<std::int64_t>(prefix.Bytes);
  run.Tokens = prefix.Values;
  first.Pass(prefix.Bytes);
  second.Pass(prefix.Bytes);
  return run;
}
