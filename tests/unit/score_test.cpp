// FinishCheckScore and FinishCheckPartial in the original protocol, judged from outside through a
// child process: the console bytes and the exit code. The original protocol reports no score, so
// a fraction is unnumbered partial credit with the score in its comment, numbered partial credit
// is exactly FinishCheck's, and a score that no judge could read is a failure, NaN and the
// infinities included (the end-to-end tests cannot read those from a file).
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "support/cp866.h"
#include "support/report.h"
#include "tests/support/child.h"
#include "tests/support/texts.h"

namespace unit {
namespace {

using namespace ::tests;

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct ScoreCase {
  const char* name;
  bool numbered;  // FinishCheckPartial(code, …); else FinishCheckScore
  int code;
  double earned;
  double total;
  std::string comment;
  std::string console;
  int exitCode;
};

std::string Bad(const std::string& score) {
  return ConsoleText(kFailure, Cp866("Неверная оценка ") + score);
}

const std::vector<ScoreCase> kCases = {
    {"Full", false, 0, 7, 7, "", ConsoleText(kOk, ""), 0},
    {"Third", false, 0, 1, 3, "c", ConsoleText(PartialText(""), "c " + Cp866("оценка 1/3")), 6},
    {"TinyFraction", false, 0, 5e-324, 1, "",
     ConsoleText(PartialText(""), Cp866("оценка 5e-324/1")), 6},
    {"Zero", false, 0, 0, 2, "c", ConsoleText(kWrongAnswer, "c"), 1},
    {"NumberedKeepsItsText", true, 8, 1, 2, "c", ConsoleText(kPartialB, "c"), 8},
    {"NegativeNumbered", true, -1, 1, 2, "", ConsoleText(PartialText("-7"), ""), 255},
    {"NanEarned", false, 0, kNan, 1, "", Bad("nan/1"), 5},
    {"NanTotal", false, 0, 1, kNan, "", Bad("1/nan"), 5},
    {"InfiniteBoth", false, 0, kInf, kInf, "", Bad("inf/inf"), 5},
    {"InfiniteTotal", false, 0, 1, kInf, "", Bad("1/inf"), 5},
    {"NegativeZeroTotal", false, 0, 0, -0.0, "", Bad("0/-0"), 5},
    {"NumberedNan", true, 7, kNan, 1, "", Bad("nan/1"), 5},
    {"NumberedCodeFive", true, 5, 1, 2, "c", ConsoleText(kFailure, kBadCode), 5},
    {"NumberedCodeTwo", true, 2, 1, 2, "c", ConsoleText(kFailure, kBadCode), 5},
};

class Scores : public ::testing::TestWithParam<ScoreCase> {};
TEST_P(Scores, OnTheConsole) {
  const ScoreCase& row = GetParam();
  const ChildResult got = RunInChild([&] {
    if (row.numbered) {
      FinishCheckPartial(static_cast<ResultCode>(row.code), row.earned, row.total,
                         Text(row.comment));
    }
    FinishCheckScore(row.earned, row.total, Text(row.comment));
  });
  EXPECT_EQ(got.err, row.console);
  EXPECT_EQ(got.exitCode, row.exitCode);
  EXPECT_EQ(got.out, "");
}
INSTANTIATE_TEST_SUITE_P(Table, Scores, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace unit
