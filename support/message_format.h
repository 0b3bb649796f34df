// MessageFormat: a message as the jury writes it, a UTF-8 literal with a {} for each value,
// checked and turned into the library's bytes when the check is compiled.
//
// Formatted("Позиция {}: ожидалось {}", i, expected) is the Text the literal says with each {}
// replaced by the next value, in order; "{{" and "}}" stand for one brace. Once compiled the
// literal is code page 866 bytes, as every Text of the library is: the original protocol shows
// them as they are, and the protocols that speak UTF-8 turn each byte into its glyph when they
// deliver, so the jury's characters come out as written there too, with no conversion at run
// time. A message in two languages is a pair, {"Позиция {}", "Position {}"}: the build's language
// (language.h) picks one, and both are checked in every build. A single literal is the message
// of every build, for a jury that writes one language. A format used twice may be kept as a
// constant: constexpr MessageFormat<1> kAt = {"Позиция {}", "Position {}"}.
//
// A literal that cannot be delivered does not compile, in any build (a source that compiles for
// one protocol compiles for all). The compiler's error names the fault and its number: g++ in
// the line "array subscript value '8804' is outside the bounds of array 'message::<fault>'",
// clang in the line "in call to '<function>(8804)'":
//   g++: <fault>                 clang: <function>
//   CodePointOutsideCodePage866  CharacterOutsideCodePage866(8804)  a character code page 866
//                                                 has not, by its decimal code point (U+2264, ≤)
//   PlaceholdersWithoutValue     PlaceholdersDoNotMatchArguments(3, 1)  two {} too many
//   ValuesWithoutPlaceholder     PlaceholdersDoNotMatchArguments(1, 3)  two values too many
//   BraceWithoutPairAtByte       BraceWithoutPair(5)  a { or } that is neither {} nor doubled, by
//                                                 the number of its byte, counted from 1
//   InvalidUtf8AtByte            InvalidUtf8(3)       a byte that is not UTF-8, by its number
//   ControlCharacterAtByte       ControlCharacter(3)  a control character (a line feed, a tab),
//                                                 which no protocol shows as written
//
// The values: integers of any width, in decimal (a signed char or std::int8_t is a number too);
// float and double in the shortest form that reads back (RealText); a char as its byte; Text,
// std::string_view, std::string and const char* as their bytes, which are shown as a Text holds
// them: a token read from a file, or code page 866 text ("…"_cp866). A UTF-8 literal belongs in
// the format, not in a value. The result is cut at 255 bytes as every join is; nothing
// allocates. A bool is no value (it does not compile).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "support/cp866.h"
#include "support/language.h"
#include "support/text.h"

namespace message {

// Arrays of one element: reading past one while a literal is checked stops the compilation, and
// the compilers' error shows the index and the array's name.
inline constexpr char CodePointOutsideCodePage866[1] = {};
inline constexpr char PlaceholdersWithoutValue[1] = {};
inline constexpr char ValuesWithoutPlaceholder[1] = {};
inline constexpr char BraceWithoutPairAtByte[1] = {};
inline constexpr char InvalidUtf8AtByte[1] = {};
inline constexpr char ControlCharacterAtByte[1] = {};

// The faults, each a function whose call the compiler shows with its arguments, reading past
// its array by the fault's number (never 0).
constexpr char PlaceholdersDoNotMatchArguments(std::size_t placeholders, std::size_t arguments) {
  if (placeholders > arguments) return PlaceholdersWithoutValue[placeholders - arguments];
  if (placeholders < arguments) return ValuesWithoutPlaceholder[arguments - placeholders];
  return 0;
}
constexpr char CharacterOutsideCodePage866(char32_t character) {
  return CodePointOutsideCodePage866[character];
}
constexpr char BraceWithoutPair(std::size_t byte) { return BraceWithoutPairAtByte[byte]; }
constexpr char InvalidUtf8(std::size_t byte) { return InvalidUtf8AtByte[byte]; }
constexpr char ControlCharacter(std::size_t byte) { return ControlCharacterAtByte[byte]; }

}  // namespace message

// A literal's characters: "…" or u8"…".
template <class Char>
inline constexpr bool kIsLiteralChar = std::is_same_v<Char, char> || std::is_same_v<Char, char8_t>;

// A literal with `Count` placeholders, checked and encoded at compile time. Made only from
// string literals (a constant), as the first parameter of Formatted and the verdicts.

template <std::size_t Count>
class MessageFormat {
 public:
  template <class Char, std::size_t N>
  requires kIsLiteralChar<Char>
  consteval MessageFormat(const Char (&literal)[N]) {  // NOLINT: made from a literal in place
    Compile(literal, N, true);
  }
  template <class Russian, std::size_t N, class English, std::size_t M>
  requires kIsLiteralChar<Russian> && kIsLiteralChar<English>
  consteval MessageFormat(const Russian (&russian)[N], const English (&english)[M]) {
    Compile(russian, N, MessageLanguage == lgRussian);
    Compile(english, M, MessageLanguage == lgEnglish);
  }

  // The encoded literal without its placeholders, its first 255 bytes.
  constexpr std::string_view Bytes() const { return {bytes_, size_}; }
  // Where in Bytes each value goes, in order.
  constexpr std::span<const std::uint8_t> Places() const { return {places_, Count}; }

 private:
  constexpr void Keep(char byte, bool keep) {
    if (keep && size_ < Text::kCapacity) bytes_[size_++] = byte;
  }

