// Short values: the integers and reals of the common spellings converted eight bytes at a time,
// for the token walks of outputs spelled otherwise.
//
// Each takes a token [start, stop) of a string of bytes and either gives its value, the same as
// the plain conversion gives (an optional sign and 1 to 18 digits for an integer; a real of an
// optional sign, digits, a point and digits, an exponent, converted exactly), or returns false:
// the token is of another spelling, too long, or too near an end of the string for the eight-byte
// loads. A false says nothing about the token; the caller converts it the plain way. The loads
// read bytes of the string only, on either side of the token, never past it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace short_values {

inline constexpr std::uint64_t kZeros = 0x3030303030303030;  // eight '0'
inline constexpr std::uint64_t kHighBits = 0x8080808080808080;

// Eight bytes from `p`, the first the lowest.
inline std::uint64_t Load(const unsigned char* p) {
  std::uint64_t x = 0;
  std::memcpy(&x, p, sizeof x);
  if constexpr (std::endian::native == std::endian::big) x = __builtin_bswap64(x);
  return x;
}

// The high bit of every byte of `x` that is not a decimal digit (and maybe of bytes after such
// a byte): a byte below '0' borrows and one above '9' carries only from a byte marked itself.
inline std::uint64_t NotDigits(std::uint64_t x) {
  return ((x + 0x4646464646464646) | (x - kZeros)) & kHighBits;
}

// The number of eight digit values (0 to 9, the first the most significant, the lowest byte).
inline std::uint64_t EightDigits(std::uint64_t d) {
  d = d * 10 + (d >> 8);  // pairs of digits in bytes 0, 2, 4 and 6
  constexpr std::uint64_t kPairs = 0x000000FF000000FF;
  return (((d & kPairs) * (100 + (std::uint64_t{1000000} << 32))) +
          (((d >> 16) & kPairs) * (1 + (std::uint64_t{10000} << 32)))) >>
         32;
}

// The eight bytes before `end` whose last `digits` (0 to 8) are kept, the others made '0'.
inline std::uint64_t LastDigits(const unsigned char* end, std::size_t digits) {
  static constexpr std::uint64_t kKept[] = {0,
                                            0xFF00000000000000,
                                            0xFFFF000000000000,
                                            0xFFFFFF0000000000,
                                            0xFFFFFFFF00000000,
                                            0xFFFFFFFFFF000000,
                                            0xFFFFFFFFFFFF0000,
                                            0xFFFFFFFFFFFFFF00,
                                            0xFFFFFFFFFFFFFFFF};
  const std::uint64_t kept = kKept[digits];
  return (Load(end - 8) & kept) | (kZeros & ~kept);
}

}  // namespace short_values

// The value of a token of an optional sign and 1 to 18 decimal digits, as the plain reading gives
// it; false for another token, or one that ends less than 24 bytes into `bytes`.
inline bool ShortIntegerValue(std::string_view bytes, std::size_t start, std::size_t stop,
                              std::int64_t& value) {
  using namespace short_values;
  if (stop < 24) return false;
  const auto* const data = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char first = data[start];
  const bool negative = first == '-';
  const std::size_t digits = stop - start - (negative || first == '+');
  if (digits - 1 >= 18) return false;  // (0 wraps)
  const unsigned char* const end = data + stop;
  // (Most integers have at most 8 digits, and many at most 16.)
  std::uint64_t magnitude = 0;
  if (digits <= 8) {
    const std::uint64_t x = LastDigits(end, digits);
    if (NotDigits(x) != 0) return false;
    magnitude = EightDigits(x - kZeros);
  } else if (digits <= 16) {
    const std::uint64_t x = Load(end - 8), y = LastDigits(end - 8, digits - 8);
    if ((NotDigits(x) | NotDigits(y)) != 0) return false;
    magnitude = EightDigits(y - kZeros) * 100000000 + EightDigits(x - kZeros);
  } else {
    const std::uint64_t x = Load(end - 8), y = Load(end - 16),
                        z = LastDigits(end - 16, digits - 16);
    if ((NotDigits(x) | NotDigits(y) | NotDigits(z)) != 0) return false;
    magnitude = EightDigits(z - kZeros) * 10000000000000000 + EightDigits(y - kZeros) * 100000000 +
                EightDigits(x - kZeros);
  }
  const auto v = static_cast<std::int64_t>(magnitude);
  value = negative ? -v : v;
  return true;
}

