#include "support/integer_syntax.h"

#include <limits>
#include <type_traits>

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The syntax for a width given by `Pattern`, an unsigned type of that many bits.
template <typename Pattern>
std::optional<std::make_signed_t<Pattern>> Parse(std::string_view token) {
  using Value = std::make_signed_t<Pattern>;
  constexpr int kBits = std::numeric_limits<Pattern>::digits;
  bool negative = false;
  if (!token.empty() && (token.front() == '+' || token.front() == '-')) {
    negative = token.front() == '-';
    token.remove_prefix(1);
  }
  if (!token.empty() && token.front() == '$') {
    token.remove_prefix(1);
    if (token.empty()) return std::nullopt;
    Pattern pattern = 0;
    for (char c : token) {
      const int digit = HexDigit(c);
      if (digit < 0 || (pattern >> (kBits - 4)) != 0) return std::nullopt;  // a bit past the width
      pattern = static_cast<Pattern>((pattern << 4) | static_cast<Pattern>(digit));
    }
    if (negative) pattern = static_cast<Pattern>(Pattern{0} - pattern);  // modulo 2^width
    return static_cast<Value>(pattern);
  }
  if (token.empty()) return std::nullopt;
  // The magnitude may reach 2^(width-1), the size of the most negative value; it stops growing
  // as soon as it would pass that, so it never wraps.
  constexpr Pattern kLimit = Pattern{1} << (kBits - 1);
  Pattern magnitude = 0;
  bool tooLarge = false;
  for (char c : token) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<Pattern>(c - '0');
    if (magnitude > (kLimit - digit) / 10) {
      tooLarge = true;
    } else if (!tooLarge) {
      magnitude = static_cast<Pattern>(magnitude * 10 + digit);
    }
  }
  if (tooLarge || magnitude > (negative ? kLimit : kLimit - 1)) return std::nullopt;
  return static_cast<Value>(negative ? static_cast<Pattern>(Pattern{0} - magnitude) : magnitude);
}

}  // namespace

std::optional<std::int32_t> ParseInteger(std::string_view token) {
  return Parse<std::uint32_t>(token);
}

std::optional<std::int64_t> ParseInteger64(std::string_view token) {
  return Parse<std::uint64_t>(token);
}
