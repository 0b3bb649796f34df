// The console texts that the tests expect, in code page 866.
#pragma once

#include <string>
#include <string_view>

#include "support/cp866.h"

namespace unit {

inline constexpr std::string_view kAccepted = "ok";
inline constexpr std::string_view kWrongAnswer = "WA Неверный ответ"_cp866;
inline constexpr std::string_view kPresentation = "PE Неверный формат вывода"_cp866;
inline constexpr std::string_view kFailure = "ОШИБКА"_cp866;

// The first `n` bytes of `s` (all of it when shorter).
inline std::string Prefix(std::string_view s, std::size_t n) {
  return std::string(s.substr(0, n));
}

// What the console shows for a verdict: the verdict text, then the comment line (a blank, the
// comment, a blank and a line end, cut at 255 bytes as one Text).
inline std::string Shown(std::string_view verdict, std::string_view comment) {
  std::string line(" ");
  line.append(comment).append(" \r\n");
  return std::string(verdict) + Prefix(line, 255);
}

// A text of `n` letters that differ from their neighbours, so that a cut at the wrong end or
// off by one shows.
inline std::string Letters(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

}  // namespace unit