namespace short_values {

#ifdef __SIZEOF_INT128__
__extension__ using Bytes16 = unsigned __int128;  // sixteen bytes, the first the lowest

inline Bytes16 Load16(const unsigned char* p) { return Load(p) | Bytes16{Load(p + 8)} << 64; }

inline constexpr Bytes16 kZeros16 = kZeros | Bytes16{kZeros} << 64;

// The high bit of every byte of `t` (bytes of text with '0' taken away by exclusive or) that is
// not a decimal digit; a byte may be marked wrongly only after a byte of 0x80 or more, which is
// marked itself (only such a byte carries to the next).
inline Bytes16 NotDigits16(Bytes16 t) {
  constexpr std::uint64_t k76 = 0x7676767676767676;
  constexpr Bytes16 kHigh = kHighBits | Bytes16{kHighBits} << 64;
  return ((t + (k76 | Bytes16{k76} << 64)) | t) & kHigh;
}

// NotDigits16 for eight bytes.
inline std::uint64_t NotDigits8(std::uint64_t t) {
  return ((t + 0x7676767676767676) | t) & kHighBits;
}

// The index of the first byte that `marks` marks, or 16.
inline int FirstMarked(Bytes16 marks) {
  const auto low = static_cast<std::uint64_t>(marks),
             high = static_cast<std::uint64_t>(marks >> 64);
  if (low != 0) return __builtin_ctzll(low) >> 3;
  return high != 0 ? 8 + (__builtin_ctzll(high) >> 3) : 16;
}
#endif

// The value of the `count` (0 to 16) decimal digits that end at `end`, whose 16 bytes before it
// (8 for at most 8 digits) may be read.
inline std::uint64_t DigitsBefore(const unsigned char* end, int count) {
  if (count <= 8) return EightDigits(LastDigits(end, static_cast<std::size_t>(count)) - kZeros);
  return EightDigits(LastDigits(end - 8, static_cast<std::size_t>(count - 8)) - kZeros) *
             100000000 +
         EightDigits(Load(end - 8) - kZeros);
}

#if defined(__SSE2__)
// 16 bytes 0, then 16 bytes 0xFF: the 16 bytes from kRamp + 16 - k are 0xFF from byte k on.
alignas(32) inline constexpr unsigned char kRamp[32] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// 0xFF in bytes k (0 to 16) to 15, 0 in the others.
inline __m128i FromByte(int k) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(kRamp + 16 - k));
}

// The value of the `count` (1 to 15) decimal digits that end at `end`, the last `fraction` of
// them after a point (where `fraction` is not -1: the point is the byte before them), whose 17
// bytes before `end` may be read. The digits are made one vector of 16 values, the point taken
// out by taking the bytes before it from a load one byte earlier, and converted by pairs, fours
// and eights of lanes.
inline std::uint64_t DigitsEndingAt(const unsigned char* end, int count, int fraction) {
  const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
  const __m128i earlier = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 17));
  const __m128i after = FromByte(fraction < 0 ? 0 : 16 - fraction);
  const __m128i bytes = _mm_or_si128(_mm_and_si128(after, last), _mm_andnot_si128(after, earlier));
  // The values 0 to 9, the bytes before the first digit made 0.
  const __m128i d = _mm_and_si128(_mm_sub_epi8(bytes, _mm_set1_epi8('0')), FromByte(16 - count));
  const __m128i pairs =
      _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(d, _mm_set1_epi16(0xFF)), _mm_set1_epi16(10)),
                    _mm_srli_epi16(d, 8));
  const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00010064));  // 100 and 1
  const __m128i eights =
      _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_set1_epi32(0x00012710));  // 10000, 1
  const auto high = static_cast<std::uint32_t>(_mm_cvtsi128_si32(eights));
  const auto low = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(eights, 4)));
  return std::uint64_t{high} * 100000000 + low;
}
#endif

inline constexpr std::uint64_t kIntegerTens[] = {1,
                                                 10,
                                                 100,
                                                 1000,
                                                 10000,
                                                 100000,
                                                 1000000,
                                                 10000000,
                                                 100000000,
                                                 1000000000,
                                                 10000000000,
                                                 100000000000,
                                                 1000000000000,
                                                 10000000000000,
                                                 100000000000000,
                                                 1000000000000000};

inline constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace short_values

