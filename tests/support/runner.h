// Runs the real checker executable on real files in a fresh temporary directory and captures
// everything the outside world can see of the run: exit code, standard error and standard output
// bytes, the result file's bytes, and which files the run created.
#pragma once

#include <sys/types.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/scratch.h"

namespace e2e {

// The checker: $CHECK_EXE, else the one this build made.
std::string CheckerPath();
// Whether the checker is the Windows build (its file name ends in ".exe").
bool WindowsChecker();
// The command prefix from $CHECK_EMULATOR (split at spaces), empty on a native run.
std::vector<std::string> EmulatorPrefix();
bool Emulated();
// NAME=VALUE settings from $CHECK_UNPRIVILEGED_ENV (split at spaces) for the runs as the
// unprivileged user, replacing inherited ones: an emulator's own state for that user, such as
// Wine's HOME and WINEPREFIX (Wine uses only a prefix that its user owns).
std::vector<std::string> UnprivilegedEnv();
// The fault-injection shim: $CHECK_FAULT_SHIM, else the one this build made.
std::string ShimPath();

// Skips the current test, with the reason shown, when the checker runs under an emulator and the
// case cannot exist there. Use as: SKIP_WHEN_EMULATED(reason);
#define SKIP_WHEN_EMULATED(reason)                              \
  do {                                                          \
    const char* skipReason_ = (reason);                         \
    if (skipReason_ != nullptr && ::e2e::Emulated())            \
      GTEST_SKIP() << "not under an emulator: " << skipReason_; \
  } while (false)

// Skips the current test, with the reason shown, when the checker is the Windows build: the case
// exists on Linux only, where it runs also under an emulator (qemu-user runs a Linux build of
// another processor with the same system). Use as: SKIP_ON_WINDOWS(reason);
#define SKIP_ON_WINDOWS(reason)                            \
  do {                                                     \
    const char* skipReason_ = (reason);                    \
    if (skipReason_ != nullptr && ::e2e::WindowsChecker()) \
      GTEST_SKIP() << "not on Windows: " << skipReason_;   \
  } while (false)

// Something to put into the temporary directory before the run.
struct Entry {
  enum Kind { kFile, kDir, kFifo, kCheckerCopy };
  std::string path;   // relative to the temporary directory; parent directories are made
  std::string bytes;  // the file's exact content
  Kind kind = kFile;
  bool readOnly = false;  // mode 0444 instead of 0644
};
Entry File(std::string path, std::string bytes);
Entry ReadOnly(std::string path, std::string bytes);
Entry Dir(std::string path);
Entry Fifo(std::string path);
// A copy of the checker executable, to be run by Invocation::program.
Entry CheckerCopy(std::string path);

// Where the checker's standard error goes.
enum class Console {
  kPipe,        // a pipe read by the test
  kBrokenPipe,  // a pipe whose reading end is already closed
  kClosed,      // no standard error at all
  kTerminal,    // the slave side of a pseudo-terminal (in raw mode, so bytes pass unchanged)
};

struct Invocation {
  std::vector<std::string> args;     // argument 1 onwards
  std::string program;               // a CheckerCopy to run instead, relative; empty: the checker
  std::string executable;            // another check to run instead, by absolute path
  std::optional<std::string> argv0;  // none: the path of the program run
  bool noArgv = false;               // start the checker with an empty argument vector
  std::vector<std::pair<std::string, std::string>> env;  // added to a cleaned environment
  bool unprivileged = false;                             // as user 65534 when the tests run as root
  Console console = Console::kPipe;
  std::string resultName;  // the file to report on afterwards, if any
  // Standard input: /dev/null, unless one of these is given.
  std::string stdinFile;                 // a file in the directory, opened for reading
  std::optional<std::string> stdinPipe;  // these bytes, written into a pipe by another process
  bool stdinClosed = false;              // no standard input at all
  // A file-size limit (RLIMIT_FSIZE) in bytes for the checker; none: the test's own.
  std::optional<unsigned long> fileSizeLimit;
  // Seconds the checker may run; one still running then is killed (Outcome::timedOut). 0: none.
  int timeLimit = 0;
};

struct Outcome {
  int exitCode = -1000;               // the exit status, or minus the signal that ended the checker
  std::string err;                    // standard error bytes (the terminal's bytes for kTerminal)
  std::string out;                    // standard output bytes
  std::optional<std::string> result;  // the bytes of Invocation::resultName; none when absent
  std::set<std::string> created;      // names that appeared in the directory during the run
  bool timedOut = false;              // killed at Invocation::timeLimit
};

// A running checker, for tests that act on it while it runs.
struct Process {
  pid_t pid = -1;
  int errFd = -1;
  int outFd = -1;
  bool terminal = false;
  pid_t feeder = -1;  // the process writing Invocation::stdinPipe, if any
};

// Whether process `pid` holds the file `path` open for reading only: one of its descriptors is
// that file, opened read-only (so not the test's own read-write descriptor, which a child holds
// until it starts the checker). Read from /proc.
bool HoldsOpenForReading(pid_t pid, const std::string& path);

class Sandbox {
 public:
  Sandbox();
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  const std::string& Path() const { return dir_; }
  void Add(const Entry& entry);
  void Add(const std::vector<Entry>& entries);
  // The bytes of a regular file in the directory; none when it is absent or not a regular file.
  std::optional<std::string> Read(const std::string& path) const;
  unsigned Mode(const std::string& path) const;

  Outcome Run(const Invocation& invocation);
  // Run in two steps; Finish collects the output and waits for the end.
  Process Start(const Invocation& invocation);
  Outcome Finish(Process& process, const Invocation& invocation);

 private:
  std::set<std::string> Names() const;

  tests::ScratchDir scratch_{"check-e2e"};
  std::string dir_ = scratch_.Path();
  std::set<std::string> before_;
};

// A keyboard break while the check waits on a FIFO: `fifo` (a name in the box) is held open for
// writing, so that opening it never waits and reading from it does; the check is started, and
// once it holds the FIFO open for reading it gets SIGINT there. `held` tells whether it got so
// far (false: it ended first, and the outcome shows how). A failure to open the FIFO fails the
// test.
Outcome InterruptWhileWaiting(Sandbox& box, const Invocation& invocation, const std::string& fifo,
                              bool& held);

}  // namespace e2e
