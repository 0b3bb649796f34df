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

inline constexpr std::uint64_t kPowers[] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000, 10000000000};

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

// Takes the run of digits at `p` into `m` (m · 10^k plus their value for a run of k), with `p`
// moved past it and `count` raised by k; false once `count` passes 19 (m might wrap). Reads
// eight bytes at a time, the last of them up to 7 past the run's end.
inline bool TakeDigits(const unsigned char*& p, std::uint64_t& m, int& count) {
  for (;;) {
    const std::uint64_t x = Load(p);
    const std::uint64_t stops = NotDigits(x);
    const int run = stops == 0 ? 8 : std::countr_zero(stops) >> 3;
    count += run;
    if (count > 19) return false;
    if (run == 0) return true;
    // The run's bytes moved to the top; the zero bytes below them are leading zeros.
    m = m * kPowers[run] + EightDigits((x - kZeros) << (8 * (8 - run)));
    p += run;
    if (run < 8) return true;
  }
}

inline constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace short_values

// The value of a real token of an optional sign, digits, then optionally a point and digits,
// then optionally 'e' or 'E', an optional sign and 1 to 4 digits, converted exactly: where all
// its digits make an integer m below 2^53 and the value is m times ten to a power from -22 to 22,
// m and the power are doubles exactly and one multiplication or division rounds as the whole
// decimal does. False for any other token, and for one that ends less than 8 bytes before the
// end of `bytes`.
inline bool ShortRealValue(std::string_view bytes, std::size_t start, std::size_t stop,
                           double& value) {
  using namespace short_values;
  if (stop + 8 > bytes.size()) return false;
  const auto* const data = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* p = data + start;
  const unsigned char* const end = data + stop;
  const bool negative = *p == '-';
  p += negative || *p == '+';
  std::uint64_t m = 0;
  int count = 0;
  if (!TakeDigits(p, m, count) || count == 0) return false;
  int power = 0;
  if (*p == '.') {
    const unsigned char* const fraction = ++p;
    if (!TakeDigits(p, m, count) || p == fraction) return false;
    power = -static_cast<int>(p - fraction);
  }
  if ((*p | 0x20) == 'e') {
    ++p;
    const bool down = *p == '-';
    p += down || *p == '+';
    std::uint64_t e = 0;
    int exponent = 0;
    if (!TakeDigits(p, e, exponent) || exponent == 0 || exponent > 4) return false;
    power += down ? -static_cast<int>(e) : static_cast<int>(e);
  }
  if (p != end || m >= std::uint64_t{1} << 53 || power < -22 || power > 22) return false;
  const auto magnitude = static_cast<double>(m);
  const double v = power < 0 ? magnitude / kTens[-power] : magnitude * kTens[power];
  value = negative ? -v : v;
  return true;
}
