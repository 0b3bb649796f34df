#include "support/common_values.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "support/scan/blank_scan.h"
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

// The classes of a chunk of the first string, and `other`: its bytes outside the classes its
// kind reads (a byte 26 among them), and where the second string differs from it. A classifier
// fills the classes its kind reads: blank, digit and sign for integers; those, point and expo
// for reals; blank, and expo (e or E), y, s, n, o for yes/no (each letter in either case).
struct ChunkMasks {
  std::uint64_t blank, digit, sign, point, expo, y, s, n, o, other;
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
template <ValueKind K>
struct ScalarClasses {
  static constexpr bool kFour = false;
  static void Classify(const unsigned char* a, const unsigned char* b, ChunkMasks& m) {
    constexpr unsigned kRead =
        K == vkInteger64 ? 1u << bcBlank | 1u << bcDigit | 1u << bcSign
        : K == vkReal
            ? 1u << bcBlank | 1u << bcDigit | 1u << bcSign | 1u << bcPoint | 1u << bcExpo
            : 1u << bcBlank | 1u << bcExpo | 1u << bcY | 1u << bcS | 1u << bcN | 1u << bcO;
    std::uint64_t masks[bcNone + 1] = {};
    std::uint64_t other = 0;
    for (std::size_t i = 0; i < kChunk; ++i) {
      const unsigned c = kByteClasses[a[i]];
      masks[c] |= std::uint64_t{1} << i;
      other |= std::uint64_t{a[i] != b[i] || ((kRead >> c) & 1) == 0} << i;
    }
    m = {masks[bcBlank], masks[bcDigit], masks[bcSign], masks[bcPoint], masks[bcExpo],
         masks[bcY],     masks[bcS],     masks[bcN],    masks[bcO],     other};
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
  static constexpr bool kFour = false;
  static void Classify(const unsigned char* a, const unsigned char* b, ChunkMasks& m) {
    const auto splat = [](char c) { return _mm_set1_epi8(c); };
    const auto is = [&](__m128i v, char c) { return _mm_cmpeq_epi8(v, splat(c)); };
    std::uint64_t kept = 0;  // bytes in a class read, where the second string is the same
    for (int k = 0; k < 4; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 16 * k));
      const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 16 * k));
      const __m128i blank = _mm_or_si128(_mm_or_si128(is(v, ' '), is(v, '\n')),
                                         _mm_or_si128(is(v, '\t'), is(v, '\r')));
      __m128i read = blank;
      m.blank |= Bits16(blank, k);
      const auto add = [&](std::uint64_t& mask, __m128i lanes) {
        mask |= Bits16(lanes, k);
        read = _mm_or_si128(read, lanes);
      };
      if constexpr (K != vkYesNo) {
        add(m.digit, _mm_cmplt_epi8(_mm_add_epi8(v, splat(0x50)), splat(-118)));
        add(m.sign, _mm_or_si128(is(v, '+'), is(v, '-')));
      }
      const __m128i small = _mm_or_si128(v, splat(0x20));
      if constexpr (K == vkReal) add(m.point, is(v, '.'));
      if constexpr (K != vkInteger64) add(m.expo, is(small, 'e'));
      if constexpr (K == vkYesNo) {
        add(m.y, is(small, 'y'));
        add(m.s, is(small, 's'));
        add(m.n, is(small, 'n'));
        add(m.o, is(small, 'o'));
      }
      kept |= Bits16(_mm_and_si128(read, _mm_cmpeq_epi8(v, w)), k);
    }
    m.other = ~kept;
  }
};

// ---- AVX2, only where the processor reports it: two blocks of 32 a chunk ----------------------

__attribute__((target("avx2"))) __m256i Splat32(char c) { return _mm256_set1_epi8(c); }

__attribute__((target("avx2"))) __m256i Is32(__m256i v, char c) {
  return _mm256_cmpeq_epi8(v, Splat32(c));
}

__attribute__((target("avx2"))) std::uint64_t Bits32(__m256i lanes, int block) {
  return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(lanes))} << (32 * block);
}

// The blanks among 32 bytes: a blank is a byte equal to the entry its low four bits pick from a
// table of the four blanks (they share no low bits; a byte from 0x80 picks 0).
__attribute__((target("avx2"))) __m256i Blanks32(__m256i v) {
  const __m256i blanks =
      _mm256_setr_epi8(' ', -1, -1, -1, -1, -1, -1, -1, -1, '\t', '\n', -1, -1, '\r', -1, -1, ' ',
                       -1, -1, -1, -1, -1, -1, -1, -1, '\t', '\n', -1, -1, '\r', -1, -1);
  return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(blanks, v), v);
}

