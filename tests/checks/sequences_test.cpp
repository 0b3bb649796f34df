// The sequence checks: integers-check, reals-check-4, -6 and -9, and yesno-check, in every
// protocol: values compared one by one, as many as the answer holds.
#include <gtest/gtest.h>

#include "tests/checks/check_runs.h"

namespace e2e {
namespace {

// Both values are shown without quotes, as numbers. An extra value in the output is quoted
// instead, because it is reported as the text found there.
std::string Integer(std::int64_t n, std::string_view expected, std::string_view received) {
  return At("Число", n) + ExpectedReceived(expected, received);
}
// `error` is the smaller of the absolute and relative errors: 1.25 against 1.5 gives 0.25 and 0.2,
// so "0.2". It is passed as text, which pins every printed digit.
std::string Real(std::int64_t n, std::string_view expected, std::string_view received,
                 std::string_view error) {
  return At("Число", n) + ExpectedReceived(expected, received) + Cp866(", погрешность ") +
         std::string(error);
}
// Names the token but not its number in the sequence. In the output it makes a presentation error;
// in the answer the same text, with ans.txt named, makes a failure.
std::string NotReal(std::string_view token) {
  return Cp866("Вместо \"") + std::string(token) + Cp866("\" ожидалось вещественное число");
}
// The words are compared without regard to case but quoted as written, so NO against Yes shows
// "Yes".
std::string Answer(std::int64_t n, std::string_view expected, std::string_view received) {
  return At("Ответ", n) + ExpectedReceived(Quote(expected), Quote(received));
}
// Unlike NotReal, this message gives the place of the word. Only the two full words count, in any
// case: "Y" and the Cyrillic look-alike of NO are both refused.
std::string NotYesNo(std::int64_t n, std::string_view token) {
  return At("Ответ", n) + Cp866("вместо ") + Quote(token) + Cp866(" ожидалось YES или NO");
}

// A value that reaches across the first 64 KiB buffer: it starts four bytes before the boundary.
const std::string kSevens = [] {
  // The lambda is called at once, so the string is built before the tables below copy it.
  std::string s;
  // Two bytes for each of 32766 values make 65532, so the value that follows is number 32767. Of
  // "12345", four digits fall before the 64 KiB boundary and the last, the one that differs, after
  // it.
  for (int i = 0; i < 32766; ++i) s += "7 ";
  return s;
}();

// Values are compared as 64-bit integers, not as text: $FFFFFFFFFFFFFFFF in the answer equals -1
// in the output. A malformed value the answer has a counterpart for is a presentation error, but
// once the answer has ended the rest is not read as a number, so "garbage" after "1 2" is simply
// an extra value. In EndMarker the second verdict is the original protocol's, which stops at the
// byte 26 and sees only 1 and 2.
const std::vector<CheckCase> kIntegers = {
    {"Equal", "1 -2 3\n", "1\n-2\n3", Ok()},
    {"Limits", "9223372036854775807 -9223372036854775808 $FFFFFFFFFFFFFFFF\n",
     "9223372036854775807 -9223372036854775808 -1\n", Ok()},
    {"CrLfAgainstLf", "1\r\n2\r\n", "1\n2\n", Ok()},
    {"BothEmpty", "", "\n", Ok()},
    {"FirstDiffers", "1 2 3\n", "4 2 3\n", Wrong(Integer(1, "1", "4"))},
    {"LastDiffers", "1 2 3\n", "1 2 4\n", Wrong(Integer(3, "3", "4"))},
    {"LimitsDiffer", "-9223372036854775808\n", "9223372036854775807\n",
     Wrong(Integer(1, "-9223372036854775808", "9223372036854775807"))},
    {"OutputShorter", "1 2 3\n", "1 2\n", Wrong(OutputEnded(At("Число", 3), "3"))},
    {"OutputLonger", "1 2\n", "1 2 3\n", Wrong(AnswerEnded(At("Число", 3), Quote("3")))},
    {"TextAfterLast", "1 2\n", "1 2 garbage\n",
     Wrong(AnswerEnded(At("Число", 3), Quote("garbage")))},
    {"OutputEmpty", "5\n", "", Wrong(OutputEnded(At("Число", 1), "5"))},
    {"AnswerEmpty", "", "5\n", Wrong(AnswerEnded(At("Число", 1), Quote("5")))},
    {"NotInteger", "1 2\n", "1 2.0\n", Presentation(NotInteger("2.0"))},
    {"TooLarge", "1\n", "9223372036854775808\n", Presentation(NotInteger("9223372036854775808"))},
    {"AnswerNotInteger", "1 x\n", "1 2\n", Failure(Named(NotInteger("x"), "ans.txt"))},
    {"EndMarker", "1 2\n", "1 2\x1a 3\n", Presentation(NotInteger("2\x1a")), Ok()},
    {"AcrossBuffer", kSevens + "12345\n", kSevens + "12346\n",
     Wrong(Integer(32767, "12345", "12346"))},
    // Values both files write alike: a malformed one is still the answer's fault, and the long
    // and hexadecimal forms are read as always.
    {"SameMalformed", kSevens + "1 x 3\n", kSevens + "1 x 3\n",
     Failure(Named(NotInteger("x"), "ans.txt"))},
    {"SameLongForms", "$FF 000000000000000000000000042 -9223372036854775808 7\n",
     "$FF 000000000000000000000000042 -9223372036854775808 8\n", Wrong(Integer(4, "7", "8"))},
    {"SameTooLarge", "1 99999999999999999999 3\n", "1 99999999999999999999 3\n",
     Failure(Named(NotInteger("99999999999999999999"), "ans.txt"))},
};
CHECK_TABLE(Integers, "integers-check", kIntegers);

// Tolerance 1e-6: the edges are the tolerance itself, absolute at 0 and relative at 10^6 (where
// 1e-6 · 10^6 is 1 in doubles); past them, the next double.
const std::vector<CheckCase> kReals6 = {
    {"Equal", "1.5 -2.25 3\n", "1.5\n-2.25\n3.0", Ok()},
    {"Forms", "0.5 120 -0.001\n", ".5 1.2e2 -1E-3\n", Ok()},
    {"AbsoluteAtEdge", "0 0\n", "0.000001 -0.000001\n", Ok()},
    {"AbsolutePastEdge", "0\n", "1.0000000000000002e-06\n",
     Wrong(Real(1, "0", "1.0000000000000002e-06", "1.0000000000000002e-06"))},
    {"RelativeAtEdge", "1000000 -1000000\n", "1000001 -999999\n", Ok()},
    {"RelativePastEdge", "1 1000000\n", "1 1000001.0000000001\n",
     Wrong(Real(2, "1e+06", "1000001.0000000001", "1.0000000001164153e-06"))},
    {"OutputShorter", "1.5 2.5\n", "1.5\n", Wrong(OutputEnded(At("Число", 2), "2.5"))},
    {"OutputLonger", "1.5\n", "1.5 2.5\n", Wrong(AnswerEnded(At("Число", 2), Quote("2.5")))},
    {"OutputEmpty", "1.5\n", "", Wrong(OutputEnded(At("Число", 1), "1.5"))},
    {"AnswerEmpty", "", "1.5", Wrong(AnswerEnded(At("Число", 1), Quote("1.5")))},
    {"CrLfAgainstLf", "1.5\r\n2.5\r\n", "1.5\n2.5", Ok()},
    {"Comma", "1.5\n", "1,5\n", Presentation(NotReal("1,5"))},
    {"NotANumber", "1\n", "nan\n", Presentation(NotReal("nan"))},
    {"Infinite", "1\n", "1e999\n", Presentation(NotReal("1e999"))},
    {"AnswerNotReal", "x\n", "1\n", Failure(Named(NotReal("x"), "ans.txt"))},
    {"EndMarker", "1.5\n", "1.5\x1a 2\n", Presentation(NotReal("1.5\x1a")), Ok()},
    {"AcrossBuffer", kSevens + "1.25\n", kSevens + "1.5\n",
     Wrong(Real(32767, "1.25", "1.5", "0.2"))},
    {"SameTooLarge", "1 1e999 3\n", "1 1e999 3\n", Failure(Named(NotReal("1e999"), "ans.txt"))},
    {"SameLongForms", "1e-300 1E+300 " + std::string(250, '9') + " 7\n",
     "1e-300 1E+300 " + std::string(250, '9') + " 8\n",
     Wrong(Real(4, "7", "8", "0.14285714285714285"))},
};
// Either error within the tolerance is enough: 1000001 for 1000000 is off by 1 but relatively by
// 1e-6, so it passes. Doubles of this size are 2^-33 apart, about 1.16e-10, which is why the next
// one is written 1000001.0000000001 and its error begins to exceed 1e-6 only in the tenth decimal.
CHECK_TABLE(Reals6, "reals-check-6", kReals6);

// Tolerance 1e-4. The pair in SixDigitsPass differs by 5e-05, which is within it; kReals9 repeats
// the same pair and expects it to fail, so the two tables together show that each executable uses
// its own tolerance.
const std::vector<CheckCase> kReals4 = {
    {"AbsoluteAtEdge", "0\n", "0.0001\n", Ok()},
    {"RelativeAtEdge", "10000\n", "10001\n", Ok()},
    {"RelativePastEdge", "10000\n", "10001.000000000002\n",
     Wrong(Real(1, "10000", "10001.000000000002", "0.0001000000000001819"))},
    {"SixDigitsPass", "1.2345\n", "1.23455\n", Ok()},
};
CHECK_TABLE(Reals4, "reals-check-4", kReals4);

// Tolerance 1e-9. Near 10^9 doubles are 2^-23 apart, about 1.19e-7, so 1000000001.0000001 is the
// first value past the relative edge. In SixDigitsFail the error shown is the relative one, 5e-05
// / 1.2345, as it is smaller than the absolute.
const std::vector<CheckCase> kReals9 = {
    {"AbsoluteAtEdge", "0\n", "0.000000001\n", Ok()},
    {"AbsolutePastEdge", "0\n", "1.0000000000000003e-09\n",
     Wrong(Real(1, "0", "1.0000000000000003e-09", "1.0000000000000003e-09"))},
    {"RelativeAtEdge", "1000000000\n", "1000000001\n", Ok()},
    {"RelativePastEdge", "1000000000\n", "1000000001.0000001\n",
     Wrong(Real(1, "1e+09", "1000000001.0000001", "1.0000001192092896e-09"))},
    {"SixDigitsFail", "1.2345\n", "1.23455\n",
     Wrong(Real(1, "1.2345", "1.23455", "4.050222762260471e-05"))},
};
CHECK_TABLE(Reals9, "reals-check-9", kReals9);

// clang-format off
const std::vector<CheckCase> kYesNo = {
    {"Equal", "YES NO\n", "YES\nNO", Ok()},
    {"AnyCase", "YES no Yes\n", "yes NO yEs\n", Ok()},
    {"FirstDiffers", "YES NO\n", "no NO\n", Wrong(Answer(1, "YES", "no"))},
    {"LastDiffers", "YES NO\n", "YES Yes\n", Wrong(Answer(2, "NO", "Yes"))},
    {"OutputShorter", "YES NO\n", "YES\n", Wrong(OutputEnded(At("Ответ", 2), Quote("NO")))},
    {"OutputLonger", "YES\n", "YES NO\n", Wrong(AnswerEnded(At("Ответ", 2), Quote("NO")))},
    {"OutputEmpty", "YES\n", "", Wrong(OutputEnded(At("Ответ", 1), Quote("YES")))},
    {"AnswerEmpty", "", "YES\n", Wrong(AnswerEnded(At("Ответ", 1), Quote("YES")))},
    {"CrLfAgainstLf", "YES\r\nNO\r\n", "YES\nNO\n", Ok()},
    {"NeitherInOutput", "YES NO\n", "YES maybe\n", Presentation(NotYesNo(2, "maybe"))},
    {"Abbreviated", "YES\n", "Y\n", Presentation(NotYesNo(1, "Y"))},
    {"NeitherInAnswer", "YES MAYBE\n", "YES NO\n",
     Failure(Named(NotYesNo(2, "MAYBE"), "ans.txt"))},
    {"CyrillicIsNeither", "NO\n", Cp866("НО\n"), Presentation(NotYesNo(1, Cp866("НО")))},
    {"EndMarker", "YES\n", "YES\x1a NO\n", Presentation(NotYesNo(1, "YES\x1a")), Ok()},
    {"AcrossBuffer", kSevens.substr(0, 0) + std::string(65533, ' ') + "YES\n",
     std::string(65534, '\n') + "NO\n", Wrong(Answer(1, "YES", "NO"))},
    {"SameNeither", "YES no maybe NO\n", "YES no maybe NO\n",
     Failure(Named(NotYesNo(3, "maybe"), "ans.txt"))},
};
// clang-format on
CHECK_TABLE(YesNo, "yesno-check", kYesNo);

}  // namespace
}  // namespace e2e