  // `n` counts the literal's closing NUL, which is not part of it.
  template <class Char>
  constexpr void Compile(const Char* s, std::size_t n, bool keep) {
    if (n > 0 && s[n - 1] == 0) --n;
    std::size_t placeholders = 0;
    for (std::size_t i = 0; i < n;) {
      const auto lead = static_cast<unsigned char>(s[i]);
      if (lead == '{' || lead == '}') {
        if (lead == '{' && i + 1 < n && s[i + 1] == '}') {
          if (keep && placeholders < Count) places_[placeholders] = size_;
          ++placeholders;
        } else if (i + 1 < n && static_cast<unsigned char>(s[i + 1]) == lead) {
          Keep(static_cast<char>(lead), keep);
        } else {
          static_cast<void>(message::BraceWithoutPair(i + 1));
          return;
        }
        i += 2;
        continue;
      }
      std::size_t extra = 0;
      char32_t c = lead;
      if (lead >= 0xF0 && lead < 0xF5) {
        extra = 3;
        c = lead & 0x07;
      } else if (lead >= 0xE0 && lead < 0xF0) {
        extra = 2;
        c = lead & 0x0F;
      } else if (lead >= 0xC2 && lead < 0xE0) {
        extra = 1;
        c = lead & 0x1F;
      } else if (lead >= 0x80) {
        static_cast<void>(message::InvalidUtf8(i + 1));
        return;
      }
      for (std::size_t k = 1; k <= extra; ++k) {
        const auto next = i + k < n ? static_cast<unsigned char>(s[i + k]) : 0;
        if ((next & 0xC0) != 0x80) {
          static_cast<void>(message::InvalidUtf8(i + k + 1));
          return;
        }
        c = (c << 6) | (next & 0x3F);
      }
      // The shortest form only: an overlong "A" is no "A".
      if ((extra == 2 && c < 0x800) || (extra == 3 && (c < 0x10000 || c > 0x10FFFF))) {
        static_cast<void>(message::InvalidUtf8(i + 1));
        return;
      }
      if (c < 0x20 || c == 0x7F) {
        static_cast<void>(message::ControlCharacter(i + 1));
        return;
      }
      const unsigned char byte = cp866::FindByte(c);
      if (byte == 0) {
        static_cast<void>(message::CharacterOutsideCodePage866(c));
        return;
      }
      Keep(static_cast<char>(byte), keep);
      i += 1 + extra;
    }
    static_cast<void>(message::PlaceholdersDoNotMatchArguments(placeholders, Count));
  }

  char bytes_[Text::kCapacity]{};
  std::uint8_t size_ = 0;
  std::uint8_t places_[Count == 0 ? 1 : Count]{};
};

namespace message {

// One value of a message, as Join shows it.
struct Value {
  enum Kind : std::uint8_t { vkSigned, vkUnsigned, vkReal, vkBytes };
  Kind Of = vkBytes;
  std::int64_t Signed = 0;
  std::uint64_t Unsigned = 0;
  double Real = 0;
  std::string_view Bytes;
};

template <class T>
inline constexpr bool kIsCharacterType = std::is_same_v<T, wchar_t> || std::is_same_v<T, char8_t> ||
                                         std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>;

// REQUIRES: `value` outlives the Value (a value of the call that shows it).
template <class T>
constexpr Value ValueOf(const T& value) {
  static_assert(!std::is_same_v<T, bool>, "a message shows no bool: give the words for it");
  static_assert(!kIsCharacterType<T>, "a message shows no wide character: write it in the format");
  Value v;
  if constexpr (std::is_same_v<T, char>) {
    v.Bytes = std::string_view(&value, 1);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    v.Of = Value::vkSigned;
    v.Signed = value;
  } else if constexpr (std::is_integral_v<T>) {
    v.Of = Value::vkUnsigned;
    v.Unsigned = value;
  } else if constexpr (std::is_floating_point_v<T>) {
    v.Of = Value::vkReal;
    v.Real = static_cast<double>(value);
  } else if constexpr (std::is_same_v<T, Text>) {
    v.Bytes = value.View();
  } else if constexpr (std::is_array_v<T>) {
    static_assert(std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>,
                  "a message shows no array but of char");
    std::size_t n = 0;
    while (n < std::extent_v<T> && value[n] != '\0') ++n;  // up to its NUL, within the array
    v.Bytes = std::string_view(value, n);
  } else if constexpr (std::is_pointer_v<T>) {
    static_assert(std::is_same_v<T, const char*> || std::is_same_v<T, char*>,
                  "a message shows no pointer");
    if (value != nullptr) v.Bytes = std::string_view(value);
  } else {
    static_assert(std::is_convertible_v<const T&, std::string_view>,
                  "a message shows integers, reals, chars and strings");
    v.Bytes = std::string_view(value);
  }
  return v;
}

// The Text of `format` with values[i] at places[i]. Defined in message_format.cpp.
Text Join(std::string_view format, std::span<const std::uint8_t> places, const Value* values);

}  // namespace message

// The Text `format` says with its values in place, cut at 255 bytes: a message, or a name for a
// read's range (Formatted("p[{}]", i) is "p[3]").
template <class... Args>
[[nodiscard]] Text Formatted(MessageFormat<sizeof...(Args)> format, const Args&... values) {
  const message::Value shown[] = {message::ValueOf(values)..., message::Value{}};
  return message::Join(format.Bytes(), format.Places(), shown);
}