// The digits among 32 bytes: a byte that, moved by 0x50, is below -118 as a signed byte.
__attribute__((target("avx2"))) __m256i Digits32(__m256i v) {
  return _mm256_cmpgt_epi8(Splat32(-118), _mm256_add_epi8(v, Splat32(0x50)));
}

// Block k of 32 bytes at `a`, with the bytes where `b` differs from it or-ed into `differ`.
__attribute__((target("avx2"))) __m256i Load32(const unsigned char* a, const unsigned char* b,
                                               int k, __m256i& differ) {
  const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + 32 * k));
  const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + 32 * k));
  differ = _mm256_or_si256(differ, _mm256_xor_si256(v, w));
  return v;
}

// Where the 64 bytes at `b` differ from those at `a`, given `differ`, the two xor-ed and or-ed
// together: found again only where it is not all 0.
__attribute__((target("avx2"))) std::uint64_t Differ64(const unsigned char* a,
                                                       const unsigned char* b, __m256i differ) {
  if (_mm256_testz_si256(differ, differ)) return 0;
  std::uint64_t same = 0;
  for (int k = 0; k < 2; ++k) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + 32 * k));
    const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + 32 * k));
    same |= Bits32(_mm256_cmpeq_epi8(v, w), k);
  }
  return ~same;
}

// Yes/no answers with AVX2: the grammar is all in pairs of neighbouring bytes (a token starts
// after a blank with y or n, y is followed by e, e by s, n by o, and s and o by a blank), so
// that it is checked in the vector lanes, and only the blanks and the faults become masks. Each
// byte gets a code (1 for a blank, the low four bits of a letter of yes or no, 0 for any other
// byte), and a pair of codes is allowed where the entry the earlier code picks from one table
// shares a bit with the entry the later code picks from the other: a bit for each allowed pair.
// The chunk starts a byte early (the rules' kLookBack), so that its first judged byte has the
// byte before it in the chunk.
struct Avx2YesNoClasses {
  static constexpr bool kFour = false;
  __attribute__((target("avx2"))) static void Classify(const unsigned char* a,
                                                       const unsigned char* b, ChunkMasks& m) {
    // The allowed pairs, a bit each: blank-blank 0x01, blank-y 0x02, blank-n 0x04, y-e 0x08,
    // e-s 0x10, s-blank 0x20, n-o 0x40, o-blank 0x80. Codes: blank 1, s 3, e 5, y 9, n 14, o 15.
    const __m256i earlier = _mm256_setr_epi8(
        0, 0x07, 0, 0x20, 0, 0x10, 0, 0, 0, 0x08, 0, 0, 0, 0, 0x40, static_cast<char>(0x80), 0,
        0x07, 0, 0x20, 0, 0x10, 0, 0, 0, 0x08, 0, 0, 0, 0, 0x40, static_cast<char>(0x80));
    const __m256i later = _mm256_setr_epi8(0, static_cast<char>(0xA1), 0, 0x10, 0, 0x08, 0, 0, 0,
                                           0x02, 0, 0, 0, 0, 0x04, 0x40, 0, static_cast<char>(0xA1),
                                           0, 0x10, 0, 0x08, 0, 0, 0, 0x02, 0, 0, 0, 0, 0x04, 0x40);
    // The letters by their low four bits (a byte with 0x20 set never equals 0).
    const __m256i letters =
        _mm256_setr_epi8(0, 0, 0, 's', 0, 'e', 0, 0, 0, 'y', 0, 0, 0, 0, 'n', 'o', 0, 0, 0, 's', 0,
                         'e', 0, 0, 0, 'y', 0, 0, 0, 0, 'n', 'o');
    __m256i code[2], same[2];
    for (int k = 0; k < 2; ++k) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + 32 * k));
      same[k] =
          _mm256_cmpeq_epi8(v, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + 32 * k)));
      const __m256i blank = Blanks32(v);
      const __m256i small = _mm256_or_si256(v, Splat32(0x20));
      const __m256i letter = _mm256_cmpeq_epi8(_mm256_shuffle_epi8(letters, small), small);
      code[k] = _mm256_or_si256(_mm256_and_si256(_mm256_and_si256(letter, v), Splat32(0x0F)),
                                _mm256_and_si256(blank, Splat32(1)));
      m.blank |= Bits32(blank, k);
    }
    // The code of the byte before each byte: the chunk's first byte gets 0, and is not judged.
    const __m256i before[2] = {
        _mm256_alignr_epi8(code[0], _mm256_permute2x128_si256(code[0], code[0], 0x08), 15),
        _mm256_alignr_epi8(code[1], _mm256_permute2x128_si256(code[0], code[1], 0x21), 15)};
    for (int k = 0; k < 2; ++k) {
      const __m256i allowed = _mm256_and_si256(_mm256_shuffle_epi8(earlier, before[k]),
                                               _mm256_shuffle_epi8(later, code[k]));
      m.other |=
          Bits32(_mm256_cmpeq_epi8(_mm256_and_si256(allowed, same[k]), _mm256_setzero_si256()), k);
    }
  }
};

