// The process on POSIX systems: signals and standard error kept open. Its end is in
// posix_exit.cpp.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "support/platform/console.h"
#include "support/platform/process.h"

namespace platform {

namespace {

bool (*breakShown)() = nullptr;

void OnInterrupt(int) {
  if (breakShown != nullptr && breakShown()) ConsoleBreak();
  EndProcess(255);
}

}  // namespace

void PrepareProcess(bool (*breakIsShown)()) {
  // A closed standard error would hand its number to the next file opened, and console text
  // would land in it; /dev/null takes its place instead.
  if (fcntl(2, F_GETFD) == -1) {
    const int fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (fd >= 0 && fd != 2) {
      dup2(fd, 2);
      close(fd);
    }
  }
  signal(SIGPIPE, SIG_IGN);
  // A file-size limit (RLIMIT_FSIZE) makes a write past it fail with EFBIG instead of ending the
  // process, so that a verdict too long for the limit is a failure of the check, still shown.
  signal(SIGXFSZ, SIG_IGN);
  breakShown = breakIsShown;
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace platform
