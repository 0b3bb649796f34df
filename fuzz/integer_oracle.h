// An independent reading of the integer syntax for the fuzzers, written plainly from the rules
// and sharing no code with the checker's parser: an optional sign, then decimal digits whose
// signed value fits 32 bits, or "$" and at most 32 significant bits of hexadecimal digits read as
// two's complement and negated modulo 2^32 by a minus sign. Nothing else may stand in the token.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

inline int OracleDigit(char c, int base) {
  int value = 99;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

inline std::optional<std::int32_t> OracleInteger(std::string_view token) {
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
    negative = token[i] == '-';
    ++i;
  }
  const bool hex = i < token.size() && token[i] == '$';
  if (hex) ++i;
  const int base = hex ? 16 : 10;
  const std::string_view digits = token.substr(i);
  if (digits.empty()) return std::nullopt;
  for (char c : digits) {
    if (OracleDigit(c, base) < 0) return std::nullopt;
  }
  // Leading zeros carry nothing; more than 8 hexadecimal or 10 decimal digits after them is out
  // of range whatever they are.
  std::size_t first = 0;
  while (first < digits.size() && digits[first] == '0') ++first;
  const std::string_view significant = digits.substr(first);
  if (significant.size() > (hex ? 8u : 10u)) return std::nullopt;
  __int128 value = 0;
  for (char c : significant) value = value * base + OracleDigit(c, base);
  const __int128 two32 = __int128{1} << 32;
  const __int128 two31 = __int128{1} << 31;
  if (hex) {
    if (negative) value = (two32 - value) % two32;
    if (value >= two31) value -= two32;
    return static_cast<std::int32_t>(value);
  }
  if (negative) value = -value;
  if (value < -two31 || value >= two31) return std::nullopt;
  return static_cast<std::int32_t>(value);
}
