#include "support/integer_syntax.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::optional<std::int32_t> ParseInteger(std::string_view token) {
  bool negative = false;
  if (!token.empty() && (token.front() == '+' || token.front() == '-')) {
    negative = token.front() == '-';
    token.remove_prefix(1);
  }
  if (!token.empty() && token.front() == '$') {
    token.remove_prefix(1);
    if (token.empty()) return std::nullopt;
    std::uint32_t pattern = 0;
    for (char c : token) {
      const int digit = HexDigit(c);
      if (digit < 0 || (pattern >> 28) != 0) return std::nullopt;  // a set bit past 32 bits
      pattern = (pattern << 4) | static_cast<std::uint32_t>(digit);
    }
    if (negative) pattern = 0u - pattern;  // negated modulo 2^32
    return static_cast<std::int32_t>(pattern);
  }
  if (token.empty()) return std::nullopt;
  // The magnitude is built in 64 bits and capped as soon as it passes 2^31, so it never wraps.
  constexpr std::uint64_t kLimit = std::uint64_t{1} << 31;
  std::uint64_t magnitude = 0;
  for (char c : token) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    if (magnitude > kLimit) magnitude = kLimit + 1;
  }
  if (magnitude > (negative ? kLimit : kLimit - 1)) return std::nullopt;
  const auto value = static_cast<std::int64_t>(magnitude);
  return static_cast<std::int32_t>(negative ? -value : value);
}
