// An independent judge of the real-number syntax for the fuzzers, sharing no code with the
// checker's parser: the grammar written plainly, and the value judged exactly. A double is the
// right value of a decimal when the decimal lies between the midpoints to the double's two
// neighbours (on a midpoint, when the double's last bit is even); too large is right when the
// decimal reaches the midpoint above the largest double. The decimal and the midpoints are
// compared as big integers, so no rounding takes part.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oracle {

// A non-negative big integer, 32 bits a limb, the lowest first.
struct Big {
  std::vector<std::uint32_t> limbs;
};

inline void MultiplyAdd(Big& b, std::uint32_t factor, std::uint32_t add) {
  std::uint64_t carry = add;
  for (std::uint32_t& limb : b.limbs) {
    const std::uint64_t v = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(v);
    carry = v >> 32;
  }
  if (carry != 0) b.limbs.push_back(static_cast<std::uint32_t>(carry));
}

inline void TimesPowerOfTen(Big& b, long n) {
  for (; n >= 9; n -= 9) MultiplyAdd(b, 1000000000u, 0);
  for (; n > 0; --n) MultiplyAdd(b, 10u, 0);
}

inline void TimesPowerOfTwo(Big& b, long n) {
  for (; n >= 31; n -= 31) MultiplyAdd(b, 1u << 31, 0);
  if (n > 0) MultiplyAdd(b, 1u << n, 0);
}

inline Big FromUnsigned(std::uint64_t v) {
  Big b;
  while (v != 0) {
    b.limbs.push_back(static_cast<std::uint32_t>(v));
    v >>= 32;
  }
  return b;
}

inline int Compare(Big a, Big b) {
  while (!a.limbs.empty() && a.limbs.back() == 0) a.limbs.pop_back();
  while (!b.limbs.empty() && b.limbs.back() == 0) b.limbs.pop_back();
  if (a.limbs.size() != b.limbs.size()) return a.limbs.size() < b.limbs.size() ? -1 : 1;
  for (std::size_t i = a.limbs.size(); i-- > 0;) {
    if (a.limbs[i] != b.limbs[i]) return a.limbs[i] < b.limbs[i] ? -1 : 1;
  }
  return 0;
}

// A decimal read by the grammar: sign, the significant digits as an integer, and the power of
// ten that scales them.
struct Decimal {
  bool negative = false;
  std::string digits;  // without leading zeros; empty for zero
  long exponent = 0;   // value = digits * 10^exponent
};

// The grammar: [+-] (digits [. digits*] | . digits) [(e|E) [+-] digits]; nothing else.
inline std::optional<Decimal> ReadDecimal(std::string_view t) {
  Decimal d;
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) d.negative = t[i++] == '-';
  std::string mantissa;
  long fractionDigits = 0;
  bool any = false;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
    mantissa += t[i++];
    any = true;
  }
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
      mantissa += t[i++];
      ++fractionDigits;
      any = true;
    }
  }
  if (!any) return std::nullopt;
  long exponent = 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    bool digits = false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
      if (exponent < 100000000) exponent = exponent * 10 + (t[i] - '0');
      ++i;
      digits = true;
    }
    if (!digits) return std::nullopt;
    if (negative) exponent = -exponent;
  }
  if (i != t.size()) return std::nullopt;
  const std::size_t first = mantissa.find_first_not_of('0');
  if (first != std::string::npos) d.digits = mantissa.substr(first);
  d.exponent = exponent - fractionDigits;
  return d;
}

// Compares |decimal| with k * 2^f exactly.
inline int CompareWith(const Decimal& d, std::uint64_t k, long f) {
  Big a;
  for (char c : d.digits) MultiplyAdd(a, 10u, static_cast<std::uint32_t>(c - '0'));
  Big b = FromUnsigned(k);
  if (d.exponent >= 0)
    TimesPowerOfTen(a, d.exponent);
  else
    TimesPowerOfTen(b, -d.exponent);
  if (f >= 0)
    TimesPowerOfTwo(b, f);
  else
    TimesPowerOfTwo(a, -f);
  return Compare(a, b);
}

// Whether `parsed` (a value, or nothing for "not a real") is right for `token`; `why` says what
// is wrong when it is not.
inline bool RealIsRight(std::string_view token, std::optional<double> parsed, std::string& why) {
  const std::optional<Decimal> d = ReadDecimal(token);
  if (!d) {
    why = "the grammar rejects it";
    return !parsed;
  }
  // The largest double is (2^53 - 1) * 2^971; the midpoint above it (2^54 - 1) * 2^970.
  const long lead = d->digits.empty() ? 0 : d->exponent + static_cast<long>(d->digits.size()) - 1;
  const bool tooLarge =
      !d->digits.empty() &&
      (lead > 400 || (lead > 300 && CompareWith(*d, (std::uint64_t{1} << 54) - 1, 970) >= 0));
  if (tooLarge) {
    why = "too large for a double";
    return !parsed;
  }
  if (!parsed) {
    why = "a real by the grammar and in range";
    return false;
  }
  const double v = *parsed;
  if (std::isnan(v) || std::isinf(v) || std::signbit(v) != d->negative) {
    why = "not finite, or the wrong sign";
    return false;
  }
  if (d->digits.empty() || lead < -400) {
    why = "should be zero";
    return v == 0;
  }
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(std::fabs(v));
  const long biased = static_cast<long>(bits >> 52);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t m = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const long e = biased == 0 ? -1074 : biased - 1075;
  const bool even = (m & 1) == 0;
  // Above: the midpoint to the next double, (2m + 1) * 2^(e-1).
  const int above = CompareWith(*d, 2 * m + 1, e - 1);
  if (above > 0 || (above == 0 && !even)) {
    why = "closer to the next double up";
    return false;
  }
  if (m == 0) return true;
  // Below: the midpoint to the previous one; half as far where m starts a binade.
  const bool binade = biased > 1 && fraction == 0;
  const int below = binade ? CompareWith(*d, 4 * m - 1, e - 2) : CompareWith(*d, 2 * m - 1, e - 1);
  if (below < 0 || (below == 0 && !even)) {
    why = "closer to the next double down";
    return false;
  }
  return true;
}

}  // namespace oracle
