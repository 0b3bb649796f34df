// lines-check and bigint-check in every protocol: lines compared byte for byte, and one integer
// of any length compared digit by digit.
#include <gtest/gtest.h>

#include "tests/checks/check_runs.h"

namespace e2e {
namespace {

// Message for a line present in both files but different, with the expected text first and `n`
// counted from 1. A line that one file lacks is worded by OutputEnded or AnswerEnded instead, so
// the cases tell "differs" from "ended".
std::string Line(std::int64_t n, std::string_view expected, std::string_view received) {
  return At("Строка", n) + ExpectedReceived(Quote(expected), Quote(received));
}

// Longer than one 64 KiB buffer. `substr(99984)` is its last 16 bytes, which is the context an
// excerpt keeps before a difference at index 100000.
const std::string kLong = Letters(100000);
// With its line end the filler takes 65534 bytes, so the "abc" after it starts two bytes before
// the 64 KiB boundary and its differing last letter, at offset 65536, is the first byte beyond it.
const std::string kFiller = Letters(65533);
const std::string kMebibyte = Letters(std::size_t{1} << 20);
// Counted from 0. An excerpt taken as `substr(kMiddle - 16, 32)` therefore holds 16 bytes before
// the difference, the differing byte and 15 after it.
constexpr std::size_t kMiddle = std::size_t{1} << 19;
// Exactly one byte is replaced and the length stays the same, so the two lines can differ nowhere
// but at kMiddle.
const std::string kMebibyteChanged =
    kMebibyte.substr(0, kMiddle) + "#" + kMebibyte.substr(kMiddle + 1);

const std::vector<CheckCase> kLines = {
    {"Equal", "a b\nc\n", "a b\nc\n", Ok()},
    {"CrLfAgainstLf", "a b\r\nc\r\n", "a b\nc\n", Ok()},
    {"OutputWithoutFinalLineEnd", "a\nb\n", "a\nb", Ok()},
    {"AnswerWithoutFinalLineEnd", "a\nb", "a\r\nb\r\n", Ok()},
    {"BothEmpty", "", "", Ok()},
    {"BlanksCount", "a b\n", "a  b\n", Wrong(Line(1, "a b", "a  b"))},
    {"TrailingBlank", "a\n", "a \n", Wrong(Line(1, "a", "a "))},
    {"TabIsNoSpace", "a\tb\n", "a b\n", Wrong(Line(1, "a\tb", "a b"))},
    {"CaseCounts", "Yes\n", "yes\n", Wrong(Line(1, "Yes", "yes"))},
    {"FirstDiffers", "one\ntwo\n", "One\ntwo\n", Wrong(Line(1, "one", "One"))},
    {"LastDiffers", "one\ntwo\nthree\n", "one\ntwo\nthreE\n", Wrong(Line(3, "three", "threE"))},
    {"OutputShorter", "a\nb\n", "a\n", Wrong(OutputEnded(At("Строка", 2), Quote("b")))},
    {"OutputLonger", "a\n", "a\nb\n", Wrong(AnswerEnded(At("Строка", 2), Quote("b")))},
    {"ExtraEmptyLine", "a\n", "a\n\n", Wrong(AnswerEnded(At("Строка", 2), Quote("")))},
    {"OutputEmpty", "a\n", "", Wrong(OutputEnded(At("Строка", 1), Quote("a")))},
    {"AnswerEmpty", "", "a", Wrong(AnswerEnded(At("Строка", 1), Quote("a")))},
    {"EmptyLineMatters", "a\n\nb\n", "a\nb\n", Wrong(Line(2, "", "b"))},
    {"LoneCarriageReturn", "a\rb\n", "a\r\nb\n", Wrong(Line(1, "a\rb", "a"))},
    {"EndMarker", "a\nb\n", "a\nb\n\x1a\n", Wrong(AnswerEnded(At("Строка", 3), Quote("\x1a"))),
     Ok()},
    {"AcrossBuffer", kFiller + "\nabc\n", kFiller + "\nabd\n", Wrong(Line(2, "abc", "abd"))},
    {"LongLinesDifferLast", kLong + "x\n", kLong + "y\n",
     Wrong(Line(1, "..." + kLong.substr(99984) + "x", "..." + kLong.substr(99984) + "y"))},
    {"LongLineMissing", "a\n" + kLong + "\n", "a\n",
     Wrong(OutputEnded(At("Строка", 2), Quote(kLong.substr(0, 32) + "...")))},
    // A mebibyte line differing in its middle: the excerpt, cut on both sides.
    {"MebibyteLinesDiffer", "a\n" + kMebibyte + "\n", "a\n" + kMebibyteChanged,
     Wrong(Line(2, "..." + kMebibyte.substr(kMiddle - 16, 32) + "...",
                "..." + kMebibyteChanged.substr(kMiddle - 16, 32) + "..."))},
};
CHECK_TABLE(Lines, "lines-check", kLines);

// Builds a well-formed integer of `n` digits; the leading 1 keeps it from being rejected for a
// leading zero. Digits(5) is "17418", and `n` of 0 still gives "1".
std::string Digits(std::size_t n) {
  std::string digits = "1";
  // The remainder is taken before '0' is added, so each character is a digit; the pattern
  // 7418529630 repeats every ten places and no two neighbours are equal.
  for (std::size_t i = 1; i < n; ++i) digits += static_cast<char>('0' + i * 7 % 10);
  return digits;
}
// `at` counts characters from 1 and includes a sign: "5" against "-5" differs at 1. When one
// number is the start of the other, the place is just past the shorter one, so "12345" against
// "1234" differs at 5.
std::string Differ(std::int64_t at, std::string_view expected, std::string_view received) {
  return Cp866("Числа различаются в символе ") + Number(at) + ": " +
         ExpectedReceived(Quote(expected), Quote(received));
}
// A malformed number outranks a difference found before it: "124x" against "123" is a presentation
// error, not a wrong answer. The same message, with ans.txt named, becomes a failure when the
// answer is malformed.
std::string NotBig(std::string_view token) { return NotInteger(token); }

const std::string kDigits = Digits(100000);
// The digit at index kMiddle is 6, since 524288 * 7 ends in 6, so the changed copy below gets a 5
// there and the difference is reported at character 524289.
const std::string kMebiDigits = Digits(std::size_t{1} << 20);
// kMebiDigits with its middle digit another.
const std::string kMebiDigitsChanged = kMebiDigits.substr(0, kMiddle) +
                                       (kMebiDigits[kMiddle] == '5' ? "6" : "5") +
                                       kMebiDigits.substr(kMiddle + 1);

// clang-format off
const std::vector<CheckCase> kBigInt = {
    {"Equal", "123456789012345678901234567890\n", "123456789012345678901234567890", Ok()},
    {"Zero", "0\n", "\t0\r\n", Ok()},
    {"Negative", "-5\n", "-5\n", Ok()},
    {"LastDigit", "12345\n", "12346\n", Wrong(Differ(5, "12345", "12346"))},
    {"Sign", "5\n", "-5\n", Wrong(Differ(1, "5", "-5"))},
    {"OutputShorter", "12345\n", "1234\n", Wrong(Differ(5, "12345", "1234"))},
    {"OutputLonger", "1234\n", "12345\n", Wrong(Differ(5, "1234", "12345"))},
    {"LeadingZero", "5\n", "05\n", Presentation(NotBig("05"))},
    {"MinusZero", "0\n", "-0\n", Presentation(NotBig("-0"))},
    {"PlusSign", "5\n", "+5\n", Presentation(NotBig("+5"))},
    {"MinusAlone", "5\n", "-\n", Presentation(NotBig("-"))},
    {"Letter", "5\n", "5a\n", Presentation(NotBig("5a"))},
    {"MalformedAfterDifference", "123\n", "124x\n", Presentation(NotBig("124x"))},
    {"OutputEmpty", "5\n", "", Presentation(kUnexpectedEnd)},
    {"Extra", "5\n", "5 6\n", Presentation(kExtra)},
    {"AnswerLeadingZero", "05\n", "5\n", Failure(Named(NotBig("05"), "ans.txt"))},
    {"AnswerMalformedLate", "12x\n", "13\n", Failure(Named(NotBig("12x"), "ans.txt"))},
    {"AnswerEmpty", "", "5\n", Failure(Named(kUnexpectedEnd, "ans.txt"))},
    {"CrLfAgainstLf", "5\r\n", "5\n", Ok()},
    {"EndMarker", "5\n", "5\x1a" "6\n", Presentation(NotBig("5\x1a" "6")), Ok()},
    {"EndMarkerAfterDifference", "1", "12\x1a", Presentation(NotBig("12\x1a")),
     Wrong(Differ(2, "1", "12"))},
    {"LongEqual", kDigits + "\n", std::string(65534, ' ') + kDigits, Ok()},
    {"LongDifferLast", kDigits + "1\n", kDigits + "2\n",
     Wrong(Differ(100001, "..." + kDigits.substr(99984) + "1",
                  "..." + kDigits.substr(99984) + "2"))},
    {"LongDifferEarly", "9" + kDigits + "\n", "8" + kDigits + "\n",
     Wrong(Differ(1, "9" + kDigits.substr(0, 15) + "...", "8" + kDigits.substr(0, 15) + "..."))},
    {"LongMalformedShownCut", "5\n", kDigits + "x\n",
     Presentation(NotBig(kDigits.substr(0, 32) + "..."))},
    // Mebibyte integers differing in their middle, and a malformed one's start.
    {"MebibyteDiffer", kMebiDigits, kMebiDigitsChanged,
     Wrong(Differ(kMiddle + 1, "..." + kMebiDigits.substr(kMiddle - 16, 32) + "...",
                  "..." + kMebiDigitsChanged.substr(kMiddle - 16, 32) + "..."))},
    {"MebibyteMalformed", kMebiDigits, kMebiDigits.substr(0, kMiddle) + "x" +
                                           kMebiDigits.substr(kMiddle),
     Presentation(NotBig(kMebiDigits.substr(0, 32) + "..."))},
};
// clang-format on
CHECK_TABLE(BigInt, "bigint-check", kBigInt);

}  // namespace
}  // namespace e2e
