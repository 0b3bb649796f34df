// Formatted messages in an English build (this suite links the problem-package build in
// English): the English form of a pair is taken, a single literal serves every language, and the
// library's failure for a jury beaten by the contestant speaks English.
#include <gtest/gtest.h>

#include <string>

#include "support/message_format.h"
#include "support/startup.h"
#include "support/verdicts.h"
#include "tests/support/child.h"
#include "tests/support/scratch.h"

namespace unit {
namespace {

using namespace ::tests;

TEST(FormattedInEnglish, TakesTheEnglishForm) {
  EXPECT_EQ(Formatted({"Позиция {}", "Position {}"}, 3).View(), "Position 3");
  EXPECT_EQ(Formatted({"{} лишний", "{} extra {{}}"}, 'x').View(), "x extra {}");
  EXPECT_EQ(Formatted("p[{}]", 4).View(), "p[4]");
}

TEST(FormattedInEnglish, FailJuryWorseSpeaksEnglish) {
  ScratchDir dir;
  const std::string input = dir.Write("in.txt", "1\n");
  const std::string answer = dir.Write("ans.txt", "5\n");
  const std::string feedback = dir.MakeDir("fb");
  const ChildResult r = RunInChild([&] {
    static std::string args[4];
    args[0] = "check", args[1] = input, args[2] = answer, args[3] = feedback;
    static char* argv[5] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(),
                            nullptr};
    StartCheck(4, argv);
    FailJuryWorse(9, 8);
  });
  const std::string message =
      "ERROR The contestant's answer is better than the jury's: expected 9, received 8\n";
  EXPECT_EQ(r.exitCode, 1) << ::testing::PrintToString(r);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, message);  // a failure goes to standard error in this protocol
}

}  // namespace
}  // namespace unit
