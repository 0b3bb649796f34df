// The example interactor (guess-interactor-kattis) writing to a solution that has gone: whatever
// SIGPIPE's disposition it inherits (default, ignored, or default but blocked), a write that
// finds the pipe's reader gone (EPIPE) ends it with the solution's wrong answer, "The solution
// ended before answering query N", never by the signal and never as a failure of the check.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "gtest/gtest.h"
#include "tests/support/scratch.h"

namespace {

enum Disposition { dpDefault, dpIgnored, dpBlocked };

struct PipeCase {
  const char* name;
  Disposition disposition;
  // The solution is gone before the interactor starts (its first message, n, fails), or reads n,
  // sends one guess and goes (the answer to it fails).
  bool goneAtStart;
  const char* judgeMessage;
};

void PrintTo(const PipeCase& c, std::ostream* os) { *os << c.name; }

class InteractorPipes : public testing::TestWithParam<PipeCase> {};

// Reads from `fd` until a line feed or the end.
std::string ReadLine(int fd) {
  std::string line;
  char c = 0;
  while (read(fd, &c, 1) == 1) {
    line += c;
    if (c == '\n') break;
  }
  return line;
}

TEST_P(InteractorPipes, WriteToAGoneSolutionIsItsWrongAnswer) {
  const PipeCase& c = GetParam();
  const tests::ScratchDir dir("pipes");
  const std::string input = dir.Write("input.txt", "1000 377\n");
  const std::string answer = dir.Write("answer.txt", "");
  const std::string feedback = dir.MakeDir("feedback") + "/";
  int toSolution[2];
  int fromSolution[2];
  ASSERT_EQ(pipe(toSolution), 0);
  ASSERT_EQ(pipe(fromSolution), 0);
  if (c.goneAtStart) close(toSolution[0]);

  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGPIPE, c.disposition == dpIgnored ? SIG_IGN : SIG_DFL);
    sigset_t mask;
    sigemptyset(&mask);
    if (c.disposition == dpBlocked) sigaddset(&mask, SIGPIPE);
    sigprocmask(SIG_SETMASK, &mask, nullptr);
    dup2(fromSolution[0], 0);
    dup2(toSolution[1], 1);
    for (int fd : {fromSolution[0], fromSolution[1], toSolution[1]}) close(fd);
    if (!c.goneAtStart) close(toSolution[0]);
    alarm(30);  // a hang fails the test instead of stopping the suite
    execl(GUESS_INTERACTOR_KATTIS, GUESS_INTERACTOR_KATTIS, input.c_str(), answer.c_str(),
          feedback.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fromSolution[0]);
  close(toSolution[1]);
  if (!c.goneAtStart) {
    EXPECT_EQ(ReadLine(toSolution[0]), "1000\n");
    close(toSolution[0]);
    EXPECT_EQ(write(fromSolution[1], "500\n", 4), 4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  close(fromSolution[1]);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 43);
  EXPECT_EQ(tests::ReadFile(feedback + "judgemessage.txt"), std::string(c.judgeMessage));
  // Nothing else is written: no judge error, no score.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(feedback)) {
    ++files;
  }
  EXPECT_EQ(files, 1u);
}

constexpr const char* kQuery1 = "WA Wrong answer The solution ended before answering query 1\n";
constexpr const char* kQuery2 = "WA Wrong answer The solution ended before answering query 2\n";

INSTANTIATE_TEST_SUITE_P(
    Signals, InteractorPipes,
    testing::Values(PipeCase{"DefaultGoneAtStart", dpDefault, true, kQuery1},
                    PipeCase{"IgnoredGoneAtStart", dpIgnored, true, kQuery1},
                    PipeCase{"BlockedGoneAtStart", dpBlocked, true, kQuery1},
                    PipeCase{"DefaultGoneAfterAGuess", dpDefault, false, kQuery2},
                    PipeCase{"IgnoredGoneAfterAGuess", dpIgnored, false, kQuery2},
                    PipeCase{"BlockedGoneAfterAGuess", dpBlocked, false, kQuery2}),
    [](const testing::TestParamInfo<PipeCase>& info) { return std::string(info.param.name); });

}  // namespace
