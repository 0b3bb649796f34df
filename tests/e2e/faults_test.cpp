// Device faults, injected into the real checker by the preloaded shim (fault_shim.c): a read of
// the output or answer file that fails at the first read, part-way through the file, inside a
// token that crosses a buffer boundary, or while looking for the end; a second open (the one that
// measures the file) that fails; a result file that cannot be created, written or closed; and
// each of those operations interrupted once by a signal (EINTR), which is tried again and changes
// nothing.
// The checker reads through a 64 KiB buffer, so files of more than 64 KiB need a second read, and
// the read that finds the end of a file is one more read.
#include <gtest/gtest.h>

#include "tests/e2e/expect.h"

namespace e2e {
namespace {

using ::e2e::PrintTo;

// Under Wine the check is a Windows program; under qemu-user it is linked statically.
constexpr const char* kNoPreload =
    "the shim is a shared library of this machine, preloaded into a dynamically linked check";
const std::string kBlanks = Repeat(' ', 200000);
const std::string kToBoundary = Repeat(' ', 65535);  // the first buffer's bytes but one

struct FaultCase {
  const char* name;
  std::vector<Entry> entries;
  std::vector<std::string> args;
  const char* file;  // FAULT_FILE: a name, or a whole path when it holds a slash
  const char* op;    // FAULT_OP
  int n;             // FAULT_N
  std::string err;   // standard error
  int exitCode;
  std::optional<std::string> result;  // the result file afterwards (res.txt); none: absent
  bool interrupted = false;           // FAULT_EINTR: the operation is interrupted instead
  int fd = -1;                        // FAULT_FD: a descriptor followed instead of `file`
};

const std::vector<std::string> kWithResult = {"in.txt", "out.txt", "ans.txt", "res.txt"};
const std::string kPc1Result = ResultFile(7, kPartialA, kOnlyA);

const std::vector<FaultCase> kFaults = {
    {"OutputFirstRead", Files("5 7\n"), kThreeArgs, "out.txt", "read", 1,
     FailureText(kReadError), 5, std::nullopt},
    {"OutputReadPartWay", Files(kBlanks + "5 7\n"), kThreeArgs, "out.txt", "read", 2,
     FailureText(kReadError), 5, std::nullopt},
    {"OutputReadDuringEndTest", Files("5 7" + kBlanks), kThreeArgs, "out.txt", "read", 2,
     FailureText(kReadError), 5, std::nullopt},
    {"OutputReadDuringEndTestWithResultFile", Files("5 7" + kBlanks), kWithResult, "out.txt",
     "read", 2, FailureText(kReadError), 5, std::nullopt},
    // The read that would find the end of a small file fails: after the last blank (in the test
    // for extra output) or right after the last digit (inside the token).
    {"OutputReadFindingTheEnd", Files("5 7\n"), kWithResult, "out.txt", "read", 2,
     FailureText(kReadError), 5, std::nullopt},
    {"OutputReadAfterLastDigit", Files("5 7"), kThreeArgs, "out.txt", "read", 2,
     FailureText(kReadError), 5, std::nullopt},
    // A token across the 64 KiB buffer boundary: its first digit is the first buffer's last byte.
    {"OutputReadInsideTokenAtBufferBoundary", Files(kToBoundary + "15 7\n", "15 7\n"),
     kThreeArgs, "out.txt", "read", 2, FailureText(kReadError), 5, std::nullopt},
    {"OutputReadWholePath", Files(std::nullopt) + std::vector{File("sub/out.txt", "5 7\n")},
     {"in.txt", "sub/out.txt", "ans.txt"}, "sub/out.txt", "read", 1, FailureText(kReadError), 5,
     std::nullopt},
    {"AnswerFirstRead", Files("5 7\n"), kThreeArgs, "ans.txt", "read", 1,
     FailureText(Named(kReadError, "ans.txt")), 5, std::nullopt},
    {"AnswerReadPartWay", Files("5 7\n", kBlanks + "5 7\n"), kWithResult, "ans.txt", "read", 2,
     FailureText(Named(kReadError, "ans.txt")), 5, std::nullopt},
    {"AnswerReadInsideTokenAtBufferBoundary", Files("15 7\n", kToBoundary + "15 7\n"),
     kThreeArgs, "ans.txt", "read", 2, FailureText(Named(kReadError, "ans.txt")), 5, std::nullopt},
    // The answer's last digit: the read that looks for what follows it fails.
    {"AnswerReadAfterLastDigit", Files("5 7\n", "5 7"), kWithResult, "ans.txt", "read", 2,
     FailureText(Named(kReadError, "ans.txt")), 5, std::nullopt},
    {"InputFirstRead", Files("5 7\n"), kThreeArgs, "in.txt", "read", 1,
     FailureText(Named(kReadError, "in.txt")), 5, std::nullopt},
    // The first open reads, the second measures the length.
    {"OutputFirstOpen", Files("5 7\n"), kThreeArgs, "out.txt", "open", 1,
     ConsoleText(kPresentation, Missing("out.txt")), 2, std::nullopt},
    {"OutputMeasuringOpen", Files("5 7\n"), kWithResult, "out.txt", "open", 2,
     FailureText(OpenError("out.txt")), 5, std::nullopt},
    {"AnswerMeasuringOpen", Files("5 7\n"), kThreeArgs, "ans.txt", "open", 2,
     FailureText(OpenError("ans.txt")), 5, std::nullopt},
    {"InputMeasuringOpen", Files("5 7\n"), kThreeArgs, "in.txt", "open", 2,
     FailureText(OpenError("in.txt")), 5, std::nullopt},
    // The result file: nothing is left after a failed create, nothing written after a failed
    // write, everything after a failed close.
    {"ResultCreate", Files("5 8\n"), kWithResult, "res.txt", "open", 1,
     FailureText(CannotCreate("res.txt")), 5, std::nullopt},
    // A result file left from before that cannot be created again keeps its content.
    {"ResultCreateKeepsOldFile", Files("5 8\n") + std::vector{File("res.txt", "old\r\n")},
     kWithResult, "res.txt", "open", 1, FailureText(CannotCreate("res.txt")), 5, "old\r\n"},
    {"ResultWrite", Files("5 8\n"), kWithResult, "res.txt", "write", 1,
     FailureText(CannotCreate("res.txt")), 5, ""},
    {"ResultClose", Files("5 8\n"), kWithResult, "res.txt", "close", 1,
     FailureText(CannotCreate("res.txt")), 5, kPc1Result},
    // Closing the three files at the end is not checked.
    {"OutputCloseIgnored", Files("5 8\n"), kWithResult, "out.txt", "close", 2, "", 0, kPc1Result},
    // An operation interrupted by a signal is tried again: the verdict is the one without it.
    {"OutputFirstReadInterrupted", Files("5 8\n"), kThreeArgs, "out.txt", "read", 1,
     ConsoleText(kPartialA, kOnlyA), 7, std::nullopt, true},
    {"OutputReadPartWayInterrupted", Files(kBlanks + "5 8\n"), kWithResult, "out.txt", "read", 2,
     "", 0, kPc1Result, true},
    {"AnswerFirstReadInterrupted", Files("5 8\n"), kWithResult, "ans.txt", "read", 1, "", 0,
     kPc1Result, true},
    {"AnswerReadPartWayInterrupted", Files("5 8\n", kBlanks + "5 7\n"), kThreeArgs, "ans.txt",
     "read", 2, ConsoleText(kPartialA, kOnlyA), 7, std::nullopt, true},
    {"OutputOpenInterrupted", Files("5 8\n"), kThreeArgs, "out.txt", "open", 1,
     ConsoleText(kPartialA, kOnlyA), 7, std::nullopt, true},
    {"OutputMeasuringOpenInterrupted", Files("5 8\n"), kWithResult, "out.txt", "open", 2, "", 0,
     kPc1Result, true},
    {"ResultCreateInterrupted", Files("5 8\n"), kWithResult, "res.txt", "open", 1, "", 0,
     kPc1Result, true},
    {"ResultWriteInterrupted", Files("5 8\n"), kWithResult, "res.txt", "write", 1, "", 0,
     kPc1Result, true},
    // The console's first write (the verdict text) interrupted: written again, nothing lost.
    {"ConsoleWriteInterrupted", Files("5 8\n"), kThreeArgs, "", "write", 1,
     ConsoleText(kPartialA, kOnlyA), 7, std::nullopt, true, 2},
    {"FailureOnConsoleWriteInterrupted", Files("5 8\n", "5 x\n"), kThreeArgs, "", "write", 1,
     FailureText(Named(NotInteger("x"), "ans.txt")), 5, std::nullopt, true, 2},
};

class Faults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(Faults, EndInTheirVerdict) {
  SKIP_WHEN_EMULATED(kNoPreload);
  const FaultCase& row = GetParam();
  Sandbox box;
  box.Add(row.entries);
  Invocation inv{.args = row.args,
                 .env = {{"LD_PRELOAD", ShimPath()},
                         {"FAULT_FILE", row.file},
                         {"FAULT_OP", row.op},
                         {"FAULT_N", std::to_string(row.n)}},
                 .resultName = "res.txt"};
  if (row.interrupted) inv.env.emplace_back("FAULT_EINTR", "1");
  if (row.fd >= 0) inv.env.emplace_back("FAULT_FD", std::to_string(row.fd));
  const Outcome got = box.Run(inv);
  EXPECT_CONSOLE(got, row.err, row.exitCode);
  EXPECT_EQ(ShowFile(got.result), ShowFile(row.result));
}
INSTANTIATE_TEST_SUITE_P(Table, Faults, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The shim loaded without a fault changes nothing.
TEST(FaultShim, WithoutFaultPassesEverythingThrough) {
  SKIP_WHEN_EMULATED(kNoPreload);
  Sandbox box;
  box.Add(Files("5 8" + kBlanks));
  const Outcome got = box.Run({.args = kWithResult,
                               .env = {{"LD_PRELOAD", ShimPath()}},
                               .resultName = "res.txt"});
  EXPECT_CONSOLE(got, "", 0);
  EXPECT_EQ(ShowFile(got.result), ShowFile(kPc1Result));
}

}  // namespace
}  // namespace e2e
