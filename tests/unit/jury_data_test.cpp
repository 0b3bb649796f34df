// A condition on the jury's data: nothing when it holds, a failure of the check with the message
// when it does not, cut at 255 bytes like any comment.
#include "support/jury_data.h"

#include <gtest/gtest.h>

#include "tests/support/child.h"
#include "tests/support/texts.h"

namespace unit {
namespace {

using namespace ::tests;

TEST(RequireJuryData, FailsTheCheckWithTheMessage) {
  const ChildResult holds = RunInChild([] { RequireJuryData(true, Text("unused")); });
  EXPECT_EQ(holds.exitCode, kReturned);
  EXPECT_EQ(holds.err, "");

  const std::string message = Cp866("В ответе 3 числа, во входном файле n = 4");
  const ChildResult fails = RunInChild([&] { RequireJuryData(false, Text(message)); });
  EXPECT_EQ(fails.exitCode, 5) << ::testing::PrintToString(fails);
  EXPECT_EQ(fails.err, FailureText(message));

  const std::string longMessage = Letters(300);
  const ChildResult cut = RunInChild([&] { RequireJuryData(false, Text(longMessage)); });
  EXPECT_EQ(cut.err, FailureText(Cut(longMessage)));
}

}  // namespace
}  // namespace unit
