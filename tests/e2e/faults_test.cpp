// Device faults, injected into the real check by the preloaded shim (fault_shim.c): a read of the
// output or answer file that fails at the first read, part-way through the file, inside a token
// that crosses a buffer boundary, or while looking for the end; a second open (the one that
// measures the file) that fails; the check's own file (result, report or judge message file)
// that cannot be created, written or closed; and each of those operations interrupted once by a
// signal (EINTR), which is tried again and changes nothing.
// Every row runs in every protocol, against the check linked dynamically for it (DynamicChecker):
// a row about the console in the ways whose verdict goes to the console, a row about a file of
// the check's own in the ways that have one, and both in the problem-package protocol, whose
// output is standard input (descriptor 0 is followed instead of the output file's name; the
// output is never opened there). Only the original protocol opens a file a second time, so a
// fault of that open happens nowhere else and the run ends in its verdict without the fault.
// The check reads through a 64 KiB buffer, so files of more than 64 KiB need a second read, and
// the read that finds the end of a file is one more read.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "tests/support/protocols.h"

namespace e2e {
namespace {

using ::e2e::PrintTo;

// Under Wine the check is a Windows program; under qemu-user it is linked statically.
constexpr const char* kNoPreload =
    "the shim is a shared library of this machine, preloaded into a dynamically linked check";
const std::string kBlanks = Repeat(' ', 200000);
const std::string kToBoundary = Repeat(' ', 65535);  // the first buffer's bytes but one
// FAULT_FILE for the file the way writes its verdict into (OwnFile).
constexpr const char* kOwn = "(own file)";

// What is left of the check's own file after its fault: the verdict delivered as ever (the fault
// interrupted only, or none), or the failure "cannot create" and the file absent, as it was
// before the run (it held "old\r\n"), empty, or holding the verdict whole.
enum class Left { kDelivered, kAbsent, kAsBefore, kWhole };

struct FaultCase {
  const char* name;
  std::vector<Entry> entries;
  bool toFile;       // runs in the ways with a file of their own; else in the console ways
  const char* file;  // FAULT_FILE: a name, a whole path when it holds a slash, or kOwn
  const char* op;    // FAULT_OP
  int n;             // FAULT_N
  Verdict verdict;   // what the run ends in, in every protocol…
  std::optional<Verdict> original = std::nullopt;  // …but the original, where given
  Left left = Left::kDelivered;
  bool interrupted = false;  // FAULT_EINTR: the operation is interrupted instead
  int fd = -1;               // FAULT_FD: a descriptor followed instead of `file`
  int othersN = 0;           // FAULT_N where each file is opened once, where it differs
  FileNames names = {};
};

const Verdict kReadFailure = Failure(kReadError);

const std::vector<FaultCase> kFaults = {
    {"OutputFirstRead", Files("5 7\n"), false, "out.txt", "read", 1, kReadFailure},
    {"OutputReadPartWay", Files(kBlanks + "5 7\n"), false, "out.txt", "read", 2, kReadFailure},
    {"OutputReadDuringEndTest", Files("5 7" + kBlanks), false, "out.txt", "read", 2, kReadFailure},
    {"OutputReadDuringEndTestWithResultFile", Files("5 7" + kBlanks), true, "out.txt", "read", 2,
     kReadFailure},
    // The read that would find the end of a small file fails: after the last blank (in the test
    // for extra output) or right after the last digit (inside the token).
    {"OutputReadFindingTheEnd", Files("5 7\n"), true, "out.txt", "read", 2, kReadFailure},
    {"OutputReadAfterLastDigit", Files("5 7"), false, "out.txt", "read", 2, kReadFailure},
    // A token across the 64 KiB buffer boundary: its first digit is the first buffer's last byte.
    {"OutputReadInsideTokenAtBufferBoundary", Files(kToBoundary + "15 7\n", "15 7\n"), false,
     "out.txt", "read", 2, kReadFailure},
    {"OutputReadWholePath",
     Files(std::nullopt) + std::vector{File("sub/out.txt", "5 7\n")},
     true,
     "sub/out.txt",
     "read",
     1,
     kReadFailure,
     std::nullopt,
     Left::kDelivered,
     false,
     -1,
     0,
     {.output = "sub/out.txt"}},
    {"AnswerFirstRead", Files("5 7\n"), false, "ans.txt", "read", 1,
     Failure(Named(kReadError, "ans.txt"))},
    {"AnswerReadPartWay", Files("5 7\n", kBlanks + "5 7\n"), true, "ans.txt", "read", 2,
     Failure(Named(kReadError, "ans.txt"))},
    {"AnswerReadInsideTokenAtBufferBoundary", Files("15 7\n", kToBoundary + "15 7\n"), false,
     "ans.txt", "read", 2, Failure(Named(kReadError, "ans.txt"))},
    // The answer's last digit: the read that looks for what follows it fails.
    {"AnswerReadAfterLastDigit", Files("5 7\n", "5 7"), true, "ans.txt", "read", 2,
     Failure(Named(kReadError, "ans.txt"))},
    {"InputFirstRead", Files("5 7\n"), false, "in.txt", "read", 1,
     Failure(Named(kReadError, "in.txt"))},
    // The first open reads, the second (the original protocol's only) measures the length.
    {"OutputFirstOpen", Files("5 7\n"), false, "out.txt", "open", 1,
     Presentation(Missing("out.txt"))},
    {"OutputMeasuringOpen", Files("5 7\n"), true, "out.txt", "open", 2, Ok(),
     Failure(OpenError("out.txt"))},
    {"AnswerMeasuringOpen", Files("5 7\n"), false, "ans.txt", "open", 2, Ok(),
     Failure(OpenError("ans.txt"))},
    {"InputMeasuringOpen", Files("5 7\n"), false, "in.txt", "open", 2, Ok(),
     Failure(OpenError("in.txt"))},
    // The check's own file: nothing is left after a failed create, nothing written after a
    // failed write, everything after a failed close; the failure goes to standard error.
    {"OwnFileCreate", Files("5 8\n"), true, kOwn, "open", 1, PartialA(), std::nullopt,
     Left::kAbsent},
    // A file left from before that cannot be created again keeps its content.
    {"OwnFileCreateKeepsOldFile", Files("5 8\n"), true, kOwn, "open", 1, PartialA(), std::nullopt,
     Left::kAsBefore},
    // A verdict file cut short by a failed write is removed: no part of it stands as a verdict.
    {"OwnFileWrite", Files("5 8\n"), true, kOwn, "write", 1, PartialA(), std::nullopt,
     Left::kAbsent},
    {"OwnFileClose", Files("5 8\n"), true, kOwn, "close", 1, PartialA(), std::nullopt,
     Left::kWhole},
    // Closing the three files at the end is not checked.
    {"OutputCloseIgnored", Files("5 8\n"), true, "out.txt", "close", 2, PartialA(), std::nullopt,
     Left::kDelivered, false, -1, 1},
    // An operation interrupted by a signal is tried again: the verdict is the one without it.
    {"OutputFirstReadInterrupted", Files("5 8\n"), false, "out.txt", "read", 1, PartialA(),
     std::nullopt, Left::kDelivered, true},
    {"OutputReadPartWayInterrupted", Files(kBlanks + "5 8\n"), true, "out.txt", "read", 2,
     PartialA(), std::nullopt, Left::kDelivered, true},
    {"AnswerFirstReadInterrupted", Files("5 8\n"), true, "ans.txt", "read", 1, PartialA(),
     std::nullopt, Left::kDelivered, true},
    {"AnswerReadPartWayInterrupted", Files("5 8\n", kBlanks + "5 7\n"), false, "ans.txt", "read", 2,
     PartialA(), std::nullopt, Left::kDelivered, true},
    {"OutputOpenInterrupted", Files("5 8\n"), false, "out.txt", "open", 1, PartialA(), std::nullopt,
     Left::kDelivered, true},
    {"OutputMeasuringOpenInterrupted", Files("5 8\n"), true, "out.txt", "open", 2, PartialA(),
     std::nullopt, Left::kDelivered, true},
    {"OwnFileCreateInterrupted", Files("5 8\n"), true, kOwn, "open", 1, PartialA(), std::nullopt,
     Left::kDelivered, true},
    {"OwnFileWriteInterrupted", Files("5 8\n"), true, kOwn, "write", 1, PartialA(), std::nullopt,
     Left::kDelivered, true},
    // The console's first write (the verdict text) interrupted: written again, nothing lost.
    {"ConsoleWriteInterrupted", Files("5 8\n"), false, "", "write", 1, PartialA(), std::nullopt,
     Left::kDelivered, true, 2},
    {"FailureOnConsoleWriteInterrupted", Files("5 8\n", "5 x\n"), false, "", "write", 1,
     Failure(Named(NotInteger("x"), "ans.txt")), std::nullopt, Left::kDelivered, true, 2},
};

// The shim's settings for `row` in `run`; none where the fault cannot exist there (the
// problem-package protocol never opens the output, and has no name for it).
std::optional<std::vector<std::pair<std::string, std::string>>> FaultEnv(const FaultCase& row,
                                                                         const ProtocolRun& run) {
  std::string file = row.file;
  int fd = row.fd;
  if (file == kOwn) file = std::filesystem::path(OwnFile(run)).filename().string();
  if (run.protocol == Protocol::kKattis && file == row.names.output) {
    if (std::strcmp(row.op, "open") == 0 || file.find('/') != std::string::npos) return {};
    file.clear();
    fd = 0;
  }
  const int n = run.protocol != Protocol::kOriginal && row.othersN != 0 ? row.othersN : row.n;
  std::vector<std::pair<std::string, std::string>> env = {{"LD_PRELOAD", ShimPath()},
                                                          {"FAULT_FILE", file},
                                                          {"FAULT_OP", row.op},
                                                          {"FAULT_N", std::to_string(n)}};
  if (row.interrupted) env.emplace_back("FAULT_EINTR", "1");
  if (fd >= 0) env.emplace_back("FAULT_FD", std::to_string(fd));
  return env;
}

using FaultParam = std::tuple<FaultCase, ProtocolRun>;

std::vector<FaultParam> FaultParams() {
  std::vector<FaultParam> params;
  for (const FaultCase& row : kFaults) {
    for (const ProtocolRun& run : AllRuns()) {
      if (run.protocol != Protocol::kKattis && OwnFile(run).empty() == row.toFile) continue;
      if (FaultEnv(row, run)) params.emplace_back(row, run);
    }
  }
  return params;
}

class Faults : public ::testing::TestWithParam<FaultParam> {};

TEST_P(Faults, EndInTheirVerdict) {
  SKIP_WHEN_EMULATED(kNoPreload);
  const auto& [row, run] = GetParam();
  Sandbox box;
  box.Add(row.entries);
  const std::string before = "old\r\n";
  if (row.left == Left::kAsBefore) box.Add(File(OwnFile(run), before));
  const Verdict& verdict =
      run.protocol == Protocol::kOriginal && row.original ? *row.original : row.verdict;
  Expected expected;
  switch (row.left) {
    case Left::kDelivered: expected = Model(verdict, run); break;
    case Left::kAbsent: expected = Undelivered(run, std::nullopt); break;
    case Left::kAsBefore: expected = Undelivered(run, before); break;
    case Left::kWhole: expected = Undelivered(run, Model(verdict, run).file); break;
  }
  ExpectRun(
      box, run, BytesOf(row.entries, row.names.output).value_or(""), expected,
      {.executable = DynamicChecker(run.protocol), .names = row.names, .env = *FaultEnv(row, run)});
}
INSTANTIATE_TEST_SUITE_P(Table, Faults, ::testing::ValuesIn(FaultParams()),
                         [](const ::testing::TestParamInfo<FaultParam>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  RunName(std::get<1>(info.param));
                         });

// The shim loaded without a fault changes nothing, in every protocol.
class FaultShim : public ::testing::TestWithParam<ProtocolRun> {};
TEST_P(FaultShim, WithoutFaultPassesEverythingThrough) {
  SKIP_WHEN_EMULATED(kNoPreload);
  Sandbox box;
  const std::string output = "5 8" + kBlanks;
  box.Add(Files(output));
  ExpectRun(
      box, GetParam(), output, Model(PartialA(), GetParam()),
      {.executable = DynamicChecker(GetParam().protocol), .env = {{"LD_PRELOAD", ShimPath()}}});
}
INSTANTIATE_TEST_SUITE_P(EveryProtocol, FaultShim, ::testing::ValuesIn(AllRuns()),
                         [](const auto& info) { return RunName(info.param); });

}  // namespace
}  // namespace e2e
