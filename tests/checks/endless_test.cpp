// The token, line and big-integer checks against an output that never ends: /dev/zero (a token of
// NUL bytes) and a FIFO fed `a` forever after a start, in every protocol (in the problem-package
// one as standard input, the FIFO standing for a pipe). Each reaches its verdict from the first
// bytes of the difference; a run still going after the time limit is killed and fails the row.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "tests/checks/check_runs.h"

namespace e2e {
namespace {

constexpr int kTimeLimit = 10;  // seconds, far more than a verdict takes

struct EndlessCase {
  const char* name;
  const char* check;
  std::string answer;
  bool zeros;  // /dev/zero; else a FIFO of `start`, then `a` forever
  std::string start;
  Verdict verdict;
  std::optional<std::pair<std::int64_t, std::int64_t>> position;  // diffposition.txt
  std::vector<std::string> arguments;  // the problem-package protocol alone
};

std::string Nuls(std::size_t n) { return std::string(n, '\0'); }
std::string As(std::size_t n) { return std::string(n, 'a'); }

std::string Differs(std::int64_t n, std::string_view expected, std::string_view received) {
  return TokenAt(n, 1, 1) + ExpectedReceived(Quote(expected), Quote(received));
}
std::string NotReal(std::string_view expected, std::string_view received) {
  return TokenAt(1, 1, 1) +
         ExpectedReceived(Cp866("вещественное число ") + Quote(expected), Quote(received));
}
std::string LineDiffers(std::string_view expected, std::string_view received) {
  return At("Строка", 1) + ExpectedReceived(Quote(expected), Quote(received));
}
std::string NoInteger(std::string_view start) {
  return Cp866("Вместо ") + Quote(start) + Cp866(" ожидалось целое число");
}

const std::vector<std::string> kReals = {"float_tolerance", "0.25"};
const std::string kLongReal = "1" + std::string(300, '0');  // 1e300

// clang-format off
const std::vector<EndlessCase> kCases = {
    {"TokensZeros", "tokens-check", "5 7", true, "",
     Wrong(Differs(1, "5", Nuls(16) + "...")), {{0, 0}}, {}},
    {"TokensFifo", "tokens-check", "5 7", false, "",
     Wrong(Differs(1, "5", As(16) + "...")), {{0, 0}}, {}},
    // The answer's last token, which the output's goes on from.
    {"TokensFifoLastTokenGoesOn", "tokens-check", "5 7", false, "5 7",
     Wrong(Differs(2, "7", "7" + As(16) + "...")), {{3, 3}}, {}},
    // The answer has ended: the output's next token is shown from its start.
    {"TokensFifoAfterTheAnswer", "tokens-check", "5 7", false, "5 7 ",
     Wrong(AnswerEnded(TokenAt(3, 1, 1), Quote(As(32) + "..."))), {{3, 4}}, {}},
    {"TokensZerosReals", "tokens-check", "5 7", true, "",
     Wrong(NotReal("5", Nuls(32) + "...")), {{0, 0}}, kReals},
    {"TokensFifoReals", "tokens-check", "5 7", false, "",
     Wrong(NotReal("5", As(32) + "...")), {{0, 0}}, kReals},
    {"TokensFifoCaseSensitive", "tokens-check", "5 7", false, "5 7",
     Wrong(Differs(2, "7", "7" + As(16) + "...")), {{3, 3}}, {"case_sensitive"}},
    {"TokensFifoSpaceSensitive", "tokens-check", "5 7", false, "5 7",
     Wrong(Differs(2, "7", "7" + As(16) + "...")), {{3, 3}}, {"space_change_sensitive"}},
    // A real of 255 digits, which the 255-byte head leaves undecided, then no real.
    {"TokensFifoRealsAfterTheHead", "tokens-check", "5 7", false, "1" + std::string(254, '0'),
     Wrong(NotReal("5", "1" + std::string(31, '0') + "...")), {{0, 0}}, kReals},
    // Both go on after equal heads: the rests compared and read as reals in one pass.
    {"TokensFifoRealsLongTokens", "tokens-check", kLongReal, false, kLongReal,
     Wrong(NotReal("1" + std::string(31, '0') + "...", "1" + std::string(31, '0') + "...")),
     {{0, 0}}, kReals},
    {"TokensFifoLongTokens", "tokens-check", kLongReal, false, kLongReal,
     Wrong(Differs(1, "..." + std::string(16, '0'), "..." + std::string(16, '0') + As(16) + "...")),
     {{301, 301}}, {}},
    {"LinesZeros", "lines-check", "5 7", true, "",
     Wrong(LineDiffers("5 7", Nuls(16) + "...")), {}, {}},
    {"LinesFifo", "lines-check", "5 7", false, "",
     Wrong(LineDiffers("5 7", As(16) + "...")), {}, {}},
    {"LinesFifoLineGoesOn", "lines-check", "5 7\n", false, "5 7",
     Wrong(LineDiffers("5 7", "5 7" + As(16) + "...")), {}, {}},
    {"LinesFifoAfterTheAnswer", "lines-check", "5 7\n", false, "5 7\n",
     Wrong(AnswerEnded(At("Строка", 2), Quote(As(32) + "..."))), {}, {}},
    {"BigintZeros", "bigint-check", "5 7", true, "", Presentation(NoInteger(Nuls(32) + "...")),
     {}, {}},
    {"BigintFifo", "bigint-check", "5 7", false, "", Presentation(NoInteger(As(32) + "...")), {},
     {}},
    {"BigintFifoAfterDigits", "bigint-check", "5 7", false, "5",
     Presentation(NoInteger("5" + As(31) + "...")), {}, {}},
};
// clang-format on

using EndlessParam = std::tuple<EndlessCase, ProtocolRun>;

std::vector<EndlessParam> Params() {
  std::vector<EndlessParam> params;
  for (const EndlessCase& row : kCases) {
    for (const ProtocolRun& run : AllRuns()) {
      if (!row.arguments.empty() && run.protocol != Protocol::kKattis) continue;
      if (run.protocol == Protocol::kKattis && run.way == Way::kStdinPipe) continue;
      params.emplace_back(row, run);
    }
  }
  return params;
}

// A process writing `start`, then `a` forever, into the FIFO `path`; it ends when the FIFO loses
// its reader, and is killed when the test is done with it.
class Writer {
 public:
  Writer(const std::string& path, const std::string& start) {
    const std::string block = start + As(65536);
    pid_ = ::fork();
    if (pid_ != 0) return;
    ::signal(SIGPIPE, SIG_IGN);
    const int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0) ::_exit(1);
    std::string_view bytes = block;
    for (;;) {
      const ssize_t n = ::write(fd, bytes.data(), bytes.size());
      if (n <= 0) ::_exit(0);
      bytes.remove_prefix(static_cast<std::size_t>(n));
      if (bytes.empty()) bytes = std::string_view(block).substr(start.size());
    }
  }
  ~Writer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

