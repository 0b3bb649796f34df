// The real-number syntax of a whole token, the value nearest to its decimal at the limits of a
// double, and the tolerance comparison at its edges.
#include "support/real_syntax.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "support/tolerance.h"

namespace unit {
namespace {

constexpr std::nullopt_t kNot = std::nullopt;
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();

struct RealCase {
  std::string token;
  std::optional<double> value;  // nothing: not a real
};

TEST(RealSyntax, WholeTokenDecidesTheValue) {
  // clang-format off
  const std::vector<RealCase> cases = {
      // The forms of a number.
      {"12", 12.0},
      {"12.", 12.0},
      {".5", 0.5},
      {"12.5", 12.5},
      {"+12.5", 12.5},
      {"-12.5", -12.5},
      {"007.250", 7.25},
      {"1e3", 1000.0},
      {"1E3", 1000.0},
      {"1e+3", 1000.0},
      {"2.5e-1", 0.25},
      {".5e1", 5.0},
      {"5.e-1", 0.5},
      {"1e0003", 1000.0},
      {"0", 0.0},
      {"0.0e0", 0.0},
      // What is not a real.
      {"", kNot},
      {"+", kNot},
      {"-", kNot},
      {".", kNot},
      {"-.", kNot},
      {"e5", kNot},
      {".e5", kNot},
      {"1e", kNot},
      {"1e+", kNot},
      {"1e-", kNot},
      {"1.5.5", kNot},
      {"1e5.5", kNot},
      {"1e5e5", kNot},
      {"--1", kNot},
      {"+-1", kNot},
      {"1-", kNot},
      {"inf", kNot},
      {"-inf", kNot},
      {"infinity", kNot},
      {"nan", kNot},
      {"NaN", kNot},
      {"0x10", kNot},
      {"0x1p3", kNot},
      {"1,5", kNot},
      {"1d5", kNot},
      {" 1", kNot},
      {"1 ", kNot},
      {std::string("1\0", 2), kNot},
      {"$10", kNot},
      {"1\xB0", kNot},
      // The largest double, and what rounds to it; past it, no real.
      {"1.7976931348623157e308", kMax},
      {"-1.7976931348623157e308", -kMax},
      {"1.7976931348623158e308", kMax},
      {"17976931348623157081452742373170435679807056752584499659891747680315726078002853"
        "87605895586327668781715404589535143824642343213268894641827684675467035375169860"
        "49910576551282076245490090389328944075868508455133942304583236903222948165808559"
        "332123348274797826204144723168738177180919299881250404026184124858368",
       kMax},
      // Halfway between the largest double and 2^1024 rounds to the even side, past the largest.
      {"17976931348623158079372897140530341507993413271003782693617377898044496829276475"
        "09466490179775872070963302864166928879109465555478519404026306574886715058206819"
        "08902000708383676273854845817711531764475730270069855571366959622842914819860834"
        "936475292719074168444365510704342711559699508093042880177904174497791",
       kMax},
      {"17976931348623158079372897140530341507993413271003782693617377898044496829276475"
        "09466490179775872070963302864166928879109465555478519404026306574886715058206819"
        "08902000708383676273854845817711531764475730270069855571366959622842914819860834"
        "936475292719074168444365510704342711559699508093042880177904174497792",
       kNot},
      {"1.797693134862315808e308", kNot},
      {"-1.797693134862315808e308", kNot},
      {"1e309", kNot},
      {"1e99999999999999999999", kNot},
      {"0e99999999999999999999", 0.0},
      // The smallest: normal, subnormal, and below half the least subnormal, zero.
      {"2.2250738585072014e-308", std::numeric_limits<double>::min()},
      {"4.9406564584124654e-324", kTiny},
      {"3e-324", kTiny},
      {"2.4703282292062328e-324", kTiny},
      {"2.4703282292062327e-324", 0.0},
      {"1e-400", 0.0},
      {"1e-99999999999999999999", 0.0},
      {"0.0000000000000000000000000000000000001e-300", 0.0},
      {"1e-310", 0x0.012688b70e62bp-1022},
      // Thirty and more significant digits, rounded to the nearest double: 1 + 2^-53 lies
      // halfway between 1 and the next double, and a tie goes to the even one, 1.
      {"1.00000000000000011102230246251565404236316680908203125", 1.0},
      {"1.00000000000000011102230246251565404236316680908203126", 0x1.0000000000001p0},
      {"1.000000000000000111022302462515654042363166809082031249999", 1.0},
      {"0.100000000000000000000000000001", 0.1},
      {"123456789012345678901234567890", 0x1.8EE90FF6C373Ep+96},
      {"3.14159265358979323846264338327950288", 0x1.921FB54442D18p+1},
  };
  // clang-format on
  for (const RealCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.token));
    EXPECT_EQ(ParseReal(c.token), c.value);
  }
}

// Zero keeps its sign, also when a tiny value rounds to it.
TEST(RealSyntax, ZeroKeepsItsSign) {
  for (const char* token : {"-0", "-0.0", "-1e-400", "-2e-324"}) {
    SCOPED_TRACE(token);
    const std::optional<double> value = ParseReal(token);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, 0.0);
    EXPECT_TRUE(std::signbit(*value));
  }
  EXPECT_FALSE(std::signbit(*ParseReal("1e-400")));
}

