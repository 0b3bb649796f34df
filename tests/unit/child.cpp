/*
 * Runs a callable in a forked child and turns what that child wrote and how it ended into a
 * printable result. The parent drains both pipes until each reports end of file, and only then
 * reaps the child. Inside the body, raw writes to fd 1 land in the same pipe as ordinary standard
 * output.
 */
#include "tests/unit/child.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <iostream>

namespace unit {
namespace {

void Escaped(std::string_view bytes, std::ostream* os) {
  *os << '"';
  for (unsigned char c : bytes) {
    // Quotes and backslashes are escaped too, so the printed form stays unambiguous: a line feed
    // shows as \x0a, a quote as \x22.
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      *os << static_cast<char>(c);
    } else {
      *os << "\\x" << std::hex << std::setw(2) << std::setfill('0') << int{c} << std::dec;
    }
  }
  *os << '"';
}

}  // namespace

void PrintTo(const ChildResult& result, std::ostream* os) {
  *os << "{exit " << result.exitCode << ", signal " << result.signal << ", stderr ";
  Escaped(result.err, os);
  *os << ", stdout ";
  Escaped(result.out, os);
  *os << "}";
}

void Note(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(1, bytes.data(), bytes.size());
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      return;
    }
    // A pipe may take only part of the bytes; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

ChildResult RunInChild(const std::function<void()>& body) {
  int errPipe[2];
  int outPipe[2];
  if (::pipe(errPipe) != 0 || ::pipe(outPipe) != 0) {
    std::perror("pipe");
    std::abort();
  }
  // Nothing buffered in the test process may be written a second time by the child.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);

  const pid_t pid = ::fork();
  if (pid < 0) {
    std::perror("fork");
    std::abort();
  }
  if (pid == 0) {
    ::dup2(errPipe[1], 2);
    ::dup2(outPipe[1], 1);
    ::close(errPipe[0]);
    ::close(errPipe[1]);
    ::close(outPipe[0]);
    ::close(outPipe[1]);
    ::alarm(60);  // a body that hangs is killed by SIGALRM, and the parent reports the signal
    // _exit runs no atexit handlers and flushes no stdio buffers, so output the body leaves
    // buffered is lost.
    try {
      body();
    } catch (...) {
      ::_exit(kThrew);
    }
    ::_exit(kReturned);
  }

  ::close(errPipe[1]);
  ::close(outPipe[1]);
  ChildResult result;
  pollfd fds[2] = {{errPipe[0], POLLIN, 0}, {outPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.err, &result.out};
  int open = 2;
  // Reading both pipes before waitpid matters: a child blocked on a full pipe would never exit.
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        // poll skips negative descriptors, so the finished pipe no longer wakes the loop.
        fds[i].fd = -1;
        --open;
      }
    }
  }

  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

}  // namespace unit