// The rules when the classes hold the whole grammar: every fault is a byte of `other`.
struct ByteFaultRules {
  static constexpr int kLookBack = 1;
  static constexpr bool kBlankInEveryChunk = false;
  std::uint64_t Faults(const ChunkMasks& m, std::uint64_t) { return m.other; }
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
  static constexpr bool kFour = false;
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
    uint8x16_t kept[4];  // bytes in a class read, where the second string is the same
    for (int k = 0; k < 4; ++k) {
      uint8x16_t read = blank[k];
      if constexpr (K != vkYesNo) read = vorrq_u8(read, vorrq_u8(digit[k], sign[k]));
      if constexpr (K == vkReal) read = vorrq_u8(read, point[k]);
      if constexpr (K != vkInteger64) read = vorrq_u8(read, expo[k]);
      if constexpr (K == vkYesNo) {
        read = vorrq_u8(vorrq_u8(read, vorrq_u8(y[k], s[k])), vorrq_u8(n[k], o[k]));
      }
      kept[k] = vandq_u8(read, same[k]);
    }
    m.other = ~bits(kept);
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
// blank that ends it; the bytes of `other` are faults.
// Before the first chunk stands a blank.

// `x` moved up by k bytes (1 <= k < 64), the bytes below coming from `before`, the same mask of
// the chunk before.
constexpr std::uint64_t Up(std::uint64_t x, std::uint64_t before, int k) {
  return (x << k) | (before >> (64 - k));
}

// An optional sign, then 1 to 18 digits.
struct IntegerRules {
  static constexpr int kLookBack = 0;
  static constexpr bool kBlankInEveryChunk = false;  // the rules keep the length
  std::uint64_t sign = 0, digit = 0, digits2 = 0, digits4 = 0, digits8 = 0;

  std::uint64_t Faults(const ChunkMasks& m, std::uint64_t afterBlank) {
    // Bytes ending a run of 2, 4, 8, 16 and 19 digits.
    const std::uint64_t d2 = m.digit & Up(m.digit, digit, 1);
    const std::uint64_t d4 = d2 & Up(d2, digits2, 2);
    const std::uint64_t d8 = d4 & Up(d4, digits4, 4);
    const std::uint64_t d16 = d8 & Up(d8, digits8, 8);
    const std::uint64_t d19 = d16 & Up(d2, digits2, 16) & Up(m.digit, digit, 18);
    const std::uint64_t faults = m.other | d19 | (m.sign & ~afterBlank) |  // a sign starts a token
                                 (Up(m.sign, sign, 1) & ~m.digit);         // and a digit follows it
    sign = m.sign;
    digit = m.digit;
    digits2 = d2;
    digits4 = d4;
    digits8 = d8;
    return faults;
  }
};

// An optional sign, digits with an optional point and digits (at least one digit), then
// optionally e or E, an optional sign and 1 or 2 digits; not holding a whole chunk (the scan
// tests that). Its rules look at most four bytes back, so that its chunks start four bytes
// early and the masks of the bytes before are not kept.
struct RealRules {
  static constexpr int kLookBack = 4;
  static constexpr bool kBlankInEveryChunk = true;
  std::uint64_t pointRun = 0;  // 1 if the chunk's first byte is in the digits after a point

