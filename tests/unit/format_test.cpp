// Values joined to texts: integers at their limits, reals in their shortest form that reads back,
// the 255-byte cut, and the codes of numbered partial credit.
#include "support/format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "support/report.h"

namespace unit {
namespace {

TEST(Format, IntegersInDecimal) {
  struct Case {
    std::int64_t value;
    const char* text;
  };
  // The minimum has no positive counterpart in 64 bits, so a conversion that negates first and
  // then takes digits would overflow on it.
  const std::vector<Case> cases = {
      {0, "0"},
      {-1, "-1"},
      {1000, "1000"},
      {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IntegerText(c.value).View(), c.text);
    // AppendInteger is checked through what it returns here; the 255-byte test looks at the
    // changed text itself.
    Text text("n = ");
    EXPECT_EQ(AppendInteger(text, c.value).View(), std::string("n = ") + c.text);
  }
  EXPECT_EQ(UnsignedText(0).View(), "0");
  // Read as signed, this value would be -1, so it shows that the top bit counts as magnitude.
  EXPECT_EQ(UnsignedText(std::numeric_limits<std::uint64_t>::max()).View(), "18446744073709551615");
}

TEST(Format, RealsInTheShortestFormThatReadsBack) {
  struct Case {
    double value;
    const char* text;
  };
  // Comparing texts tells -0.0 from 0.0, which are equal as doubles. The exponent has at least two
  // digits, as in 1e-07.
  const std::vector<Case> cases = {
      {0.0, "0"},
      {-0.0, "-0"},
      {0.1, "0.1"},
      {-2.5, "-2.5"},
      {1.0 / 3.0, "0.3333333333333333"},
      {123456789012.0, "123456789012"},
      {1e21, "1e+21"},
      {1e-7, "1e-07"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::lowest(), "-1.7976931348623157e+308"},
      {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {std::numeric_limits<double>::infinity(), "inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(RealText(c.value).View(), c.text);
}

// A value joined to a full text is cut with it at 255 bytes.
TEST(Format, JoiningKeepsTheFirst255Bytes) {
  Text text(std::string(250, 'x'));
  // 250 letters leave room for 5 bytes, so "-9223372036854775808" ends as "-9223", with no mark of
  // the cut.
  AppendInteger(text, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(text.View(), std::string(250, 'x') + "-9223");
  Text real(std::string(253, 'y'));
  // Two bytes are left, so "-0.125" ends as "-0", which reads as another number.
  AppendReal(real, -0.125);
  EXPECT_EQ(real.View(), std::string(253, 'y') + "-0");
  EXPECT_EQ((Text("a") + IntegerText(12) + Text("b")).View(), "a12b");
}

TEST(Format, PartialCreditCodes) {
  // All three codes are the argument plus 6: 1 gives 7 and 121 gives 127.
  EXPECT_EQ(PartialCredit(1), 7);
  EXPECT_EQ(PartialCredit(2), 8);
  EXPECT_EQ(PartialCredit(121), 127);
}

}  // namespace
}  // namespace unit
