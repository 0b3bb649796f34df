// The judge's limits and unusual destinations: a file-size limit (RLIMIT_FSIZE) too small for the
// verdict, paths longer than the system takes whole (PATH_MAX, 4096 bytes), and a FIFO where the
// verdict's file should be. Each ends in its verdict or in a failure of the check, never in a cut
// verdict file, a contestant's verdict for the judge's path, or a wait without end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tests/support/deep_tree.h"
#include "tests/support/protocols.h"

namespace e2e {
namespace {

using ::e2e::PrintTo;

constexpr const char* kPosixOnly = "file-size limits, FIFOs and PATH_MAX are POSIX matters";
constexpr unsigned kTimeLimit = 20;  // seconds: far beyond any run, short of the test's timeout

// ---- A file-size limit ----

using LimitParam = std::tuple<unsigned long, ProtocolRun>;

// Under a limit shorter than its verdict file, every protocol fails with "cannot create" where
// its failures go, and no file (not even an empty one, nor judgeerror.txt) is left; the console is
// a pipe, which the limit does not touch. A limit the file fits in changes nothing.
class FileSizeLimits : public ::testing::TestWithParam<LimitParam> {};
TEST_P(FileSizeLimits, CutNoVerdict) {
  SKIP_ON_WINDOWS(kPosixOnly);
  const auto& [limit, run] = GetParam();
  Sandbox box;
  box.Add(Files("5 8\n"));
  const bool fits = limit >= 4096 || OwnFile(run).empty();
  Expected expected = fits ? Model(PartialA(), run) : Undelivered(run, std::nullopt);
  // The failure's line is longer than these limits: judgeerror.txt cannot take it either, and
  // the failure stays as it is.
  expected.judgeError.reset();
  ExpectRun(box, run, "5 8\n", expected, {.fileSizeLimit = limit, .timeLimit = kTimeLimit});
}
INSTANTIATE_TEST_SUITE_P(Table, FileSizeLimits,
                         ::testing::Combine(::testing::Values(0ul, 20ul, 30ul, 4096ul),
                                            ::testing::ValuesIn(AllRuns())),
                         [](const auto& info) {
                           return "Limit" + std::to_string(std::get<0>(info.param)) + "_" +
                                  RunName(std::get<1>(info.param));
                         });

// ---- A FIFO as the verdict's file ----

// A FIFO where the verdict's file should be is no place for a verdict, with a reader or without:
// the check fails at once ("cannot create"), writes nothing into it and leaves it a FIFO.
using FifoParam = std::tuple<bool, ProtocolRun>;

std::vector<FifoParam> FifoParams() {
  std::vector<FifoParam> params;
  for (const bool reader : {false, true}) {
    for (const ProtocolRun& run : AllRuns()) {
      if (!OwnFile(run).empty()) params.emplace_back(reader, run);
    }
  }
  return params;
}

class FifoDestinations : public ::testing::TestWithParam<FifoParam> {};
TEST_P(FifoDestinations, FailAtOnce) {
  SKIP_ON_WINDOWS(kPosixOnly);
  const auto& [reader, run] = GetParam();
  Sandbox box;
  box.Add(Files("5 8\n") + std::vector{Fifo(OwnFile(run))});
  const std::string fifo = box.Path() + "/" + OwnFile(run);
  const int held = reader ? ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
  if (reader) {
    ASSERT_GE(held, 0) << "opening the FIFO: " << std::strerror(errno);
  }
  ExpectRun(box, run, "5 8\n", Undelivered(run, std::nullopt), {.timeLimit = kTimeLimit});
  struct stat info {};
  EXPECT_EQ(::stat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO is left as it was";
  if (reader) {
    char byte = 0;
    EXPECT_LE(::read(held, &byte, 1), 0) << "nothing was written into the FIFO";
    ::close(held);
  }
}
INSTANTIATE_TEST_SUITE_P(Table, FifoDestinations, ::testing::ValuesIn(FifoParams()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "Read_" : "Unread_") +
                                  RunName(std::get<1>(info.param));
                         });

// ---- Paths longer than PATH_MAX ----

enum class Role { kInput, kOutput, kAnswer, kOwn };
const char* const kRoleNames[] = {"Input", "Output", "Answer", "Own"};

using DeepParam = std::tuple<Role, bool, ProtocolRun>;  // the file, by an absolute path

std::vector<DeepParam> DeepParams() {
  std::vector<DeepParam> params;
  for (const Role role : {Role::kInput, Role::kOutput, Role::kAnswer, Role::kOwn}) {
    for (const bool absolute : {false, true}) {
      for (const ProtocolRun& run : AllRuns()) {
        // The problem-package protocol reads its output from standard input, never by name.
        if (role == Role::kOutput && run.protocol == Protocol::kKattis) continue;
        if (role == Role::kOwn && OwnFile(run).empty()) continue;
        params.emplace_back(role, absolute, run);
      }
    }
  }
  return params;
}

// A correct output is accepted whichever file lies 5000 bytes deep, and a verdict's file there
// (the result file, the report file, the feedback directory) gets the verdict.
class DeepPaths : public ::testing::TestWithParam<DeepParam> {};
TEST_P(DeepPaths, WorkAsShortOnes) {
  SKIP_ON_WINDOWS(kPosixOnly);
  const auto& [role, absolute, run] = GetParam();
  Sandbox box;
  box.Add(Files("5 7\n"));
  const DeepTree tree(box.Path());
  const std::string deep = (absolute ? box.Path() + "/" : std::string()) + DeepDir();
  if (role != Role::kOwn) {
    static const char* const kNames[] = {"in.txt", "out.txt", "ans.txt"};
    static const char* const kBytes[] = {"2 3\n", "5 7\n", "5 7\n"};
    const auto i = static_cast<std::size_t>(role);
    tree.Put(kNames[i], kBytes[i]);
    FileNames names;
    (role == Role::kInput    ? names.input
     : role == Role::kOutput ? names.output
                             : names.answer) = deep + kNames[i];
    ExpectRun(box, run, "5 7\n", Model(Ok(), run), {.names = names, .timeLimit = kTimeLimit});
    return;
  }
  // The verdict's own file: the runner's model knows it by its short name only.
  std::vector<std::string> args = ArgumentsFor(run);
  Invocation invocation{.executable = ProtocolChecker(run.protocol), .timeLimit = kTimeLimit};
  std::string own = OwnFile(run);
  if (run.protocol == Protocol::kKattis) {
    tree.PutDir("fb");
    args.back() = deep + "fb";
    invocation.stdinFile = "out.txt";
  } else {
    args.back() = deep + own;
  }
  invocation.args = args;
  const Outcome got = box.Run(invocation);
  const Expected expected = Model(Ok(), run);
  EXPECT_EQ(got.exitCode, expected.exitCode);
  EXPECT_EQ(ShowUtf8(got.err), ShowUtf8(expected.err));
  EXPECT_EQ(got.out, "");
  EXPECT_EQ(ShowFile(tree.Read(own)), ShowFile(expected.file));
  EXPECT_EQ(got.created, std::set<std::string>{});
}
std::string DeepName(const ::testing::TestParamInfo<DeepParam>& info) {
  const auto& [role, absolute, run] = info.param;
  return std::string(kRoleNames[static_cast<int>(role)]) + (absolute ? "Absolute_" : "Relative_") +
         RunName(run);
}
INSTANTIATE_TEST_SUITE_P(Table, DeepPaths, ::testing::ValuesIn(DeepParams()), DeepName);

// A result file named by a long path that is one of the judged files by another spelling of that
// path is one of the check's own files: a failure naming it (cut like every message), the judged
// file left whole.
TEST(DeepPaths, ResultFileThatIsAJudgedFile) {
  SKIP_ON_WINDOWS(kPosixOnly);
  const struct {
    const char* name;
    std::string bytes;
    std::size_t argument;
  } rows[] = {{"in.txt", "2 3\n", 0}, {"out.txt", "5 8\n", 1}, {"ans.txt", "5 7\n", 2}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Sandbox box;
    box.Add(Files("5 8\n"));
    const DeepTree tree(box.Path());
    tree.Put(row.name, row.bytes);
    const std::string deep = DeepDir() + row.name;
    std::vector<std::string> args = {"in.txt", "out.txt", "ans.txt", "./" + deep};
    args[row.argument] = deep;
    const Outcome got = box.Run({.args = args, .timeLimit = kTimeLimit});
    const Expected expected =
        Model(Failure(CannotCreate("./" + deep)), {Protocol::kOriginal, Way::kConsole});
    EXPECT_EQ(got.exitCode, expected.exitCode);
    EXPECT_EQ(Show(got.err), Show(expected.err));
    EXPECT_EQ(ShowFile(tree.Read(row.name)), ShowFile(row.bytes));
  }
}

}  // namespace
}  // namespace e2e