  std::uint64_t Faults(const ChunkMasks& m, std::uint64_t afterBlank) {
    constexpr int kStride = 64 - kLookBack;
    const std::uint64_t afterDigit = m.digit << 1, afterSign = m.sign << 1,
                        afterPoint = m.point << 1, afterE = m.expo << 1;
    std::uint64_t faults = m.other;
    faults |= m.sign & ~(afterBlank | afterE);      // a sign starts a token or follows an e
    faults |= afterSign & ~(m.digit | m.point);     // a digit or a point follows a sign
    faults |= m.expo & ~(afterDigit | afterPoint);  // an e follows a digit or a point
    // After an e a sign or a digit, and after the sign of an exponent a digit.
    const std::uint64_t expoSign = m.sign & afterE;
    faults |= (afterE | expoSign << 1) & ~(m.digit | expoSign);
    faults |= ((m.point & ~afterDigit) << 1) & ~m.digit;  // a point after no digit has one after
    // The digits after a point end in anything but a second point (the add carries from the
    // byte after the point to the first byte past its digits).
    const std::uint64_t sum = afterPoint + m.digit + pointRun;
    faults |= sum & m.point;
    pointRun = ((sum ^ m.digit) >> kStride) & 1;
    // After the first digit of an exponent a digit or a blank, and after a second one a blank.
    const std::uint64_t first = (afterE & m.digit) | expoSign << 1;
    faults |= (first << 1) & ~(m.digit | m.blank);
    faults |= (first << 2) & afterDigit & ~m.blank;
    return faults;
  }
};

// "yes" or "no", each letter in either case. A token starts with y or n, and then each letter
// has the one letter, or the blank, that may follow it.
struct YesNoRules {
  static constexpr int kLookBack = 0;
  static constexpr bool kBlankInEveryChunk = false;  // the rules keep the length
  std::uint64_t y = 0, e = 0, n = 0, last = 0;

  std::uint64_t Faults(const ChunkMasks& m, std::uint64_t afterBlank) {
    const std::uint64_t starts = ~m.blank & afterBlank;
    const std::uint64_t ends = m.s | m.o;  // the last letters
    const std::uint64_t faults = m.other | (starts & ~(m.y | m.n)) | (Up(m.y, y, 1) & ~m.expo) |
                                 (Up(m.expo, e, 1) & ~m.s) | (Up(m.n, n, 1) & ~m.o) |
                                 (Up(ends, last, 1) & ~m.blank);
    y = m.y;
    e = m.expo;
    n = m.n;
    last = ends;
    return faults;
  }
};

// ---- four chunks at a time, with AVX2 ---------------------------------------------------------
// The classes of reals and integers with AVX2 also judge four chunks in a row at once, their
// rules side by side in the 64-bit lanes of a vector (kFour): Classify(a, b, masks, j) puts
// chunk j into `masks`, Faults finds the faults of the four, Chunk gives one chunk's classes
// to the rules of one chunk at a time, and Leave hands the rules what they keep of the last.
// A chunk judged alone takes the same code (OneOfFour).

// The classes of four chunks in a row as a code of a few bits a byte, each bit a mask in
// `low`, `mid` and `high` (the classes that read them say what the code is), with the blanks
// again in `blank`, and in `differ` the bytes where the second string differs.
struct FourMasks {
  alignas(32) std::uint64_t low[4], mid[4], high[4], blank[4], differ[4];
};

// What the rules of four chunks found: that they cannot judge them (the chunks are then judged
// one at a time), the faults of each, or that there is none and every chunk holds a blank.
enum FourFaults : std::uint8_t { fcDeclined, fcFaults, fcClean };

#if defined(__x86_64__)
// The operations on the masks of four chunks, one in each lane: the byte after each byte of
// the mask, and the bit operations.
__attribute__((target("avx2"))) inline __m256i After(__m256i x) { return _mm256_slli_epi64(x, 1); }
__attribute__((target("avx2"))) inline __m256i AndNot(__m256i x, __m256i y) {
  return _mm256_andnot_si256(y, x);
}
__attribute__((target("avx2"))) inline __m256i And(__m256i x, __m256i y) {
  return _mm256_and_si256(x, y);
}
__attribute__((target("avx2"))) inline __m256i Or(__m256i x, __m256i y) {
  return _mm256_or_si256(x, y);
}

// The classes of one chunk, through the code of four, for the classes `Four` that judge four
// chunks at a time (the first and last chunk of a stretch, and those after the last four).
template <typename Four>
struct OneOfFour {
  static constexpr bool kFour = true;
  __attribute__((target("avx2"))) static void Classify(const unsigned char* a,
                                                       const unsigned char* b, ChunkMasks& m) {
    FourMasks one{};
    Four::Classify(a, b, one, 0);
    m = Four::Chunk(one, 0);
  }
};

// Four masks in the lanes of a vector.
__attribute__((target("avx2"))) inline __m256i Lanes(const std::uint64_t (&mask)[4]) {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(mask));
}

