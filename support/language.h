// The language of a build's messages: every message of the library has a Russian form, in code
// page 866, and an English form, in ASCII. A build of the library speaks one of them, chosen when
// it is built (CHECKSUPPORT_ENGLISH defined: English); nothing chooses at run time.
//
// Say("…"_cp866, "…") picks the form for this build. Both forms are written side by side where
// the message is made, so neither can go missing.
#pragma once

#include <cstdint>
#include <string_view>

enum Language : std::uint8_t { lgRussian = 0, lgEnglish = 1 };

#ifdef CHECKSUPPORT_ENGLISH
inline constexpr Language MessageLanguage = lgEnglish;
#else
inline constexpr Language MessageLanguage = lgRussian;
#endif

// REQUIRES: `russian` is code page 866 bytes ("…"_cp866) and `english` is ASCII.
constexpr std::string_view Say(std::string_view russian, std::string_view english) {
  return MessageLanguage == lgEnglish ? english : russian;
}
