// An independent reading of the integer syntax for the fuzzers, written plainly from the rules
// and sharing no code with the checker's parser: an optional sign, then decimal digits whose
// signed value fits 32 (or 64) bits, or "$" and at most 32 (or 64) significant bits of
// hexadecimal digits read as two's complement and negated modulo 2^32 (or 2^64) by a minus sign.
// Nothing else may stand in the token. The arithmetic is 128 bits wide, so nothing wraps.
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

// The value of the token at `bits` (32 or 64), or nothing.
inline std::optional<__int128> OracleIntegerOfWidth(std::string_view token, int bits) {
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
  const std::size_t most = bits == 32 ? (hex ? 8u : 10u) : (hex ? 16u : 20u);
  if (significant.size() > most) return std::nullopt;
  __int128 value = 0;
  for (char c : significant) value = value * base + OracleDigit(c, base);
  const __int128 whole = __int128{1} << bits;
  const __int128 half = __int128{1} << (bits - 1);
  if (hex) {
    if (value >= whole) return std::nullopt;
    if (negative) value = (whole - value) % whole;
    if (value >= half) value -= whole;
    return value;
  }
  if (negative) value = -value;
  if (value < -half || value >= half) return std::nullopt;
  return value;
}

inline std::optional<std::int32_t> OracleInteger(std::string_view token) {
  const std::optional<__int128> value = OracleIntegerOfWidth(token, 32);
  if (!value) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

inline std::optional<std::int64_t> OracleInteger64(std::string_view token) {
  const std::optional<__int128> value = OracleIntegerOfWidth(token, 64);
  if (!value) return std::nullopt;
  return static_cast<std::int64_t>(*value);
}
