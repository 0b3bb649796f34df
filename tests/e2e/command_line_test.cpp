// The command line: any argument count other than three or four is a failure with the usage
// text, and nothing is written to a file named among the arguments. The program name in the
// usage text is argument 0 after its last backslash and, on this platform, its last slash.
#include <gtest/gtest.h>

#include "tests/support/expect.h"

namespace e2e {
namespace {

using ::e2e::PrintTo;

// The name the usage text shows for the checker started with its own path.
std::string OwnName() {
  std::string name = CheckerPath();
  const auto separator = name.find_last_of("/\\");
  return separator == std::string::npos ? name : name.substr(separator + 1);
}

struct UsageCase {
  const char* name;
  std::vector<std::string> args;
  std::optional<std::string> argv0;  // none: the checker's own path
  std::optional<std::string> shown;  // the program name in the usage text; none: OwnName()
  bool noArgv = false;
  const char* linuxOnly = nullptr;
  const char* program = nullptr;  // run a copy of the checker at this path in the directory
};

constexpr const char* kArgv0 = "argument 0 is set by the emulator";

// clang-format off
const std::vector<UsageCase> kUsage = {
    {"NoArguments", {}},
    {"OneArgument", {"in.txt"}},
    {"TwoArguments", {"in.txt", "out.txt"}},
    {"TwoArgumentsWithResultName", {"out.txt", "res.txt"}},
    {"FiveArguments", {"in.txt", "out.txt", "ans.txt", "res.txt", "more.txt"}},
    {"SixArguments", {"in.txt", "out.txt", "ans.txt", "res.txt", "res2.txt", "res3.txt"}},
    {"BackslashPath", {}, "C:\\JUDGE\\CHECK.EXE", "CHECK.EXE", false, kArgv0},
    {"SlashPath", {"in.txt", "out.txt"}, "/usr/bin/check", "check", false, kArgv0},
    {"NoSeparator", {}, "check", "check", false, kArgv0},
    {"MixedSeparators", {}, "D:/JUDGE\\BIN/CHECKER", "CHECKER", false, kArgv0},
    {"EndsInBackslash", {}, "C:\\JUDGE\\", "", false, kArgv0},
    {"EmptyArgument0", {}, "", "", false, kArgv0},
    {"EmptyArgument0FiveArguments", {"in.txt", "out.txt", "ans.txt", "res.txt", "x"}, "", "", false,
     kArgv0},
    {"NoArgumentVector", {}, std::nullopt, "", true, kArgv0},
    // The usage message is one text, cut at 255 bytes.
    {"LongProgramName", {}, "/opt/" + Repeat('x', 200), Repeat('x', 200), false, kArgv0},
    // The program file's own path, however the system reports it: argument 0 on Linux, the
    // module's full path (Z:\...\JUDGE\CHECK.EXE) on Windows.
    {"ProgramFileInDirectory", {"in.txt"}, std::nullopt, "CHECK.EXE", false, nullptr,
     "JUDGE/CHECK.EXE"},
};
// clang-format on

class UsageText : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageText, FailsWithTheUsageText) {
  const UsageCase& row = GetParam();
  SKIP_WHEN_EMULATED(row.linuxOnly);
  Sandbox box;
  box.Add(Files("5 7\n"));
  if (row.program != nullptr) box.Add(CheckerCopy(row.program));
  const Outcome got = box.Run({.args = row.args,
                               .program = row.program != nullptr ? row.program : "",
                               .argv0 = row.argv0,
                               .noArgv = row.noArgv});
  EXPECT_CONSOLE(got, FailureText(::e2e::Usage(row.shown.value_or(OwnName()))), 5);
  EXPECT_TRUE(got.created.empty()) << "no file is created, not even one named as a result file";
}
INSTANTIATE_TEST_SUITE_P(Table, UsageText, ::testing::ValuesIn(kUsage),
                         [](const auto& info) { return std::string(info.param.name); });

// Argument 0 matters only for the usage text.
TEST(CommandLine, Argument0DoesNotChangeAVerdict) {
  SKIP_WHEN_EMULATED(kArgv0);
  Sandbox box;
  box.Add(Files("5 8\n"));
  const Outcome got = box.Run({.args = kThreeArgs, .argv0 = ""});
  EXPECT_CONSOLE(got, ConsoleText(kPartialA, kOnlyA), 7);
}

// A failure leaves a result file named among too many arguments untouched.
TEST(CommandLine, FiveArgumentsLeaveAnExistingResultFile) {
  Sandbox box;
  box.Add(Files("5 7\n") + std::vector{File("res.txt", "old\r\n")});
  const Outcome got = box.Run(
      {.args = {"in.txt", "out.txt", "ans.txt", "res.txt", "x.txt"}, .resultName = "res.txt"});
  EXPECT_CONSOLE(got, FailureText(::e2e::Usage(OwnName())), 5);
  EXPECT_EQ(ShowFile(got.result), ShowFile("old\r\n"));
}

}  // namespace
}  // namespace e2e
