// A tiny in-process child harness: runs a piece of code in a forked child whose standard error
// and standard output are pipes, and hands back everything the outside world saw of it.
//
// This is how code that ends the process (FinishCheck, a stream error) is judged by its exact
// console bytes and exit code. The child inherits the test's memory, so the body may set the
// process-wide state (ResultFileName, the three streams) directly.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace unit {

// The exit code of a child whose body returned instead of ending the process.
inline constexpr int kReturned = 99;
// The exit code of a child whose body let an exception escape.
inline constexpr int kThrew = 98;

struct ChildResult {
  int exitCode = -1;  // -1 when the child was killed by a signal
  int signal = 0;     // the signal that killed it, or 0
  std::string err;    // every byte written to standard error (the console)
  std::string out;    // every byte written to standard output
};
void PrintTo(const ChildResult& result, std::ostream* os);

// Forks; the child runs `body` with fd 2 and fd 1 redirected into pipes and exits with kReturned
// when it returns. The parent waits for the child and collects its exit and both byte streams.
ChildResult RunInChild(const std::function<void()>& body);

// Inside the child: writes `bytes` straight to standard output, unbuffered, so that what the
// body observed survives a process end that flushes nothing.
void Note(std::string_view bytes);

}  // namespace unit
