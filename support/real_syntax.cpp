#include "support/real_syntax.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number of digits at the start of `s`.
std::size_t Digits(std::string_view s) {
  std::size_t n = 0;
  while (n < s.size() && IsDigit(s[n])) ++n;
  return n;
}

}  // namespace

std::optional<double> ParseReal(std::string_view token) {
  // The grammar first, so that the conversion below sees only what it means here.
  std::string_view rest = token;
  bool negative = false;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  // The conversion's input: the token without a plus sign, which it does not take.
  const std::string_view number = negative ? token : rest;
  const std::size_t whole = Digits(rest);
  const std::string_view wholeDigits = rest.substr(0, whole);
  rest.remove_prefix(whole);
  std::string_view fraction;
  if (!rest.empty() && rest.front() == '.') {
    rest.remove_prefix(1);
    fraction = rest.substr(0, Digits(rest));
    rest.remove_prefix(fraction.size());
  }
  if (whole == 0 && fraction.empty()) return std::nullopt;
  // The exponent's value, saturated: only its sign and rough size matter below.
  std::int64_t exponent = 0;
  if (!rest.empty() && (rest.front() == 'e' || rest.front() == 'E')) {
    rest.remove_prefix(1);
    bool negativeExponent = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
      negativeExponent = rest.front() == '-';
      rest.remove_prefix(1);
    }
    const std::size_t n = Digits(rest);
    if (n == 0) return std::nullopt;
    for (std::size_t i = 0; i < n; ++i) {
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (rest[i] - '0');
    }
    if (negativeExponent) exponent = -exponent;
    rest.remove_prefix(n);
  }
  if (!rest.empty()) return std::nullopt;

  double value = 0;
  const std::from_chars_result r =
      std::from_chars(number.data(), number.data() + number.size(), value);
  if (r.ec == std::errc() && r.ptr == number.data() + number.size()) return value;
  if (r.ec != std::errc::result_out_of_range) return std::nullopt;  // not reached: grammar holds
  // Out of range is too large or too small. The power of ten of the first non-zero digit tells
  // which: from 1 upwards the value was too large, below 1 too small (no double lies between
  // the two failures, so a rough exponent is enough).
  std::int64_t lead = exponent + static_cast<std::int64_t>(wholeDigits.size());
  for (const std::string_view digits : {wholeDigits, fraction}) {
    for (char c : digits) {
      --lead;
      if (c != '0') return lead >= 0 ? std::nullopt : std::optional<double>(negative ? -0.0 : 0.0);
    }
  }
  return negative ? -0.0 : 0.0;  // not reached: a zero mantissa is never out of range
}
