// tokens-check: the output's tokens against the answer's, in every protocol, and the
// problem-package default validator's arguments and their misuse.
#include <gtest/gtest.h>

#include "tests/checks/check_runs.h"

namespace e2e {
namespace {

std::string Differs(std::int64_t n, std::int64_t outputLine, std::int64_t answerLine,
                    std::string_view expected, std::string_view received) {
  return TokenAt(n, outputLine, answerLine) + ExpectedReceived(Quote(expected), Quote(received));
}
std::string Blanks(std::int64_t n, std::int64_t outputLine, std::int64_t answerLine) {
  return TokenAt(n, outputLine, answerLine) + Cp866("пробельные символы не совпадают");
}
std::string BlanksAtEnd(std::int64_t outputLine, std::int64_t answerLine) {
  return Cp866("Конец файла, строка ") + Number(outputLine) + Cp866(" (в ответе строка ") +
         Number(answerLine) + "): " + Cp866("пробельные символы не совпадают");
}
std::string Reals(std::int64_t n, std::string_view expected, std::string_view received,
                  std::string_view error) {
  return TokenAt(n, 1, 1) + ExpectedReceived(expected, received) + Cp866(", погрешность ") +
         std::string(error);
}
std::string NotReal(std::int64_t n, std::string_view expected, std::string_view received) {
  return TokenAt(n, 1, 1) +
         ExpectedReceived(Cp866("вещественное число ") + Quote(expected), Quote(received));
}

// `s` with its byte `at` (from 0) made '#', a byte no Letters hold.
std::string Changed(std::string s, std::int64_t at) {
  s[static_cast<std::size_t>(at)] = '#';
  return s;
}

// A token that reaches across the first 64 KiB buffer: it starts two bytes before the boundary.
const std::string kFiller = Letters(65533);
const std::string kLong = Letters(100000);
const std::string kMebibyte = Letters(std::size_t{1} << 20);
constexpr std::int64_t kMiddle = std::int64_t{1} << 19;
const std::string kMebibyteChanged = Changed(kMebibyte, kMiddle);

// clang-format off
const std::vector<CheckCase> kCases = {
    {"Equal", "alpha beta\ngamma\n", "alpha beta\ngamma\n", Ok()},
    {"OtherBlanks", "alpha beta\ngamma\n", "  alpha\tbeta gamma", Ok()},
    {"CrLfAgainstLf", "alpha\r\nbeta\r\n", "alpha\nbeta\n", Ok()},
    {"BothEmpty", "", "\n\n", Ok()},
    {"FirstDiffers", "alpha beta\n", "alpine beta\n", Wrong(Differs(1, 1, 1, "alpha", "alpine")),
     {}, {}, {{3, 3}}},
    {"LastDiffers", "alpha beta\ngamma\n", "alpha beta\ngammas\n",
     Wrong(Differs(3, 2, 2, "gamma", "gammas")), {}, {}, {{16, 16}}},
    {"OutputShorter", "alpha beta\ngamma\n", "alpha beta\n",
     Wrong(OutputEnded(TokenAt(3, 2, 2), Quote("gamma"))), {}, {}, {{11, 11}}},
    {"OutputLonger", "alpha beta\n", "alpha beta gamma\n",
     Wrong(AnswerEnded(TokenAt(3, 1, 2), Quote("gamma"))), {}, {}, {{11, 11}}},
    {"OutputEmpty", "alpha\n", "", Wrong(OutputEnded(TokenAt(1, 1, 1), Quote("alpha"))), {}, {},
     {{0, 0}}},
    {"AnswerEmpty", "", "alpha", Wrong(AnswerEnded(TokenAt(1, 1, 1), Quote("alpha"))), {}, {},
     {{0, 0}}},
    {"LinesCounted", "a\n\nb c\r\nd", "a b\n\n\n\nc e",
     Wrong(Differs(4, 5, 4, "d", "e")), {}, {}, {{8, 9}}},
    // Case counts, except by the problem-package default; only ASCII letters fold there.
    {"CaseDiffers", "Yes no\n", "yes no\n", Wrong(Differs(1, 1, 1, "Yes", "yes")), {}, Ok(),
     {{0, 0}}},
    // Without a tolerance no token is a real, in any protocol: a hexadecimal one is a string.
    {"HexadecimalIsAString", "0x1A 1e", "26 1", Wrong(Differs(1, 1, 1, "0x1A", "26")), {}, {},
     {{0, 0}}},
    {"OnlyAsciiFolds", Cp866("Да\n"), Cp866("дА\n"),
     Wrong(Differs(1, 1, 1, Cp866("Да"), Cp866("дА"))), {}, {}, {{0, 0}}},
    // Form feed and vertical tab separate tokens in the problem-package protocol alone.
    {"FormFeedBetween", "alpha beta", "alpha\fbeta",
     Wrong(Differs(1, 1, 1, "alpha", "alpha\fbeta")), {}, Ok(), {{5, 5}}},
    {"EveryValidatorBlank", "a b c d e f g", "a\fb\vc\td\re\nf g",
     Wrong(Differs(1, 1, 1, "a", "a\fb\vc")), {}, Ok(), {{1, 1}}},
    // A byte 26 ends a file in the original protocol alone.
    {"EndMarkerInOutput", "alpha beta\n", "alpha beta\n\x1a trailing",
     Wrong(AnswerEnded(TokenAt(3, 2, 2), Quote("\x1a"))), Ok(), {}, {{11, 11}}},
    {"EndMarkerInAnswer", "alpha\x1a beta", "alpha",
     Wrong(Differs(1, 1, 1, "alpha\x1a", "alpha")), Ok(), {}, {{5, 5}}},
    // Tokens across the first buffer's end, and long ones: the excerpt is cut around the
    // difference.
    {"AcrossBufferEqual", kFiller + " abc d\n", kFiller + " abc\td\n", Ok()},
    {"AcrossBufferDiffers", kFiller + " abc d\n", kFiller + " abd d\n",
     Wrong(Differs(2, 1, 1, "abc", "abd")), {}, {}, {{65536, 65536}}},
    {"LongTokensDifferLast", kLong + "x\n", kLong + "y\n",
     Wrong(Differs(1, 1, 1, "..." + kLong.substr(99984) + "x", "..." + kLong.substr(99984) + "y")),
     {}, {}, {{100000, 100000}}},
    {"LongTokensDifferEarly", "abc" + kLong, "abd" + kLong,
     Wrong(Differs(1, 1, 1, "abc" + kLong.substr(0, 15) + "...",
                   "abd" + kLong.substr(0, 15) + "...")),
     {}, {}, {{2, 2}}},
    {"LongTokenMissing", "a " + kLong, "a",
     Wrong(OutputEnded(TokenAt(2, 1, 1), Quote(kLong.substr(0, 32) + "..."))),
     {}, {}, {{2, 1}}},
    // A mebibyte token differing in its middle: the excerpt, cut on both sides, and the place.
    {"MebibyteTokensDiffer", kMebibyte, kMebibyteChanged,
     Wrong(Differs(1, 1, 1, "..." + kMebibyte.substr(kMiddle - 16, 32) + "...",
                   "..." + kMebibyteChanged.substr(kMiddle - 16, 32) + "...")),
     {}, {}, {{kMiddle, kMiddle}}},
};
// clang-format on
CHECK_TABLE(Tokens, "tokens-check", kCases);

// The default validator's arguments: only the problem-package protocol has room for them.
std::vector<CheckCase> WithArguments(std::vector<std::string> arguments,
                                     std::vector<CheckCase> rows) {
  for (CheckCase& row : rows) row.arguments = arguments;
  return rows;
}

// clang-format off
const std::vector<CheckCase> kCaseSensitive = WithArguments({"case_sensitive"}, {
    {"CaseSensitiveEqual", "Yes no\n", "Yes\nno", Ok()},
    {"CaseSensitiveDiffers", "Yes no\n", "yes no\n", Wrong(Differs(1, 1, 1, "Yes", "yes")), {},
     {}, {{0, 0}}},
});
// clang-format on
CHECK_TABLE(CaseSensitive, "tokens-check", kCaseSensitive);

// clang-format off
const std::vector<CheckCase> kSpaceChange = WithArguments({"space_change_sensitive"}, {
    {"SpaceEqual", " a  B\t\r\n", " a  b\t\r\n", Ok()},
    {"SpaceBetween", "a b\n", "a  b\n", Wrong(Blanks(2, 1, 1)), {}, {}, {{2, 2}}},
    {"SpaceBefore", "a\n", " a\n", Wrong(Blanks(1, 1, 1)), {}, {}, {{0, 0}}},
    {"SpaceAtEnd", "a b\n", "a b", Wrong(BlanksAtEnd(1, 1)), {}, {}, {{3, 3}}},
    {"SpaceLineEnd", "a\r\nb", "a\nb", Wrong(Blanks(2, 1, 1)), {}, {}, {{1, 1}}},
    {"SpaceOnLaterLine", "a\nb c\n", "a\nb\tc\n", Wrong(Blanks(3, 2, 2)), {}, {}, {{3, 3}}},
    {"SpaceThenTokenMissing", "a b", "a ",
     Wrong(OutputEnded(TokenAt(2, 1, 1), Quote("b"))), {}, {}, {{2, 2}}},
});
// clang-format on
CHECK_TABLE(SpaceChange, "tokens-check", kSpaceChange);

const std::vector<CheckCase> kSpaceAndCase = WithArguments(
    {"space_change_sensitive", "case_sensitive"}, {
                                                      {"BothEqual", "A  b\n", "A  b\n", Ok()},
                                                      {"BothCaseDiffers",
                                                       "A  b\n",
                                                       "a  b\n",
                                                       Wrong(Differs(1, 1, 1, "A", "a")),
                                                       {},
                                                       {},
                                                       {{0, 0}}},
                                                  });
CHECK_TABLE(SpaceAndCase, "tokens-check", kSpaceAndCase);

// Tolerances whose edges are exact in binary: the difference at the edge is accepted, the next
// double past it is not. Where |answer| <= 1 the error shown is the absolute one.
// clang-format off
const std::vector<CheckCase> kAbsolute = WithArguments({"float_absolute_tolerance", "0.25"}, {
    {"AbsoluteAtEdge", "0.5 -1", "0.75 -1.25", Ok()},
    {"AbsolutePastEdge", "0.5", "0.75000000000000011",
     Wrong(Reals(1, "0.5", "0.7500000000000001", "0.2500000000000001")), {}, {}, {{0, 0}}},
    {"AbsoluteEqualStrings", "0.5 x", "0.5 X", Ok()},
    {"IntegersAreReals", "10 +.5 1e3", "10.125 0.5 1000.0", Ok()},
    {"OutputNotReal", "0.5", "half", Wrong(NotReal(1, "0.5", "half")), {}, {}, {{0, 0}}},
    {"OutputRealTooLarge", "0.5", "1e999", Wrong(NotReal(1, "0.5", "1e999")), {}, {}, {{0, 0}}},
    {"AnswerNotRealComparedAsString", "0x10 inf", "0X10 INF", Ok()},
    {"AnswerHexadecimalAgainstDecimal", "0x10", "16", Ok()},
    {"AnswerNotRealDiffers", "0x10g", "16", Wrong(Differs(1, 1, 1, "0x10g", "16")), {}, {},
     {{0, 0}}},
    {"AnswerTooLargeComparedAsString", "1e999", "1E999", Ok()},
    {"RelativeNotGiven", "1000", "1000.5", Wrong(Reals(1, "1000", "1000.5", "5e-04")), {}, {},
     {{0, 0}}},
});
// clang-format on
CHECK_TABLE(Absolute, "tokens-check", kAbsolute);

// clang-format off
const std::vector<CheckCase> kRelative = WithArguments({"float_relative_tolerance", "0.125"}, {
    {"RelativeAtEdge", "1024 -8", "1152 -9", Ok()},
    {"RelativePastEdge", "0.5", "0.56250000000000011",
     Wrong(Reals(1, "0.5", "0.5625000000000001", "0.06250000000000011")), {}, {}, {{0, 0}}},
    {"AbsoluteNotGiven", "0", "0.0001", Wrong(Reals(1, "0", "1e-04", "1e-04")), {}, {},
     {{0, 0}}},
    {"ZeroEqualsZero", "0 -0", "-0.0 0e5", Ok()},
});
// clang-format on
CHECK_TABLE(Relative, "tokens-check", kRelative);

// clang-format off
const std::vector<CheckCase> kBoth = WithArguments({"float_tolerance", "0.25"}, {
    {"BothAbsolute", "0.5", "0.75", Ok()},
    {"BothRelative", "1024", "1280", Ok()},
    {"BothPast", "2", "2.75", Wrong(Reals(1, "2", "2.75", "0.375")), {}, {}, {{0, 0}}},
});
// clang-format on
CHECK_TABLE(Both, "tokens-check", kBoth);

// Reals longer than 255 bytes are reals too: read through the buffers, compared as values.
const std::string kZeros(300, '0');
const std::string k255 = Letters(255);
const std::string kLetters300 = Letters(300);
// clang-format off
const std::vector<CheckCase> kLongReals = WithArguments({"float_tolerance", "0.25"}, {
    {"LongRealAgainstShort", "1." + kZeros, "1", Ok()},
    {"LongRealsWithin", "1." + kZeros, "1." + kZeros + "1", Ok()},
    {"LongRealsOutside", "0.5" + kZeros, "0." + kZeros + "1",
     Wrong(Reals(1, "0.5", "1e-301", "0.5")), {}, {}, {{0, 0}}},
    {"LongOutputNotReal", "1." + kZeros, "1." + kZeros + "x",
     Wrong(NotReal(1, "1." + kZeros.substr(0, 30) + "...", "1." + kZeros.substr(0, 30) + "...")),
     {}, {}, {{0, 0}}},
    {"LongOutputTooLarge", "1", "1" + kZeros + kZeros,
     Wrong(NotReal(1, "1", "1" + kZeros.substr(0, 31) + "...")), {}, {}, {{0, 0}}},
    // An answer token that only begins like a real is compared as a string.
    {"LongNonRealDiffers", "1" + kZeros + "x", "1" + kZeros + "y",
     Wrong(Differs(1, 1, 1, "..." + kZeros.substr(0, 16) + "x",
                   "..." + kZeros.substr(0, 16) + "y")),
     {}, {}, {{301, 301}}},
    {"LongNonRealCaseFolded", "1" + kZeros + "x", "1" + kZeros + "X", Ok()},
    // A vertical tab ends a long real as any of the validator's blanks does.
    {"LongRealEndedByVerticalTab", "1e299 7", "1" + kZeros.substr(1) + "\v7", Ok()},
    {"LongAnswerRealEndedByVerticalTab", "1" + kZeros.substr(1) + "\v7", "1e299\n7", Ok()},
    // Tokens of exactly the 255 bytes taken first, and past them: a token going on after them
    // shows "..." where they end; a difference 16 or 17 bytes later is shown after a "...".
    {"NonReal255Same", k255, k255 + "\n", Ok()},
    {"NonReal255AgainstMore", k255, k255 + "x",
     Wrong(Differs(1, 1, 1, "..." + k255.substr(239), "..." + k255.substr(239) + "...")),
     {}, {}, {{255, 255}}},
    {"NonReal255AgainstLess", k255 + "x", k255,
     Wrong(Differs(1, 1, 1, "..." + k255.substr(239) + "...", "..." + k255.substr(239))),
     {}, {}, {{255, 255}}},
    {"LongNonRealsDiffer16Later", kLetters300, Changed(kLetters300, 271),
     Wrong(Differs(1, 1, 1, "..." + kLetters300.substr(255, 32) + "...",
                   "..." + Changed(kLetters300, 271).substr(255, 32) + "...")),
     {}, {}, {{271, 271}}},
    {"LongNonRealsDiffer17Later", kLetters300, Changed(kLetters300, 272),
     Wrong(Differs(1, 1, 1, "..." + kLetters300.substr(256, 32) + "...",
                   "..." + Changed(kLetters300, 272).substr(256, 32) + "...")),
     {}, {}, {{272, 272}}},
});
// clang-format on
CHECK_TABLE(LongReals, "tokens-check", kLongReals);

const std::vector<CheckCase> kTogether =
    WithArguments({"float_absolute_tolerance", "0.25", "float_relative_tolerance", "0"},
                  {
                      {"AbsoluteAndRelative", "0.5 1024", "0.75 1024.25", Ok()},
                  });
CHECK_TABLE(Together, "tokens-check", kTogether);

// Flags as judges join them (a problem's and its test group's): taken in order, a later one
// overriding an earlier, a repeat no misuse; a negative tolerance is out of force, a
// hexadecimal one read as C's strtod reads it.
// clang-format off
const std::vector<CheckCase> kFlagSequences = {
    {"CaseTwiceEqual", "Yes no\n", "Yes\nno", Ok(), {}, {}, {}, {"case_sensitive", "case_sensitive"}},
    {"CaseTwiceDiffers", "Yes", "yes", Wrong(Differs(1, 1, 1, "Yes", "yes")), {}, {}, {{0, 0}},
     {"case_sensitive", "case_sensitive"}},
    {"SpaceTwiceDiffers", "a b", "a  b", Wrong(Blanks(2, 1, 1)), {}, {}, {{2, 2}},
     {"space_change_sensitive", "case_sensitive", "space_change_sensitive"}},
    {"AbsoluteTwiceLaterCounts", "0.5", "0.75", Ok(), {}, {}, {},
     {"float_absolute_tolerance", "0.1", "float_absolute_tolerance", "0.25"}},
    {"AbsoluteTwiceEarlierGone", "0.5", "0.75", Wrong(Reals(1, "0.5", "0.75", "0.25")), {}, {},
     {{0, 0}}, {"float_absolute_tolerance", "0.25", "float_absolute_tolerance", "0.1"}},
    // float_tolerance sets both; a later specific one overrides its half alone.
    {"AbsoluteAfterToleranceKeepsRelative", "1024 0.5", "1280 0.5", Ok(), {}, {}, {},
     {"float_tolerance", "0.25", "float_absolute_tolerance", "0"}},
    {"AbsoluteAfterToleranceOverrides", "0.5", "0.75", Wrong(Reals(1, "0.5", "0.75", "0.25")), {},
     {}, {{0, 0}}, {"float_tolerance", "0.25", "float_absolute_tolerance", "0"}},
    {"ToleranceAfterAbsoluteOverrides", "0.5", "0.75", Wrong(Reals(1, "0.5", "0.75", "0.25")), {},
     {}, {{0, 0}}, {"float_absolute_tolerance", "0.25", "float_tolerance", "0"}},
    {"RelativeAfterTolerance", "0.5 1024", "0.75 1152", Ok(), {}, {}, {},
     {"float_tolerance", "0.25", "float_relative_tolerance", "0.125"}},
    // A negative tolerance is out of force; with none in force, tokens are compared as strings.
    {"NegativeRelativeKeepsAbsolute", "0.5", "0.75", Ok(), {}, {}, {},
     {"float_tolerance", "0.25", "float_relative_tolerance", "-1e-6"}},
    {"NegativeRelativeOutOfForce", "1024", "1280", Wrong(Reals(1, "1024", "1280", "0.25")), {}, {},
     {{0, 0}}, {"float_tolerance", "0.25", "float_relative_tolerance", "-1e-6"}},
    {"NegativeBothStrings", "1.0", "1", Wrong(Differs(1, 1, 1, "1.0", "1")), {}, {}, {{1, 1}},
     {"float_tolerance", "-1"}},
    {"NegativeAfterToleranceStrings", "0x10 A", "16 a", Wrong(Differs(1, 1, 1, "0x10", "16")), {},
     {}, {{0, 0}}, {"float_tolerance", "0.5", "float_tolerance", "-0.5"}},
    {"NegativeZeroIsZero", "0.5 0x1p0", "0.50 1", Ok(), {}, {}, {}, {"float_tolerance", "-0"}},
    // Tolerances as strtod reads them: hexadecimal, blanks before.
    {"HexadecimalTolerance", "0.5 -1", "0.75 -1.25", Ok(), {}, {}, {},
     {"float_absolute_tolerance", "0x1p-2"}},
    {"HexadecimalTolerancePast", "0.5", "0.75000000000000011",
     Wrong(Reals(1, "0.5", "0.7500000000000001", "0.2500000000000001")), {}, {}, {{0, 0}},
     {"float_absolute_tolerance", "0X.4"}},
    {"ToleranceAfterBlanks", "1024", "1280", Ok(), {}, {}, {},
     {"float_relative_tolerance", " \t0.25"}},
    {"ToleranceUnderflowsToZero", "1", "1.0", Ok(), {}, {}, {},
     {"float_tolerance", "1e-400"}},
};
// clang-format on
CHECK_TABLE(FlagSequences, "tokens-check", kFlagSequences);

// With a tolerance, the tokens the validators read as reals: hexadecimal ones and cut exponents,
// on either side and of any length; inf and nan stay strings, a NUL byte stays a byte.
const std::string kHexOne = "0x1" + kZeros + "p-1200";  // 16^300 / 2^1200
// clang-format off
const std::vector<CheckCase> kValidatorReals = WithArguments({"float_absolute_tolerance", "1e-9"}, {
    {"HexadecimalAnswer", "0x1A 0X1p3 -0x.8 0x1.", "26 8 -0.5 1", Ok()},
    {"HexadecimalOutput", "26 8 -0.5 1", "0x1a 0x1P+3 -0X.8p0 0x1.0", Ok()},
    {"HexadecimalMisses", "0x.8", "0.75", Wrong(Reals(1, "0.5", "0.75", "0.25")), {}, {}, {{0, 0}}},
    {"CutExponentAnswer", "1e 1e+ 1.5e -.5E- 0x1p 0x2P-", "1 1 1.5 -0.5 1 2", Ok()},
    {"CutExponentOutput", "1 1 1.5 1", "1e 1E- 1.5e+ 0x1p", Ok()},
    {"CutExponentMisses", "1e", "1e1", Wrong(Reals(1, "1", "10", "9")), {}, {}, {{0, 0}}},
    {"NoRealsStill", "0x 0x. 1ee 0x1g", "0X 0X. 1EE 0X1G", Ok()},
    {"HexadecimalNeedsADigit", "0x", "0", Wrong(Differs(1, 1, 1, "0x", "0")), {}, {}, {{1, 1}}},
    {"InfAgainstInf", "inf -INF nan", "INF -inf NaN", Ok()},
    {"RealAgainstInf", "1e308", "inf", Wrong(NotReal(1, "1e308", "inf")), {}, {}, {{0, 0}}},
    {"RealAgainstNan", "0", "nan", Wrong(NotReal(1, "0", "nan")), {}, {}, {{0, 0}}},
    {"InfAgainstHuge", "inf", "1e999", Wrong(Differs(1, 1, 1, "inf", "1e999")), {}, {}, {{0, 0}}},
    {"NulInOutput", "1", std::string("1\0", 2), Wrong(NotReal(1, "1", std::string("1\0", 2))), {},
     {}, {{0, 0}}},
    {"NulInAnswer", std::string("1\0", 2), "1", Wrong(Differs(1, 1, 1, std::string("1\0", 2), "1")),
     {}, {}, {{1, 1}}},
    {"NulBothSides", std::string("1\0 2", 4), std::string("1\0 2.0", 6), Ok()},
    {"LongHexadecimalAnswer", kHexOne, "1", Ok()},
    {"LongHexadecimalOutput", "1", kHexOne, Ok()},
    {"LongCutExponent", "1." + kZeros + "e+", "1", Ok()},
});
// clang-format on
CHECK_TABLE(ValidatorReals, "tokens-check", kValidatorReals);

// What stays a misuse of the arguments, a failure of the check: an unknown flag, a tolerance
// missing, or one that strtod does not read whole as a finite value.
CheckCase MisuseCase(const char* name, std::vector<std::string> arguments, std::string message) {
  return {name, "a\n", "a\n", Failure(Cp866(message)), {}, {}, {}, std::move(arguments)};
}
std::string NotTolerance(std::string_view value) {
  return "Вместо \"" + std::string(value) + "\" ожидалась погрешность";
}
// clang-format off
const std::vector<CheckCase> kMisuse = {
    MisuseCase("Unknown", {"case_insensitive"}, "Неизвестный аргумент \"case_insensitive\""),
    MisuseCase("UnknownCase", {"Case_Sensitive"}, "Неизвестный аргумент \"Case_Sensitive\""),
    MisuseCase("UnknownAfterGood", {"case_sensitive", "float_tolerance", "1", "scores"},
           "Неизвестный аргумент \"scores\""),
    MisuseCase("ToleranceMissing", {"float_tolerance"},
           "Ожидалась погрешность после аргумента \"float_tolerance\""),
    MisuseCase("ToleranceMissingAfterRepeat", {"float_tolerance", "1", "float_tolerance"},
           "Ожидалась погрешность после аргумента \"float_tolerance\""),
    MisuseCase("ToleranceNotReal", {"float_absolute_tolerance", "case_sensitive"},
           NotTolerance("case_sensitive")),
    MisuseCase("ToleranceTooLarge", {"float_tolerance", "1e999"}, NotTolerance("1e999")),
    MisuseCase("ToleranceInf", {"float_tolerance", "inf"}, NotTolerance("inf")),
    MisuseCase("ToleranceInfinity", {"float_relative_tolerance", "-Infinity"},
           NotTolerance("-Infinity")),
    MisuseCase("ToleranceNan", {"float_absolute_tolerance", "nan"}, NotTolerance("nan")),
    MisuseCase("ToleranceEmpty", {"float_absolute_tolerance", ""}, NotTolerance("")),
    MisuseCase("ToleranceCutExponent", {"float_tolerance", "1e"}, NotTolerance("1e")),
    MisuseCase("ToleranceCutBinaryExponent", {"float_tolerance", "0x1p-"}, NotTolerance("0x1p-")),
    MisuseCase("ToleranceHexadecimalPrefixAlone", {"float_tolerance", "0x"}, NotTolerance("0x")),
    MisuseCase("ToleranceTrailing", {"float_tolerance", "0.5 "}, NotTolerance("0.5 ")),
};
// clang-format on
CHECK_TABLE(Misuse, "tokens-check", kMisuse);

}  // namespace
}  // namespace e2e
