/*
 * Turns numbers into text through std::to_chars, which ignores the locale and writes no
 * terminating NUL, so AppendChars takes the length from the returned end pointer. The functions
 * that return a Text start a new one and pass it to the matching Append function.
 */
#include "support/format.h"

#include <charconv>
#include <string_view>

namespace {

// Appends the characters to_chars wrote into `digits`, up to `end`.
Text& AppendChars(Text& text, const char* digits, const char* end) {
  return text.Append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

}  // namespace

Text& AppendInteger(Text& text, std::int64_t value) {
  // Room to spare: the longest value, -9223372036854775808, takes 20 characters.
  char digits[24];
  return AppendChars(text, digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

Text& AppendUnsigned(Text& text, std::uint64_t value) {
  // The largest value, 18446744073709551615, has 20 digits.
  char digits[24];
  return AppendChars(text, digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

Text& AppendReal(Text& text, double value) {
  char digits[32];  // the longest shortest form, "-2.2250738585072014e-308", is 24 characters
  return AppendChars(text, digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

Text IntegerText(std::int64_t value) {
  Text text;
  return AppendInteger(text, value);
}

Text UnsignedText(std::uint64_t value) {
  Text text;
  return AppendUnsigned(text, value);
}

Text RealText(double value) {
  Text text;
  return AppendReal(text, value);
}
