// A child process as the outside world sees it: how it ended, and every byte it wrote to
// standard error (the console) and to standard output.
//
// RunInChild runs a piece of code in a forked child, so that code which ends the process
// (FinishCheck, a stream error) is judged by its exact console bytes and exit code. The child
// inherits the test's memory, so the body may set process-wide state directly. Collect is the same
// capture for a child started by other means, such as the end-to-end runner's checker.
#pragma once

#include <sys/types.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace tests {

// The exit code of a child whose body returned instead of ending the process.
inline constexpr int kReturned = 99;
// The exit code of a child whose body let an exception escape.
inline constexpr int kThrew = 98;

struct ChildResult {
  int exitCode = -1;  // -1 when the child was killed by a signal
  int signal = 0;     // the signal that killed it, or 0
  std::string err;    // every byte written to standard error (the console)
  std::string out;    // every byte written to standard output
  bool operator==(const ChildResult&) const = default;
};
void PrintTo(const ChildResult& result, std::ostream* os);

// Forks; the child runs `body` with descriptors 2 and 1 redirected into pipes and exits with
// kReturned when it returns. A body still running after 60 seconds is killed by SIGALRM. The
// parent collects both byte streams and the child's end.
ChildResult RunInChild(const std::function<void()>& body);

// Inside the child: writes `bytes` straight to standard output, unbuffered, so that what the
// body observed survives a process end that flushes nothing.
void Note(std::string_view bytes);

// Reads `errFd` and `outFd` (-1: nothing to read there) until each ends (end of file, or an error
// such as EIO from a terminal whose other side closed), closes them, then waits for `pid`.
// Failing system calls throw std::runtime_error.
ChildResult Collect(pid_t pid, int errFd, int outFd);

}  // namespace tests