// The reals with AVX2 classes, and the rules of four chunks in a row at once, a chunk in each
// 64-bit lane of a vector: the same operations as RealRules, but for the carry of the digits
// after a point, which comes into a lane from the lane before. The carry into a lane is taken
// from the lane before as it is without a carry of its own; that holds unless a carry would run
// through all of the lane before up to its last judged bytes, and then Faults declines (the
// chunks are then judged one at a time).
struct Avx2RealClasses : OneOfFour<Avx2RealClasses> {
  using OneOfFour::Classify;

  // The code: blank 001, digit 010, e 011, sign 100, point 110, any other byte 000.
  static ChunkMasks Chunk(const FourMasks& m, int j) {
    ChunkMasks c{};
    c.blank = m.blank[j];
    c.digit = m.mid[j] & ~(m.low[j] | m.high[j]);
    c.sign = m.high[j] & ~m.mid[j];
    c.point = m.high[j] & m.mid[j];
    c.expo = m.low[j] & m.mid[j];
    c.other = ~(m.low[j] | m.mid[j] | m.high[j]) | m.differ[j];
    return c;
  }

  void Leave(RealRules&) {}

  // The classes of the chunk at `a` into the codes of chunk j of `into`.
  __attribute__((target("avx2"))) static void Classify(const unsigned char* a,
                                                       const unsigned char* b, FourMasks& into,
                                                       int j) {
    // The sign and the point by their low four bits.
    const __m256i punctuation =
        _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, '+', -1, '-', '.', -1, -1, -1,
                         -1, -1, -1, -1, -1, -1, -1, -1, -1, '+', -1, '-', '.', -1);
    std::uint64_t low = 0, mid = 0, high = 0;
    __m256i differ = _mm256_setzero_si256();
    for (int k = 0; k < 2; ++k) {
      const __m256i v = Load32(a, b, k, differ);
      const __m256i blank = Blanks32(v), digit = Digits32(v);
      const __m256i signOrPoint = _mm256_cmpeq_epi8(_mm256_shuffle_epi8(punctuation, v), v);
      const __m256i point = Is32(v, '.');
      const __m256i expo = Is32(_mm256_or_si256(v, Splat32(0x20)), 'e');
      low |= Bits32(_mm256_or_si256(blank, expo), k);
      mid |= Bits32(_mm256_or_si256(_mm256_or_si256(digit, point), expo), k);
      high |= Bits32(signOrPoint, k);
    }
    into.low[j] = low;
    into.mid[j] = mid;
    into.high[j] = high;
    into.blank[j] = low & ~mid;
    into.differ[j] = Differ64(a, b, differ);
  }

  __attribute__((target("avx2"))) FourFaults Faults(const FourMasks& m, RealRules& rules,
                                                    std::uint64_t (&faults)[4]) {
    constexpr int kStride = 64 - RealRules::kLookBack;
    const __m256i low = Lanes(m.low), mid = Lanes(m.mid), high = Lanes(m.high);
    const __m256i blank = AndNot(low, mid), digit = AndNot(mid, Or(low, high)),
                  sign = AndNot(high, mid), point = And(high, mid), expo = And(low, mid);
    const __m256i other = AndNot(_mm256_set1_epi64x(-1), Or(low, Or(mid, high)));
    const __m256i afterBlank = After(blank), afterDigit = After(digit), afterSign = After(sign),
                  afterPoint = After(point), afterE = After(expo);
    __m256i f = Or(other, AndNot(sign, Or(afterBlank, afterE)));
    f = Or(f, AndNot(afterSign, Or(digit, point)));
    f = Or(f, AndNot(expo, Or(afterDigit, afterPoint)));
    const __m256i expoSign = And(sign, afterE);
    f = Or(f, AndNot(Or(afterE, After(expoSign)), Or(digit, expoSign)));
    f = Or(f, AndNot(After(AndNot(point, afterDigit)), digit));
    // The carry into each lane: from the lane before, as it is without one of its own.
    const __m256i alone = _mm256_add_epi64(afterPoint, digit);
    const __m256i runs = _mm256_and_si256(
        _mm256_srli_epi64(_mm256_xor_si256(alone, digit), kStride), _mm256_set1_epi64x(1));
    const __m256i carry = _mm256_blend_epi32(
        _mm256_permute4x64_epi64(runs, 0x90),
        _mm256_set_epi64x(0, 0, 0, static_cast<long long>(rules.pointRun)), 0x03);
    // A carry that would run up to the stride's end of a lane changes the carry out of it.
    constexpr long long kThrough = (1LL << kStride) - 1;
    const __m256i through = _mm256_cmpeq_epi64(
        _mm256_and_si256(alone, _mm256_set1_epi64x(kThrough)), _mm256_set1_epi64x(kThrough));
    if (!_mm256_testz_si256(through, _mm256_set_epi64x(0, -1, -1, -1))) return fcDeclined;
    const __m256i sum = _mm256_add_epi64(alone, carry);
    f = Or(f, And(sum, point));
    const __m256i first = Or(And(afterE, digit), After(expoSign));
    f = Or(f, AndNot(After(first), Or(digit, blank)));
    f = Or(f, AndNot(And(_mm256_slli_epi64(first, 2), afterDigit), blank));
    f = Or(f, Lanes(m.differ));
    alignas(32) std::uint64_t ends[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(ends), _mm256_xor_si256(sum, digit));
    rules.pointRun = (ends[3] >> kStride) & 1;
    // Clean: no fault judged, and a blank in every chunk.
    const __m256i judged = _mm256_set1_epi64x(static_cast<long long>(~std::uint64_t{0} << 4));
    const __m256i stop = Or(And(f, judged), _mm256_cmpeq_epi64(blank, _mm256_setzero_si256()));
    _mm256_store_si256(reinterpret_cast<__m256i*>(faults), f);
    return _mm256_testz_si256(stop, stop) ? fcClean : fcFaults;
  }
};

