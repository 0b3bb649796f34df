// The standard checks built for CMS: the answer before the output, the score as the only line of
// standard output and the message as one English line on standard error, exit code 0; a fault
// of the jury's files a failure (exit code 1, its message on standard error and no score). The
// checks do not score, so the score is 1 or 0.
#include <gtest/gtest.h>

#include "tests/checks/check_runs.h"

namespace e2e {
namespace {

const char* const kChecks[] = {"tokens-check",  "lines-check",   "integers-check", "reals-check-4",
                               "reals-check-6", "reals-check-9", "yesno-check",    "bigint-check"};

struct CmsCase {
  const char* name;
  bool output;  // whether out.txt is there, holding the answer
  bool answer;  // whether ans.txt is there
  int exitCode;
  std::string out;
  std::string err;
};

const std::vector<CmsCase> kCases = {
    {"Accepted", true, true, 0, "1\n", "translate:success\n"},
    {"OutputMissing", false, true, 0, "0\n", "Missing file out.txt\n"},
    {"AnswerMissing", true, false, 1, "", "ERROR Missing file ans.txt\n"},
};

// An answer of the shape `check` reads.
std::string AnswerFor(std::string_view check) { return check == "yesno-check" ? "YES\n" : "12\n"; }

class StandardCms : public ::testing::TestWithParam<std::tuple<CmsCase, const char*>> {};
TEST_P(StandardCms, Judges) {
  const auto& [row, check] = GetParam();
  const std::string answer = AnswerFor(check);
  Sandbox box;
  box.Add(File("in.txt", "1\n"));
  if (row.output) box.Add(File("out.txt", answer));
  if (row.answer) box.Add(File("ans.txt", answer));
  Expected expected{row.exitCode, row.err, "", std::nullopt};
  expected.out = row.out;
  ExpectRun(box, {Protocol::kCms, Way::kConsole}, answer, expected,
            {.executable = StandardCheck(check, Protocol::kCms)});
}
INSTANTIATE_TEST_SUITE_P(Table, StandardCms,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::ValuesIn(kChecks)),
                         [](const auto& info) {
                           std::string name = std::string(std::get<0>(info.param).name) + "_" +
                                              std::get<1>(info.param);
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace e2e
