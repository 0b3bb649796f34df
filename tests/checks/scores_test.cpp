// The standard checks do not score: a scoring package's argument for its score file is the
// protocol's, never taken for one of the tokens check's flags, and an accepted answer writes no
// score file, since the check gave no score.
#include <gtest/gtest.h>

#include "tests/checks/check_runs.h"

namespace e2e {
namespace {

struct ScoreFlagCase {
  const char* name;
  std::vector<std::string> arguments;
};

const std::vector<ScoreFlagCase> kCases = {
    {"Multiplier", {"score_multiplier"}},
    {"ValueBeforeAFlag", {"score", "case_sensitive"}},
    {"ValueAfterAFlag", {"space_change_sensitive", "score", "score"}},
};

class TokensScoreFlags : public ::testing::TestWithParam<ScoreFlagCase> {};
TEST_P(TokensScoreFlags, NoScoreFile) {
  Sandbox box;
  box.Add(std::vector{File("in.txt", "1\n"), File("ans.txt", "a b\n"), File("out.txt", "a b\n")});
  ExpectRun(box, {Protocol::kKattis, Way::kStdinFile}, "a b\n",
            {42, "", "fb/judgemessage.txt", "ok\n"},
            {.executable = StandardCheck("tokens-check", Protocol::kKattis, true),
             .arguments = GetParam().arguments});
}
INSTANTIATE_TEST_SUITE_P(Table, TokensScoreFlags, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