 private:
  pid_t pid_ = -1;
};

class Endless : public ::testing::TestWithParam<EndlessParam> {};

TEST_P(Endless, VerdictFromTheFirstBytes) {
  SKIP_ON_WINDOWS("/dev/zero and FIFOs are files of the system the check runs on");
  const auto& [row, run] = GetParam();
  Sandbox box;
  box.Add(File("in.txt", "1\n"));
  box.Add(File("ans.txt", row.answer));
  const std::string output = box.Path() + "/out.txt";
  std::optional<Writer> writer;
  if (row.zeros) {
    ASSERT_EQ(::symlink("/dev/zero", output.c_str()), 0);
  } else {
    box.Add(Fifo("out.txt"));
    writer.emplace(output, row.start);
  }
  Expected expected = Model(row.verdict, run);
  if (run.protocol == Protocol::kKattis && row.position) {
    expected.diffPosition =
        std::to_string(row.position->first) + " " + std::to_string(row.position->second) + "\n";
  }
  ExpectRun(box, run, "", expected,
            {.executable = StandardCheck(row.check, run.protocol),
             .arguments = row.arguments,
             .timeLimit = kTimeLimit});
}

INSTANTIATE_TEST_SUITE_P(Table, Endless, ::testing::ValuesIn(Params()),
                         [](const ::testing::TestParamInfo<EndlessParam>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  RunName(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace e2e