// The default validator's syntax: the decimal one, hexadecimal reals and cut exponents; the
// library's syntax refuses all but the decimal. The values are C++'s own literals.
TEST(RealSyntax, ValidatorReadsWhatTheValidatorsRead) {
  struct Case {
    std::string token;
    std::optional<double> validator, decimal;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"12.5", 12.5, 12.5},
      {"0", 0.0, 0.0},
      {"00.5", 0.5, 0.5},
      {"0e7", 0.0, 0.0},
      {"0x1A", 26.0, kNot},
      {"0X1a", 26.0, kNot},
      {"-0x1p3", -8.0, kNot},
      {"+0x.8", 0.5, kNot},
      {"0x1.", 1.0, kNot},
      {"0xA.8P-1", 5.25, kNot},
      {"0x1p-1074", kTiny, kNot},
      {"0x1p-1075", 0.0, kNot},                   // a tie, to the even zero
      {"0x1.8p-1074", 2 * kTiny, kNot},           // a tie, to the even two
      {"0x1.fffffffffffff8p1023", kNot, kNot},    // rounds past the largest double
      {"0x1.fffffffffffff7ffp1023", kMax, kNot},
      {"0x0000000000000000000000000000000000000001p0", 1.0, kNot},
      {"0x1.0000000000000000000000000000000000000001p0", 1.0, kNot},
      {"0x1.00000000000008000000000000000000000001p0", 0x1.0000000000001p0, kNot},
      {"0x1.00000000000008p0", 1.0, kNot},
      {"0x10000000000000000000000000000000000000000p-160", 1.0, kNot},
      {"0x1p99999999999999999999", kNot, kNot},
      {"0x1p-99999999999999999999", 0.0, kNot},
      // A cut exponent is read as its mantissa.
      {"1e", 1.0, kNot},
      {"1e+", 1.0, kNot},
      {"1.5e", 1.5, kNot},
      {"-.5E-", -0.5, kNot},
      {"0x1p", 1.0, kNot},
      {"0x2P-", 2.0, kNot},
      // Still no reals.
      {"0x", kNot, kNot},
      {"0x.", kNot, kNot},
      {"0xg", kNot, kNot},
      {"0x1.8.", kNot, kNot},
      {"00x1", kNot, kNot},
      {"x1", kNot, kNot},
      {"0x1p+e", kNot, kNot},
      {"e", kNot, kNot},
      {".e", kNot, kNot},
      {"+e1", kNot, kNot},
      {"1ee", kNot, kNot},
      {"inf", kNot, kNot},
      {"-infinity", kNot, kNot},
      {"nan", kNot, kNot},
      {"0xnan", kNot, kNot},
      {std::string("1\0", 2), kNot, kNot},
      {"1e999", kNot, kNot},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.token));
    RealReader validator(rsValidator);
    validator.Take(c.token);
    EXPECT_EQ(validator.Value(), c.validator);
    EXPECT_EQ(ParseReal(c.token), c.decimal);
    // Piece by piece, a byte at a time, the same.
    RealReader pieces(rsValidator);
    for (const char byte : c.token) pieces.Take(std::string_view(&byte, 1));
    EXPECT_EQ(pieces.Value(), c.validator);
  }
  RealReader negativeZero(rsValidator);
  negativeZero.Take("-0x0p0");
  EXPECT_TRUE(std::signbit(negativeZero.Value().value_or(1)));
}

TEST(Tolerance, AcceptedUpToTheEdgeOfEither) {
  struct Case {
    double expected, received, absolute, relative;
    bool within;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {1.0, 1.0, 0.0, 0.0, true},
      {1.0, 1.5, 0.5, 0.0, true},                  // exactly the absolute tolerance
      {1.0, 0.5, 0.5, 0.0, true},
      {1.0, 0x1.8000000000001p0, 0.5, 0.0, false},  // one double past it
      {100.0, 101.0, 0.0, 0.01, true},             // exactly the relative tolerance
      {100.0, 99.0, 0.0, 0.01, true},
      {-100.0, -101.0, 0.0, 0.01, true},
      {100.0, 0x1.9400000000001p6, 0.0, 0.01, false},
      {100.0, 101.0, 0.5, 0.01, true},             // either one is enough
      {100.0, 101.0, 1.0, 0.0, true},
      {100.0, 102.0, 1.0, 0.01, false},
      {0.0, 1e-300, 0.0, 0.5, false},              // relative to zero is nothing
      {0.0, 1e-300, 1e-300, 0.0, true},
      {kMax, -kMax, kMax, 0.0, false},             // the difference overflows
      {kMax, kMax, 0.0, 0.0, true},
      {kTiny, 0.0, 0.0, 1.0, true},
      {1.0, -1.0, 0.0, 1.0, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.expected << " " << c.received << " " << c.absolute << " " << c.relative);
    EXPECT_EQ(WithinTolerance(c.expected, c.received, c.absolute, c.relative), c.within);
  }
}

}  // namespace
}  // namespace unit