// The integers with AVX2 classes, and the rules of four chunks in a row at once, a chunk in each
// 64-bit lane of a vector: the same operations as IntegerRules, each mask of the chunk before a
// lane's coming from the lane before (for the first lane, the last lane of the four before).
struct Avx2IntegerClasses : OneOfFour<Avx2IntegerClasses> {
  using OneOfFour::Classify;
  // The digits, the ends of runs of 2, 4 and 8 digits, the signs and the blanks of the four
  // before, as vectors (before the first chunk stands a blank).
  alignas(32) std::uint64_t before[6][4] = {{}, {}, {}, {}, {}, {0, 0, 0, ~std::uint64_t{0}}};

  // The classes of the chunk at `a` into the code of chunk j of `into`: blank 01, digit 10,
  // sign 11, any other byte 00.
  __attribute__((target("avx2"))) static void Classify(const unsigned char* a,
                                                       const unsigned char* b, FourMasks& into,
                                                       int j) {
    // The signs by their low four bits.
    const __m256i signs =
        _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, '+', -1, '-', -1, -1, -1, -1,
                         -1, -1, -1, -1, -1, -1, -1, -1, -1, '+', -1, '-', -1, -1);
    std::uint64_t low = 0, high = 0;
    __m256i differ = _mm256_setzero_si256();
    for (int k = 0; k < 2; ++k) {
      const __m256i v = Load32(a, b, k, differ);
      const __m256i blank = Blanks32(v), digit = Digits32(v);
      const __m256i sign = _mm256_cmpeq_epi8(_mm256_shuffle_epi8(signs, v), v);
      low |= Bits32(_mm256_or_si256(blank, sign), k);
      high |= Bits32(_mm256_or_si256(digit, sign), k);
    }
    into.low[j] = low;
    into.high[j] = high;
    into.blank[j] = low & ~high;
    into.differ[j] = Differ64(a, b, differ);
  }

  static ChunkMasks Chunk(const FourMasks& m, int j) {
    ChunkMasks c{};
    c.blank = m.blank[j];
    c.digit = m.high[j] & ~m.low[j];
    c.sign = m.high[j] & m.low[j];
    c.other = ~(m.low[j] | m.high[j]) | m.differ[j];
    return c;
  }

  // The masks of each lane's chunk before: the lane before's, and for the first lane the last
  // lane of `last`, the four before.
  __attribute__((target("avx2"))) static __m256i Before(__m256i x, const std::uint64_t (&last)[4]) {
    const __m256i earlier = _mm256_permute2x128_si256(Lanes(last), x, 0x21);
    return _mm256_alignr_epi8(x, earlier, 8);
  }

  // `x` moved up by k bytes in each lane, from `before`, the masks of the chunks before.
  __attribute__((target("avx2"))) static __m256i Up4(__m256i x, __m256i before, int k) {
    return Or(_mm256_slli_epi64(x, k), _mm256_srli_epi64(before, 64 - k));
  }

  __attribute__((target("avx2"))) FourFaults Faults(const FourMasks& m, IntegerRules&,
                                                    std::uint64_t (&faults)[4]) {
    const __m256i low = Lanes(m.low), high = Lanes(m.high);
    const __m256i blank = AndNot(low, high), digit = AndNot(high, low), sign = And(high, low);
    const __m256i other = AndNot(_mm256_set1_epi64x(-1), Or(low, high));
    const __m256i digitBefore = Before(digit, before[0]);
    const __m256i d2 = And(digit, Up4(digit, digitBefore, 1));
    const __m256i d2Before = Before(d2, before[1]);
    const __m256i d4 = And(d2, Up4(d2, d2Before, 2));
    const __m256i d4Before = Before(d4, before[2]);
    const __m256i d8 = And(d4, Up4(d4, d4Before, 4));
    const __m256i d16 = And(d8, Up4(d8, Before(d8, before[3]), 8));
    const __m256i d19 = And(And(d16, Up4(d2, d2Before, 16)), Up4(digit, digitBefore, 18));
    const __m256i afterBlank = Up4(blank, Before(blank, before[5]), 1);
    const __m256i afterSign = Up4(sign, Before(sign, before[4]), 1);
    const __m256i f = Or(Or(other, d19), Or(AndNot(sign, afterBlank), AndNot(afterSign, digit)));
    const __m256i kept[6] = {digit, d2, d4, d8, sign, blank};
    for (int i = 0; i < 6; ++i) _mm256_store_si256(reinterpret_cast<__m256i*>(before[i]), kept[i]);
    const __m256i all = Or(f, Lanes(m.differ));
    _mm256_store_si256(reinterpret_cast<__m256i*>(faults), all);
    return _mm256_testz_si256(all, all) ? fcClean : fcFaults;
  }

  // Hands the masks of the last chunk to the rules that judge one chunk at a time.
  void Leave(IntegerRules& rules) const {
    rules.digit = before[0][3];
    rules.digits2 = before[1][3];
    rules.digits4 = before[2][3];
    rules.digits8 = before[3][3];
    rules.sign = before[4][3];
  }
};
#endif

