/*
 * Runs a function in a forked copy of the test process and reports how that copy ended and what it
 * wrote to standard output and standard error. RunInChild sets up a pipe for each stream and
 * forks; Collect then empties both pipes to their end before it waits for the child. Failed system
 * calls in the parent become exceptions.
 */
#include "tests/support/child.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <stdexcept>

namespace tests {
namespace {

// Call it right after the failing call, before anything else can change errno.
[[noreturn]] void Die(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

void Escaped(std::string_view bytes, std::ostream* os) {
  *os << '"';
  // The unsigned type keeps a byte such as 0xE9 at 233, printed as \xe9, instead of a negative
  // number.
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      *os << static_cast<char>(c);
    } else {
      *os << "\\x" << std::hex << std::setw(2) << std::setfill('0') << int{c} << std::dec;
    }
  }
  *os << '"';
}

// Appends whatever is ready on `fd` to `into`; false at the end.
bool Drain(int fd, std::string& into) {
  char buffer[65536];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n > 0) {
    into.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
  // An interrupted read counts as not finished, so Collect polls again; other errors end the
  // stream.
  return n < 0 && errno == EINTR;
}

}  // namespace

void PrintTo(const ChildResult& result, std::ostream* os) {
  *os << "{exit " << result.exitCode << ", signal " << result.signal << ", stderr ";
  Escaped(result.err, os);
  *os << ", stdout ";
  Escaped(result.out, os);
  *os << "}";
}

// Writes straight to descriptor 1, so the bytes don't sit in a buffer that _exit would drop. The
// loop is needed because write may take only part of them.
void Note(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(1, bytes.data(), bytes.size());
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Takes over both descriptors and closes them. Both are read as data arrives, since a child
// blocked on one full pipe would never finish the other.
ChildResult Collect(pid_t pid, int errFd, int outFd) {
  ChildResult result;
  int fds[2] = {errFd, outFd};
  std::string* sinks[2] = {&result.err, &result.out};
  for (;;) {
    pollfd polled[2];
    int which[2];
    nfds_t n = 0;
    for (int i = 0; i < 2; ++i) {
      if (fds[i] < 0) continue;
      polled[n] = {fds[i], POLLIN, 0};
      // Maps the packed slot back to its stream: once stderr has ended, slot 0 is stdout and
      // which[0] is 1.
      which[n++] = i;
    }
    if (n == 0) break;
    if (::poll(polled, n, -1) < 0) {
      if (errno == EINTR) continue;
      Die("poll");
    }
    for (nfds_t k = 0; k < n; ++k) {
      // A hang-up is reported too, though only POLLIN was asked for; the read then returns 0 and
      // closes the stream.
      if (polled[k].revents == 0) continue;
      const int i = which[k];
      if (!Drain(fds[i], *sinks[i])) {
        ::close(fds[i]);
        fds[i] = -1;
      }
    }
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) Die("waitpid");
  }
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

ChildResult RunInChild(const std::function<void()>& body) {
  int errPipe[2];
  int outPipe[2];
  if (::pipe(errPipe) != 0) Die("pipe");
  if (::pipe(outPipe) != 0) Die("pipe");
  // Nothing buffered in the test process may be written a second time by the child.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);

  const pid_t pid = ::fork();
  if (pid < 0) Die("fork");
  if (pid == 0) {
    ::dup2(errPipe[1], 2);
    ::dup2(outPipe[1], 1);
    ::close(errPipe[0]);
    ::close(errPipe[1]);
    ::close(outPipe[0]);
    ::close(outPipe[1]);
    ::alarm(60);  // a body that hangs is killed by SIGALRM, and the parent reports the signal
    // An exception must not leave this block, or the child would go on running the caller's tests
    // as a second process.
    try {
      body();
    } catch (...) {
      ::_exit(kThrew);
    }
    ::_exit(kReturned);
  }
  ::close(errPipe[1]);
  ::close(outPipe[1]);
  // The parent's write ends have to be closed by now, otherwise the pipes would never reach their
  // end.
  return Collect(pid, errPipe[0], outPipe[0]);
}

}  // namespace tests