// The value of a real token of an optional sign, 1 or more digits, then optionally a point and 1
// or more digits, at most 15 bytes in all with the point, then optionally 'e' or 'E', an
// optional sign and 1 to 4 digits, converted exactly: its digits make an integer m below 10^15 <
// 2^53, and where the value is m times ten to a power from -22 to 22, m and the power are doubles
// exactly and one multiplication or division rounds as the whole decimal does. False for any
// other token, for one that ends less than 16 bytes before the end of `bytes`, and where the
// compiler has no 128-bit integers.
[[gnu::always_inline]] inline bool ShortRealValue(std::string_view bytes, std::size_t start,
                                                  std::size_t stop, double& value) {
#ifdef __SIZEOF_INT128__
  using namespace short_values;
  if (stop + 16 > bytes.size()) return false;
  const auto* const data = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* p = data + start;
  const bool negative = *p == '-';
  p += negative || *p == '+';
  // The digits as their values; the point, where there is one, taken out (the digits after it
  // moved down a byte); then the digits moved to the top of the word, so that the zero bytes
  // below them are leading zeros. Eight bytes at first, sixteen where they do not hold it all.
  const std::uint64_t t = Load(p) ^ kZeros;
  std::uint64_t marks = NotDigits8(t);
  int whole = marks == 0 ? 8 : __builtin_ctzll(marks) >> 3, after = whole, fraction = 0;
  if (whole == 0) return false;
  std::uint64_t m = 0;
  bool point = whole < 8 && p[whole] == '.';
  if (point) {
    marks &= marks - 1;
    after = marks == 0 ? 8 : __builtin_ctzll(marks) >> 3;
    fraction = after - whole - 1;
  }
  if (after < 8) {
    std::uint64_t digits = t;
    if (point) {
      const std::uint64_t below = (std::uint64_t{1} << (8 * whole)) - 1;
      digits = (t & below) | ((t >> 8) & ~below);
    }
    m = EightDigits(digits << (8 * (8 - (whole + fraction))));
  } else if (p >= data + 8) {
    // 9 to 16 bytes of digits and a point: with SSE2, where the 17 bytes before the digits' end
    // may be read, all the digits as one vector; else the digits before the point and those
    // after it each converted from the bytes that end at them, the bytes before those made '0'.
    std::uint64_t marks1 = NotDigits8(Load(p + 8) ^ kZeros);
    if (!point) {  // no mark in the first eight bytes
      whole = marks1 == 0 ? 16 : 8 + (__builtin_ctzll(marks1) >> 3);
      if (whole == 16) return false;
      point = p[whole] == '.';
      after = whole;
      if (point) marks1 &= marks1 - 1;
    }
    if (point) {
      after = marks1 == 0 ? 16 : 8 + (__builtin_ctzll(marks1) >> 3);
      if (after == 16) return false;
      fraction = after - whole - 1;
    }
#if defined(__SSE2__)
    if (p >= data + 16) {
      m = DigitsEndingAt(p + after, whole + fraction, point ? fraction : -1);
    } else if (point) {
#else
    if (point) {
#endif
      m = DigitsBefore(p + whole, whole) * kIntegerTens[fraction] +
          DigitsBefore(p + after, fraction);
    } else {
      m = DigitsBefore(p + whole, whole);
    }
  } else {
    const Bytes16 t16 = Load16(p) ^ kZeros16;
    Bytes16 marks16 = NotDigits16(t16);
    whole = FirstMarked(marks16);
    if (whole == 16) return false;
    after = whole;
    fraction = 0;
    point = p[whole] == '.';
    Bytes16 digits = t16;
    if (point) {
      marks16 &= marks16 - 1;
      after = FirstMarked(marks16);
      fraction = after - whole - 1;
      if (after == 16) return false;
      const Bytes16 below = (Bytes16{1} << (8 * whole)) - 1;
      digits = (t16 & below) | ((t16 >> 8) & ~below);
    }
    digits <<= 8 * (16 - (whole + fraction));
    m = EightDigits(static_cast<std::uint64_t>(digits)) * 100000000 +
        EightDigits(static_cast<std::uint64_t>(digits >> 64));
  }
  if (point && fraction == 0) return false;
  int power = -fraction;
  const unsigned char* q = p + after;
  if ((*q | 0x20) == 'e') {
    ++q;
    const bool down = *q == '-';
    q += down || *q == '+';
    // Four bytes: a fifth digit leaves the token unended there, and it is refused below.
    std::uint32_t e = 0;
    std::memcpy(&e, q, sizeof e);
    if constexpr (std::endian::native == std::endian::big) e = __builtin_bswap32(e);
    e ^= 0x30303030;
    const std::uint32_t exponentMarks = ((e + 0x76767676) | e) & 0x80808080;
    const int length = exponentMarks == 0 ? 4 : __builtin_ctz(exponentMarks) >> 3;
    if (length == 0) return false;
    // The digits moved to the top, then pairs of them in bytes 0 and 2.
    e <<= 8 * (4 - length);
    e = e * 10 + (e >> 8);
    const auto exponent = static_cast<int>((e & 0xFF) * 100 + ((e >> 16) & 0xFF));
    power += down ? -exponent : exponent;
    q += length;
  }
  if (q != data + stop || power < -22 || power > 22) return false;
  const auto magnitude = static_cast<double>(static_cast<std::int64_t>(m));
  const double v = power < 0 ? magnitude / kTens[-power] : magnitude * kTens[power];
  value = negative ? -v : v;
  return true;
#else
  (void)bytes, (void)start, (void)stop, (void)value;
  return false;
#endif
}