// ---- the scan ---------------------------------------------------------------------------------

template <typename Rules, typename Classes>
ValuesPrefix Scan(const unsigned char* a, const unsigned char* b, std::size_t size) {
  // Each chunk starts kBack bytes before the first byte it judges, so that the rules see them.
  constexpr std::size_t kBack = Rules::kLookBack, kStride = kChunk - kBack;
  constexpr std::uint64_t kJudged = ~std::uint64_t{0} << kBack;
  Rules rules;
  std::uint64_t blankBefore = ~std::uint64_t{0};
  std::size_t passable = 0;  // the byte after the last blank of the chunks before
  std::int64_t tokens = 0;   // tokens that start in the chunks before
  std::size_t base = 0;      // the first byte the chunk judges
  // The chunk that judges from `base` is taken by `judge`, given its blanks and the faults its
  // rules found, or by `take`, given its classes; false at a fault, with the prefix then in
  // `prefix`.
  ValuesPrefix prefix;
  const auto judge = [&](std::uint64_t blank, std::uint64_t faults) {
    const std::uint64_t afterBlank = Up(blank, kBack == 0 ? blankBefore : 0, 1);
    // A token too long: one that holds the whole chunk.
    if constexpr (Rules::kBlankInEveryChunk) faults |= std::uint64_t{blank == 0} << kBack;
    const std::uint64_t blanks = blank & kJudged;
    const std::uint64_t starts = ~blank & afterBlank & kJudged;
    const std::size_t end = base + kStride;  // the byte after the chunk
    if (faults != 0) {
      // Pass up to the start of the token that holds the first fault (or that the blank with
      // the fault ends), or up to the fault among blanks.
      const int at = std::countr_zero(faults);
      const std::uint64_t below = (std::uint64_t{1} << at) - 1;
      const std::uint64_t before = blanks & below;
      prefix.Bytes =
          before != 0 ? end - static_cast<std::size_t>(std::countl_zero(before)) : passable;
      prefix.Values =
          tokens + std::popcount(starts & below) -
          (prefix.Bytes < base + (static_cast<std::size_t>(at) - kBack));  // its own start
      return false;
    }
    tokens += std::popcount(starts);
    if (blanks != 0) passable = end - static_cast<std::size_t>(std::countl_zero(blanks));
    blankBefore = blank;
    base += kStride;
    return true;
  };
  const auto take = [&](const ChunkMasks& m) {
    const std::uint64_t afterBlank = Up(m.blank, kBack == 0 ? blankBefore : 0, 1);
    return judge(m.blank, rules.Faults(m, afterBlank) & kJudged);
  };
  // A chunk copied: the first one, with kBack blanks before the strings, and the last, followed
  // by bytes 0, which are in no class: a fault at the end.
  const auto copied = [&] {
    unsigned char lastA[kChunk] = {}, lastB[kChunk] = {};
    const std::size_t from = base < kBack ? 0 : base - kBack;
    const std::size_t to = kBack - (base - from);  // where byte `from` goes
    std::memset(lastA, ' ', to);
    std::memset(lastB, ' ', to);
    const std::size_t count = std::min(size - from, kChunk - to);
    if (count != 0) {
      std::memcpy(lastA + to, a + from, count);
      std::memcpy(lastB + to, b + from, count);
    }
    ChunkMasks m{};
    Classes::Classify(lastA, lastB, m);
    return take(m);
  };
  if (kBack != 0 && !copied()) return prefix;
  if constexpr (Classes::kFour) {
    // Four chunks at a time, their rules side by side in the lanes of a vector. The masks of
    // each four are written while those of the four before are judged, so that they are in
    // memory when they are read as vectors.
    constexpr std::size_t kFourBytes = kChunk + 3 * kStride;
    FourMasks four[2];
    Classes classes;
    const auto classify = [&](std::size_t from, FourMasks& into) {
      for (int j = 0; j < 4; ++j) {
        Classes::Classify(a + from + j * kStride - kBack, b + from + j * kStride - kBack, into, j);
      }
    };
    const auto judgeFour = [&](const FourMasks& masks) {
      alignas(32) std::uint64_t faults[4];
      const FourFaults found = classes.Faults(masks, rules, faults);
      if (found == fcClean) {
        // The four in one go: what `judge` does for each chunk without a fault, but for its
        // tests, and the place after the last blank found once for the four (a fifth faster).
        std::uint64_t previous = blankBefore;
        for (std::size_t j = 0; j < 4; ++j) {
          const std::uint64_t blank = masks.blank[j];
          tokens += std::popcount(~blank & Up(blank, kBack == 0 ? previous : 0, 1) & kJudged);
          previous = blank;
        }
        base += 4 * kStride;
        blankBefore = previous;
        // After the last blank judged: in the last chunk, or else in one before (for the reals,
        // the one before holds the blanks the last one starts with).
        for (std::size_t j = 4; j-- > 0;) {
          const std::uint64_t blanks = masks.blank[j] & kJudged;
          if (blanks != 0) {
            passable =
                base - (3 - j) * kStride - static_cast<std::size_t>(std::countl_zero(blanks));
            break;
          }
        }
        return true;
      }
      if (found == fcFaults) {
        for (std::size_t j = 0; j < 4; ++j) {
          if (!judge(masks.blank[j], faults[j] & kJudged)) return false;
        }
        return true;
      }
      for (int j = 0; j < 4; ++j) {
        if (!take(Classes::Chunk(masks, j))) return false;
      }
      return true;
    };
    if (size - (base - kBack) >= kFourBytes) {
      int now = 0;
      classify(base, four[now]);
      while (size - (base + 4 * kStride - kBack) >= kFourBytes) {
        classify(base + 4 * kStride, four[1 - now]);
        if (!judgeFour(four[now])) return prefix;
        now = 1 - now;
      }
      if (!judgeFour(four[now])) return prefix;
      classes.Leave(rules);
    }
  }
  while (size - (base - kBack) >= kChunk) {
    ChunkMasks m{};
    Classes::Classify(a + base - kBack, b + base - kBack, m);
    if (!take(m)) return prefix;
  }
  copied();
  return prefix;
}

#if defined(__x86_64__)
// The scan with AVX2 classes, all of it compiled for AVX2 so that they are inlined into it (and
// for BMI1, which the AVX2 variant requires, for the and-not of the masks).
template <typename Rules, typename Classes>
__attribute__((target("avx2,bmi"), flatten)) ValuesPrefix ScanAvx2(const unsigned char* a,
                                                                   const unsigned char* b,
                                                                   std::size_t size) {
  return Scan<Rules, Classes>(a, b, size);
}
#endif

template <typename Rules, ValueKind K>
ValuesPrefix ScanActive(const unsigned char* a, const unsigned char* b, std::size_t size) {
  switch (ActiveScanVariant()) {
#if defined(__x86_64__)
    case ScanVariant::kAvx2:
      if constexpr (K == vkYesNo) {
        return ScanAvx2<ByteFaultRules, Avx2YesNoClasses>(a, b, size);
      } else if constexpr (K == vkReal) {
        return ScanAvx2<RealRules, Avx2RealClasses>(a, b, size);
      } else {
        return ScanAvx2<IntegerRules, Avx2IntegerClasses>(a, b, size);
      }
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
