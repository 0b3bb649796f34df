// 64-bit integers, reals and range-checked numbers read from a stream: values at the limits, the
// look-ahead after them, and every fault judged as the output file and as the answer file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/stream.h"
#include "tests/support/texts.h"
#include "tests/unit/reading.h"

namespace unit {
namespace {

using namespace ::tests;

// "Значение " and the rest of the message, given in UTF-8.
std::string OutOfRange(std::string_view what) { return Cp866("Значение " + std::string(what)); }

TEST(ReadInteger64, ReadsTheWholeRange) {
  // The literal is split after \x1A because a hexadecimal escape takes every hex digit that
  // follows, so "\x1A5" would be a single escape. The byte 26 ends the file, and the 5 after it
  // must not be read.
  OpenedFile file(
      " 9223372036854775807\t-9223372036854775808\r\n$FFFFFFFFFFFFFFFF "
      "99999999999\x1A"
      "5");
  EXPECT_EQ(file->ReadInteger64(), 9223372036854775807);
  EXPECT_EQ(file->Current, '\t');
  // Written as a subtraction because 9223372036854775808 does not fit a signed 64-bit literal,
  // which rules out putting a minus before it.
  EXPECT_EQ(file->ReadInteger64(), -9223372036854775807 - 1);
  EXPECT_EQ(file->Current, '\r');
  // Sixteen F digits set all 64 bits, which is -1 in two's complement: hexadecimal input is taken
  // as a bit pattern, not refused as 18446744073709551615.
  EXPECT_EQ(file->ReadInteger64(), -1);
  EXPECT_EQ(file->ReadInteger64(), 99999999999);
  EXPECT_TRUE(file->AtEnd());
}

TEST(ReadIntegerInRange, ValuesAtTheEdgesAreIn) {
  OpenedFile file("1 1000 -2147483648 2147483647 -9223372036854775808 9223372036854775807 7");
  EXPECT_EQ(file->ReadIntegerInRange(1, 1000, "n"), 1);
  EXPECT_EQ(file->ReadIntegerInRange(1, 1000, "n"), 1000);
  EXPECT_EQ(file->ReadIntegerInRange(-2147483647 - 1, -2147483647 - 1, "a"), -2147483647 - 1);
  EXPECT_EQ(file->ReadIntegerInRange(2147483647, 2147483647, "b"), 2147483647);
  EXPECT_EQ(file->ReadInteger64InRange(-9223372036854775807 - 1, 0, "c"), -9223372036854775807 - 1);
  EXPECT_EQ(file->ReadInteger64InRange(0, 9223372036854775807, "d"), 9223372036854775807);
  EXPECT_EQ(file->ReadInteger64InRange(7, 7, "e"), 7);
  EXPECT_TRUE(file->AtEnd());
}

// The message is already in code page 866, since ExpectFaults compares it as it stands, so Russian
// text in a row goes through Cp866 or a helper that calls it.
struct FaultCase {
  const char* what;
  std::string bytes;
  std::string read;     // the values read before the fault, each followed by a blank
  std::string message;  // the message before any suffix
  int outputCode;       // the exit code for the output file
};

using Read = std::function<std::string(CheckStream&)>;

// Each file is judged twice, since the verdict depends on whose file it is: as the answer file, a
// fault ends as a failed check with code 5, whatever outputCode says. The values read before it
// must be the same both times.
void ExpectFaults(const std::vector<FaultCase>& cases, const Read& read) {
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ChildResult output = ReadAll(c.bytes, skOutput, read);
    EXPECT_EQ(output.exitCode, c.outputCode) << ::testing::PrintToString(output);
    EXPECT_EQ(output.out, c.read);
    // Code 1 selects the wrong answer, and every other value is compared with a presentation
    // error, so a row should hold 1 or 2.
    EXPECT_EQ(output.err, ConsoleText(c.outputCode == 1 ? kWrongAnswer : kPresentation, c.message));

    const ChildResult answer = ReadAll(c.bytes, skAnswer, read);
    EXPECT_EQ(answer.exitCode, 5) << ::testing::PrintToString(answer);
    EXPECT_EQ(answer.out, c.read);
    EXPECT_EQ(answer.err, ConsoleText(kFailure, Cut(c.message + " (ans.txt)", 255)));
  }
}

TEST(ReadInteger64, FaultsJudgedByWhoseFileItIs) {
  // The last row is the value 1 behind 255 zeros: it would fit, but its 256 bytes are refused for
  // length alone. 2^64 would wrap to 0 in 64 bits, so its row shows that overflow is detected.
  ExpectFaults(
      {
          {"empty file", "", "", kUnexpectedEnd, 2},
          {"blanks then a byte 26",
           " \r\n\x1A"
           "1",
           "", kUnexpectedEnd, 2},
          {"after the last value", "12\n", "12 ", kUnexpectedEnd, 2},
          {"2^63", "9223372036854775808", "", NotInteger("9223372036854775808"), 2},
          {"below -2^63", "-9223372036854775809", "", NotInteger("-9223372036854775809"), 2},
          {"2^64", "1 18446744073709551616", "1 ", NotInteger("18446744073709551616"), 2},
          {"17 significant hexadecimal digits", "$10000000000000000", "",
           NotInteger("$10000000000000000"), 2},
          {"a real", "2.5", "", NotInteger("2.5"), 2},
          {"token of 256", std::string(255, '0') + "1", "", kTooLong, 2},
      },
      [](CheckStream& s) { return std::to_string(s.ReadInteger64()); });
}

TEST(ReadIntegerInRange, OutsideIsAWrongAnswerInTheOutputFile) {
  // 1001 fits an int but lies outside the range, a wrong answer. 4294967296 is 2^32, does not fit
  // 32 bits and is judged as no integer, with code 2. The message for too long a token carries no
  // name.
  ExpectFaults(
      {
          {"above", "5 1001", "5 ", OutOfRange("n = 1001 вне диапазона [1, 1000]"), 1},
          {"below", "0", "", OutOfRange("n = 0 вне диапазона [1, 1000]"), 1},
          // The faults of a token name the value expected.
          {"beyond 32 bits", "4294967296", "", NotInteger("4294967296") + " n", 2},
          {"no integer", "x", "", NotInteger("x") + " n", 2},
          {"end", "", "", kUnexpectedEnd + " n", 2},
          {"token of 256", std::string(256, '1'), "", kTooLong, 2},
      },
      [](CheckStream& s) { return std::to_string(s.ReadIntegerInRange(1, 1000, "n")); });
  // The upper limit is one below the largest 64-bit integer, because with the full range no value
  // could lie above it.
  ExpectFaults(
      {
          {"64-bit above", "-9223372036854775808 9223372036854775807", "-9223372036854775808 ",
           OutOfRange("x = 9223372036854775807 вне диапазона "
                      "[-9223372036854775808, 9223372036854775806]"),
           1},
      },
      [](CheckStream& s) {
        return std::to_string(
            s.ReadInteger64InRange(-9223372036854775807 - 1, 9223372036854775806, "x"));
      });
  // A long name is cut with the rest of the message at 255 bytes.
  const std::string name(240, 'q');
  // "Значение " is 9 bytes, the name 240 and " = 1001" 7, together 256, so the cut drops the final
  // 1. The range would come after that point, and so would the answer file's suffix, so neither is
  // seen.
  ExpectFaults({{"long name", "1001", "", Cut(OutOfRange(name + " = 1001"), 255), 1}},
               [&](CheckStream& s) { return std::to_string(s.ReadIntegerInRange(1, 1000, name)); });
}

std::string NotReal(const std::string& token) {
  return Cut(kInstead + token + Cp866("\" ожидалось вещественное число"));
}

const std::string kUnexpectedEndReal =
    Cp866("Неожиданный конец файла, ожидалось вещественное число");

// The shortest form that reads back, as the messages show a real.
std::string Real(double value) {
  char digits[32];
  const int n = std::snprintf(digits, sizeof digits, "%.17g", value);
  // The precision grows until the text parses back to the same double: 0.25 gives "0.2" first,
  // which is another number, then "0.25". 1.0000000000000002 needs all 17 digits.
  for (int precision = 1; precision <= 17; ++precision) {
    char shorter[32];
    std::snprintf(shorter, sizeof shorter, "%.*g", precision, value);
    if (std::strtod(shorter, nullptr) == value) return shorter;
  }
  // Reached when no form compares equal, as with a NaN, which is unequal even to itself.
  return std::string(digits, static_cast<std::size_t>(n));
}

TEST(ReadReal, ReadsEachFormAndLeavesTheBlankAfterIt) {
  OpenedFile file(
      "\t12 -12. .5\r\n1.5e-3 1e-400 1.7976931348623157e308\x1A"
      "9");
  EXPECT_EQ(file->ReadReal(), 12.0);
  EXPECT_EQ(file->Current, ' ');
  EXPECT_EQ(file->ReadReal(), -12.0);
  EXPECT_EQ(file->ReadReal(), 0.5);
  EXPECT_EQ(file->Current, '\r');
  EXPECT_EQ(file->ReadReal(), 0.0015);
  // 1e-400 is below the smallest double and becomes 0, which is accepted, while 1e309 in the next
  // test is too large and is a fault.
  EXPECT_EQ(file->ReadReal(), 0.0);
  EXPECT_EQ(file->ReadReal(), 1.7976931348623157e308);
  EXPECT_TRUE(file->AtEnd());
}

TEST(ReadReal, FaultsJudgedByWhoseFileItIs) {
  ExpectFaults(
      {
          {"empty file", "", "", kUnexpectedEndReal, 2},
          {"after the last value", "1.5\n", "1.5 ", kUnexpectedEndReal, 2},
          {"too large", "1e309", "", NotReal("1e309"), 2},
          {"inf", "inf", "", NotReal("inf"), 2},
          {"nan", "2 nan", "2 ", NotReal("nan"), 2},
          {"hexadecimal", "0x1p3", "", NotReal("0x1p3"), 2},
          {"comma", "1,5", "", NotReal("1,5"), 2},
          {"token of 256", "0." + std::string(254, '1'), "", kTooLong, 2},
      },
      [](CheckStream& s) { return Real(s.ReadReal()); });
}

TEST(ReadRealInRange, EdgesInOutsideAWrongAnswer) {
  OpenedFile file("0 1 0.5");
  EXPECT_EQ(file->ReadRealInRange(0.0, 1.0, "p"), 0.0);
  EXPECT_EQ(file->ReadRealInRange(0.0, 1.0, "p"), 1.0);
  EXPECT_EQ(file->ReadRealInRange(0.5, 0.5, "p"), 0.5);
  // The edges have no tolerance: 1.0000000000000002 is the next double above 1, and -1e-300 is
  // barely below 0, yet both are wrong answers.
  ExpectFaults(
      {
          {"above", "0.25 1.0000000000000002", "0.25 ",
           OutOfRange("p = 1.0000000000000002 вне диапазона [0, 1]"), 1},
          {"below", "-1e-300", "", OutOfRange("p = -1e-300 вне диапазона [0, 1]"), 1},
          {"no real", "x", "", NotReal("x") + " p", 2},
          {"end", "0.5 ", "0.5 ", kUnexpectedEndReal + " p", 2},
      },
      [](CheckStream& s) { return Real(s.ReadRealInRange(0.0, 1.0, "p")); });
}

}  // namespace
}  // namespace unit
