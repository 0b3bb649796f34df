// The integer syntax of a whole token: sign, decimal digits in the signed 32-bit range or "$" and
// a 32-bit hexadecimal pattern, and nothing else anywhere in the token.
#include "support/integer_syntax.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace unit {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::nullopt_t kNot = std::nullopt;

struct SyntaxCase {
  std::string token;
  std::optional<std::int32_t> value;  // nothing: not an integer
};

std::string Zeros(std::size_t n) { return std::string(n, '0'); }

// clang-format off
const std::vector<SyntaxCase> kCases = {
    // The examples of the integer syntax.
    {"007", 7},
    {"-0", 0},
    {"+15", 15},
    {"2147483647", kMax},
    {"-2147483648", kMin},
    {"2147483648", kNot},
    {"-2147483649", kNot},
    {"$ff", 255},
    {"$FFFFFFFF", -1},
    {"$80000000", kMin},
    {"-$80000000", kMin},
    {"-$1", -1},
    {"-$FFFFFFFF", 1},
    {"$100000000", kNot},
    {"+", kNot},
    {"-", kNot},
    {"$", kNot},
    {"+$", kNot},
    {"1.0", kNot},
    {"1e3", kNot},
    {"0x10", kNot},
    {"12abc", kNot},
    // Decimal around the signed 32-bit edges, and values that wrap a 32- or 64-bit accumulator.
    {"0", 0},
    {"+0", 0},
    {"2147483646", kMax - 1},
    {"+2147483647", kMax},
    {"+2147483648", kNot},
    {"-2147483647", kMin + 1},
    {"4294967295", kNot},
    {"4294967296", kNot},
    {"-4294967296", kNot},
    {"18446744073709551616", kNot},
    {"18446744073709551617", kNot},
    {"-9223372036854775808", kNot},
    {"99999999999999999999999999999", kNot},
    // Leading zeros are allowed and count for nothing, however many.
    {Zeros(12) + "2147483647", kMax},
    {"-" + Zeros(12) + "2147483648", kMin},
    {Zeros(12) + "2147483648", kNot},
    {Zeros(254) + "1", 1},
    {Zeros(255), 0},
    {Zeros(245) + "2147483648", kNot},
    // Hexadecimal: a 32-bit pattern, read as two's complement, negated modulo 2^32.
    {"$0", 0},
    {"-$0", 0},
    {"$7FFFFFFF", kMax},
    {"-$7FFFFFFF", kMin + 1},
    {"$7fffffff", kMax},
    {"$aBcDeF", 0xABCDEF},
    {"$0FFFFFFFF", -1},
    {"$" + Zeros(40) + "FFFFFFFF", -1},
    {"+$FFFFFFFF", -1},
    {"$1FFFFFFFF", kNot},
    {"$FFFFFFFFF", kNot},
    {"$0100000000", kNot},
    {"-$100000000", kNot},
    {"$10000000000000000", kNot},
    {"$g", kNot},
    {"$G", kNot},
    {"$1g", kNot},
    {"$$1", kNot},
    {"1$", kNot},
    {"-$", kNot},
    // A second sign, a sign in the wrong place, or anything else anywhere in the token.
    {"", kNot},
    {"--1", kNot},
    {"+-1", kNot},
    {"-+1", kNot},
    {"++1", kNot},
    {"$-1", kNot},
    {"$+1", kNot},
    {"1-", kNot},
    {" 1", kNot},
    {"1 ", kNot},
    {"\t1", kNot},
    {"1\n", kNot},
    {std::string("1\0" "2", 3), kNot},
    {std::string("12\0", 3), kNot},
    {std::string("\0" "1", 2), kNot},
    {"1\f", kNot},
    {"\f1", kNot},
    {"1\v", kNot},
    {"1,000", kNot},
    {"1_000", kNot},
    {"1\xB0", kNot},   // a byte above 127 (a pseudo-graphic in code page 866)
    {"\xFF" "1", kNot},
    {"#10", kNot},
    {"&H10", kNot},
    {"10h", kNot},
    {"1e", kNot},
    {"inf", kNot},
};
// clang-format on

TEST(IntegerSyntax, WholeTokenDecidesTheValue) {
  for (const SyntaxCase& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.token));
    EXPECT_EQ(ParseInteger(c.token), c.value);
  }
}

// The token is exactly the bytes it is given: a view that stops before a NUL, a blank or a
// letter lying beyond its end judges only what it holds.
TEST(IntegerSyntax, ReadsNoByteBeyondTheToken) {
  const std::string buffer = "123x";
  EXPECT_EQ(ParseInteger(std::string_view(buffer).substr(0, 3)), 123);
  const std::string hex = "$FFFFFFFF0";
  EXPECT_EQ(ParseInteger(std::string_view(hex).substr(0, 9)), -1);
}

// The 64-bit syntax: the same rules at 64 bits, up to its limits and just past them.
TEST(IntegerSyntax, SixtyFourBits) {
  constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
  struct Case64 {
    std::string token;
    std::optional<std::int64_t> value;
  };
  const std::vector<Case64> cases = {
      {"007", 7},
      {"-0", 0},
      {"+15", 15},
      {"99999999999", 99999999999},
      {"2147483648", 2147483648},
      {"-2147483649", -2147483649},
      {"9223372036854775807", kMax64},
      {"+9223372036854775807", kMax64},
      {"-9223372036854775808", kMin64},
      {"-9223372036854775807", kMin64 + 1},
      {"9223372036854775808", kNot},
      {"-9223372036854775809", kNot},
      {"18446744073709551615", kNot},
      {"18446744073709551616", kNot},
      {"-18446744073709551616", kNot},
      {"184467440737095516160", kNot},
      {"99999999999999999999999999999", kNot},
      {Zeros(200) + "9223372036854775807", kMax64},
      {std::string("-").append(Zeros(200)).append("9223372036854775808"), kMin64},
      {Zeros(254) + "1", 1},
      {"$FFFFFFFF", 0xFFFFFFFF},
      {"$7FFFFFFFFFFFFFFF", kMax64},
      {"$8000000000000000", kMin64},
      {"-$8000000000000000", kMin64},
      {"$FFFFFFFFFFFFFFFF", -1},
      {"-$FFFFFFFFFFFFFFFF", 1},
      {"-$1", -1},
      {"$0FFFFFFFFFFFFFFFF", -1},
      {"$" + Zeros(40) + "1", 1},
      {"$10000000000000000", kNot},
      {"$1FFFFFFFFFFFFFFFF", kNot},
      {"$", kNot},
      {"+$", kNot},
      {"-", kNot},
      {"", kNot},
      {"1.0", kNot},
      {"1e3", kNot},
      {"0x10", kNot},
      {"--1", kNot},
      {"1 ", kNot},
      {std::string("12\0", 3), kNot},
  };
  for (const Case64& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.token));
    EXPECT_EQ(ParseInteger64(c.token), c.value);
  }
  // Where both widths read a token, they read the same value.
  for (const SyntaxCase& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.token));
    if (c.value && c.token.find('$') == std::string::npos) {
      EXPECT_EQ(ParseInteger64(c.token), *c.value);
    }
  }
}

}  // namespace
}  // namespace unit
