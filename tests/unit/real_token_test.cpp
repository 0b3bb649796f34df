// Reals of any length: long tokens read as a whole in memory (ParseReal) and through a stream's
// buffer (TakeReal), against the value of an equivalent short text or an exact literal, where a
// digit far out decides a halfway case.
#include "support/real_token.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/unit/reading.h"

namespace unit {
namespace {

// The plain model: a short text that rounds as the long token does, read by the standard library.
std::optional<double> Short(const std::string& text) {
  double value = 0;
  const std::from_chars_result r = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(r.ec, std::errc()) << text;
  return value;
}

std::string Zeros(std::size_t n) { return std::string(n, '0'); }

// 2^-1075, half the least subnormal and the midpoint between it and zero, written out exactly:
// the digits of 5^1075 after the point, moved 1075 places down.
std::string HalfLeastSubnormal() {
  std::vector<int> digits = {1};  // least significant first
  for (int i = 0; i < 1075; ++i) {
    int carry = 0;
    for (int& d : digits) {
      const int v = d * 5 + carry;
      d = v % 10;
      carry = v / 10;
    }
    if (carry > 0) digits.push_back(carry);
  }
  std::string text = "0." + Zeros(1075 - digits.size());
  for (auto d = digits.rbegin(); d != digits.rend(); ++d) text += static_cast<char>('0' + *d);
  return text;
}

// 1 + 2^-53: halfway between 1 and the next double.
const std::string kHalfAfterOne = "1.00000000000000011102230246251565404236316680908203125";
constexpr std::size_t kLong = 70000;  // more than a buffer's worth

struct LongCase {
  const char* name;
  std::string token;
  std::optional<double> value;  // nothing: not a real
};

std::vector<LongCase> Cases() {
  const std::string half = HalfLeastSubnormal();
  return {
      {"PointThenZeros", "1." + Zeros(300), 1.0},
      {"LeadingZeros", Zeros(kLong) + "1.5", 1.5},
      {"ZerosAfterPoint", "-0." + Zeros(300) + "15", Short("-15e-302")},
      {"ZerosAfterPointLiftedByExponent", "0." + Zeros(kLong) + "15e70010", Short("15e8")},
      {"OnlyZeros", "." + Zeros(kLong), 0.0},
      {"LongWholePart", "1" + Zeros(308), Short("1e308")},
      {"LongWholePartLoweredByExponent", "123" + Zeros(kLong) + "e-70000", 123.0},
      {"LongWholePartTooLarge", "1" + Zeros(309) + ".5", std::nullopt},
      {"DigitsAppended", "3.14159265358979323846264338327950288" + std::string(kLong, '7'),
       Short("3.141592653589793238462643383279502887777777")},
      // A tie goes to the even neighbour; a non-zero digit however far out breaks it upwards.
      {"HalfAfterOneTie", kHalfAfterOne + Zeros(kLong), 1.0},
      {"HalfAfterOneStickyDigit", kHalfAfterOne + Zeros(kLong) + "1", 0x1.0000000000001p0},
      {"HalfAfterOneNegative", "-" + kHalfAfterOne + Zeros(900) + "3", -0x1.0000000000001p0},
      {"HalfLeastSubnormalTie", half + Zeros(300), 0.0},
      {"HalfLeastSubnormalStickyDigit", half + Zeros(300) + "1",
       std::numeric_limits<double>::denorm_min()},
      {"HalfLeastSubnormalJustBelow", half.substr(0, half.size() - 1) + "4" + std::string(900, '9'),
       0.0},
      // Exponents of many digits.
      {"ExponentLeadingZeros", "1e" + Zeros(kLong) + "5", 1e5},
      {"ExponentHuge", "1e" + std::string(kLong, '9'), std::nullopt},
      {"ExponentHugeNegative", "-1e-" + std::string(kLong, '9'), -0.0},
      {"ExponentHugeOfZero", "0." + Zeros(500) + "e+" + std::string(kLong, '9'), 0.0},
      // Not reals, however long.
      {"LetterAtTheEnd", "1." + Zeros(kLong) + "x", std::nullopt},
      {"SecondPoint", "1" + Zeros(kLong) + ".5.", std::nullopt},
      {"ExponentWithoutDigits", Zeros(kLong) + "e+", std::nullopt},
  };
}

// The same double, a zero's sign included, or both no real.
void ExpectSame(std::optional<double> got, std::optional<double> expected) {
  ASSERT_EQ(got.has_value(), expected.has_value());
  if (got) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*got), std::bit_cast<std::uint64_t>(*expected))
        << *got << " against " << *expected;
  }
}

TEST(LongReal, WholeTokenInMemory) {
  for (const LongCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    ExpectSame(ParseReal(c.token), c.value);
  }
}

// The token starts three bytes before the first buffer's end and goes on across it; the byte
// after it stays as look-ahead.
TEST(LongReal, TokenAcrossTheBuffer) {
  const std::string before(CheckStream::kBufferSize - 3, ' ');
  for (const LongCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    OpenedFile file(before + c.token + "\t7");
    file->SkipChars(Blanks);
    ExpectSame(TakeReal(*file, Blanks), c.value);
    EXPECT_EQ(file->Current, '\t');
    EXPECT_EQ(file->Offset(), static_cast<std::int64_t>(before.size() + c.token.size()));
  }
}

// In the original protocol a byte 26 ends the file, and with it the token.
TEST(LongReal, EndMarkerEndsTheToken) {
  OpenedFile file("2.5" + Zeros(kLong) + "\x1a" + "7");
  ExpectSame(TakeReal(*file, Blanks), 2.5);
  EXPECT_TRUE(file->AtEnd());
}

}  // namespace
}  // namespace unit
