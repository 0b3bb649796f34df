/*
 * Runs a program in a scratch directory and records what it left behind. Start prepares the
 * command, environment and descriptors, forks and returns a Process; Finish waits for it, gathers
 * its output and fills an Outcome; Run does both in a row. The two steps share before_, the
 * listing taken just before the program is forked, so files must be added before Start and one box
 * handles one run at a time. InterruptWhileWaiting works between the two steps, sending a signal
 * once /proc shows the FIFO open.
 */
#include "tests/support/runner.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "tests/support/child.h"

extern char** environ;

namespace e2e {
namespace {

// The same number stands as text in the setpriv arguments in Start; the files' owner and the
// process's user must agree.
constexpr uid_t kNobody = 65534;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Reads errno, so it must be called right after the failed call, before another can change it.
[[noreturn]] void Die(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Die("write");
    }
    done += static_cast<std::size_t>(n);
  }
}

void MakeParents(const std::string& dir, const std::string& relative) {
  const auto slash = relative.rfind('/');
  if (slash == std::string::npos) return;
  std::filesystem::create_directories(std::filesystem::path(dir) / relative.substr(0, slash));
}

// Gives "" when no directory has the program. An empty element means the current directory, and
// `start <= path.size()` lets a trailing colon count as one: "/bin:" tries /bin, then ".".
std::string FindInPath(const std::string& program) {
  std::string path = Env("PATH");
  if (path.empty()) path = "/usr/bin:/bin:/usr/sbin:/sbin";
  std::size_t start = 0;
  while (start <= path.size()) {
    const auto end = path.find(':', start);
    const std::string dir =
        path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return "";
}

bool DropsNames(const std::string& entry) {
  static const char* const kCleared[] = {"NO_COLOR", "LD_PRELOAD", "FAULT_FILE",
                                         "FAULT_OP", "FAULT_N",    "FAULT_EINTR",
                                         "LC_ALL",   "LC_CTYPE",   "LANG"};
  for (const char* name : kCleared) {
    const std::size_t n = std::strlen(name);
    // The '=' right after the name makes it a whole-name match: LANG=C is dropped, LANGUAGE=de is
    // kept.
    if (entry.compare(0, n, name) == 0 && entry.size() > n && entry[n] == '=') return true;
  }
  return false;
}

// Adds `option` to ASAN_OPTIONS in `env`, keeping the options already there.
void AppendAsanOption(std::vector<std::string>& env, const std::string& option) {
  for (std::string& entry : env) {
    if (entry.rfind("ASAN_OPTIONS=", 0) == 0) {
      entry += (entry.size() > std::strlen("ASAN_OPTIONS=") ? ":" : "") + option;
      return;
    }
  }
  env.push_back("ASAN_OPTIONS=" + option);
}

std::vector<std::string> SplitAtSpaces(const std::string& line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ') ++j;
    if (j > i) words.push_back(line.substr(i, j - i));
    i = j;
  }
  return words;
}

// Sets NAME=VALUE in `env`, in place of an entry of that name: a program sees the first one.
void SetEnv(std::vector<std::string>& env, const std::string& pair) {
  // `pair` must contain '='. Keeping it in the prefix stops LANG= from matching LANGUAGE=.
  const std::string prefix = pair.substr(0, pair.find('=') + 1);
  for (std::string& entry : env) {
    if (entry.starts_with(prefix)) {
      entry = pair;
      return;
    }
  }
  env.push_back(pair);
}

}  // namespace

std::string CheckerPath() {
  const std::string fromEnv = Env("CHECK_EXE");
  return fromEnv.empty() ? std::string(CHECK_EXE_DEFAULT) : fromEnv;
}

bool WindowsChecker() { return CheckerPath().ends_with(".exe"); }

std::vector<std::string> EmulatorPrefix() { return SplitAtSpaces(Env("CHECK_EMULATOR")); }

bool Emulated() { return !EmulatorPrefix().empty(); }

std::vector<std::string> UnprivilegedEnv() { return SplitAtSpaces(Env("CHECK_UNPRIVILEGED_ENV")); }

std::string ShimPath() {
  const std::string fromEnv = Env("CHECK_FAULT_SHIM");
  return fromEnv.empty() ? std::string(FAULT_SHIM_DEFAULT) : fromEnv;
}

Entry File(std::string path, std::string bytes) {
  return {std::move(path), std::move(bytes), Entry::kFile, false};
}
Entry ReadOnly(std::string path, std::string bytes) {
  return {std::move(path), std::move(bytes), Entry::kFile, true};
}
Entry Dir(std::string path) { return {std::move(path), "", Entry::kDir, false}; }
Entry Fifo(std::string path) { return {std::move(path), "", Entry::kFifo, false}; }
Entry CheckerCopy(std::string path) { return {std::move(path), "", Entry::kCheckerCopy, false}; }

// Open to everyone, so that a run as the unprivileged user can reach it.
Sandbox::Sandbox() { ::chmod(dir_.c_str(), 0755); }

Sandbox::~Sandbox() = default;

void Sandbox::Add(const Entry& entry) {
  MakeParents(dir_, entry.path);
  const std::string full = dir_ + "/" + entry.path;
  switch (entry.kind) {
    case Entry::kDir:
      std::filesystem::create_directories(full);
      ::chmod(full.c_str(), 0755);
      return;
    case Entry::kFifo:
      if (::mkfifo(full.c_str(), 0644) != 0) Die("mkfifo " + full);
      return;
    case Entry::kCheckerCopy:
      std::filesystem::copy_file(CheckerPath(), full);
      ::chmod(full.c_str(), 0755);
      return;
    case Entry::kFile: {
      const int fd = ::open(full.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd < 0) Die("create " + full);
      WriteAll(fd, entry.bytes);
      ::fchmod(fd, entry.readOnly ? 0444 : 0644);
      ::close(fd);
      return;
    }
  }
}

void Sandbox::Add(const std::vector<Entry>& entries) {
  for (const Entry& entry : entries) Add(entry);
}

std::optional<std::string> Sandbox::Read(const std::string& path) const {
  const std::string full = path.starts_with('/') ? path : dir_ + "/" + path;
  struct stat info {};
  // Only regular files are read: opening a FIFO here could block with no writer.
  if (::stat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return tests::ReadFile(full);
}

unsigned Sandbox::Mode(const std::string& path) const {
  struct stat info {};
  if (::stat((dir_ + "/" + path).c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

std::set<std::string> Sandbox::Names() const {
  std::set<std::string> names;
  // Top level only: a file made inside a subdirectory does not show up in Outcome::created.
  for (const auto& item : std::filesystem::directory_iterator(dir_)) {
    names.insert(item.path().filename().string());
  }
  return names;
}

Process Sandbox::Start(const Invocation& inv) {
  // Everything the child needs is prepared before fork: after it only system calls are made.
  std::vector<std::string> command;
  const bool asOther = inv.unprivileged && ::geteuid() == 0;
  if (asOther) {
    const std::string setpriv = FindInPath("setpriv");
    if (setpriv.empty()) {
      throw std::runtime_error(
          "the tests run as root and this case needs an unprivileged user, but setpriv is not "
          "installed (util-linux)");
    }
    command = {setpriv, "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    // The files the checker measures must be writable by that user, unless read-only.
    if (::chown(dir_.c_str(), kNobody, kNobody) != 0) Die("chown " + dir_);
    for (const auto& item : std::filesystem::recursive_directory_iterator(dir_)) {
      if (::lchown(item.path().c_str(), kNobody, kNobody) != 0)
        Die("chown " + item.path().string());
    }
  }
  const std::vector<std::string> emulator = EmulatorPrefix();
  // The prefixes nest: as root with an emulator the command is setpriv, its options, the emulator,
  // the checker, then the arguments. With neither, `command` stays empty and the checker is
  // executed directly.
  command.insert(command.end(), emulator.begin(), emulator.end());
  const std::string checker = !inv.program.empty()      ? dir_ + "/" + inv.program
                              : !inv.executable.empty() ? inv.executable
                                                        : CheckerPath();
  // execve does not search PATH, so a bare name is resolved here, before the fork.
  std::string program = command.empty() ? checker : command.front();
  if (program.find('/') == std::string::npos) {
    const std::string found = FindInPath(program);
    if (found.empty()) throw std::runtime_error("not found in PATH: " + program);
    program = found;
  }

  std::vector<std::string> argvStrings;
  // With a prefix, argv[0] belongs to the prefix program, so argv0 has no effect there and noArgv
  // only leaves out the arguments.
  if (!command.empty()) {
    argvStrings = command;
    argvStrings.push_back(checker);
  } else if (!inv.noArgv) {
    argvStrings.push_back(inv.argv0.value_or(checker));
  }
  if (!inv.noArgv) argvStrings.insert(argvStrings.end(), inv.args.begin(), inv.args.end());
  std::vector<char*> argv;
  // These pointers lead into argvStrings, which must not change any more until execve.
  for (auto& s : argvStrings) argv.push_back(s.data());
  argv.push_back(nullptr);

  std::vector<std::string> envStrings;
  for (char** e = environ; *e != nullptr; ++e) {
    if (!DropsNames(*e)) envStrings.emplace_back(*e);
  }
  envStrings.emplace_back("LANG=C.UTF-8");
  if (asOther) {
    for (const std::string& pair : UnprivilegedEnv()) SetEnv(envStrings, pair);
  }
  // Applied last, so a test's own settings win over the inherited ones, LANG and UnprivilegedEnv.
  for (const auto& [name, value] : inv.env) SetEnv(envStrings, name + "=" + value);
  // A checker built with AddressSanitizer (CHECKER_SANITIZE) wants its runtime first in the
  // library list and refuses to start when a preloaded library comes before it; the shim is not
  // instrumented and only passes calls on, so that order check is turned off for it.
  for (const auto& [name, value] : inv.env) {
    // Done after the SetEnv calls, because one that sets ASAN_OPTIONS would replace the whole
    // entry and lose this option.
    if (name == "LD_PRELOAD") AppendAsanOption(envStrings, "verify_asan_link_order=0");
  }
  std::vector<char*> envp;
  for (auto& s : envStrings) envp.push_back(s.data());
  envp.push_back(nullptr);

  // Standard input first, so that the process feeding a pipe holds no other descriptor of the run.
  int input = -1;
  pid_t feeder = -1;
  if (inv.stdinPipe) {
    int inPipe[2];
    if (::pipe2(inPipe, O_CLOEXEC) != 0) Die("pipe");
    // A pipe holds a limited number of bytes, so writing them from the test before a reader exists
    // could block for good; a separate process does it.
    feeder = ::fork();
    if (feeder < 0) Die("fork");
    // The child must leave by _exit: returning would run destructors, and ScratchDir's removes the
    // directory in use.
    if (feeder == 0) {
      ::close(inPipe[0]);
      ::signal(SIGPIPE, SIG_IGN);  // a checker that stops reading ends the feeding
      std::string_view bytes = *inv.stdinPipe;
      while (!bytes.empty()) {
        const ssize_t n = ::write(inPipe[1], bytes.data(), bytes.size());
        if (n <= 0) break;
        bytes.remove_prefix(static_cast<std::size_t>(n));
      }
      ::_exit(0);
    }
    ::close(inPipe[1]);
    // The writing end is closed in the parent by now, since the checker sees end of input only
    // when no process holds it.
    input = inPipe[0];
  } else if (!inv.stdinFile.empty()) {
    input = ::open((dir_ + "/" + inv.stdinFile).c_str(), O_RDONLY | O_CLOEXEC);
    if (input < 0) Die("open " + inv.stdinFile);
  } else {
    input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (input < 0) Die("open /dev/null");
  }

  int outPipe[2];
  // The run's descriptors are close-on-exec; dup2 clears that flag on its copies, so the checker
  // keeps them only as 0, 1 and 2.
  if (::pipe2(outPipe, O_CLOEXEC) != 0) Die("pipe");
  int errRead = -1;
  int errWrite = -1;
  switch (inv.console) {
    case Console::kPipe:
    case Console::kBrokenPipe: {
      int errPipe[2];
      if (::pipe2(errPipe, O_CLOEXEC) != 0) Die("pipe");
      errRead = errPipe[0];
      errWrite = errPipe[1];
      if (inv.console == Console::kBrokenPipe) {
        ::close(errRead);
        errRead = -1;
      }
      break;
    }
    case Console::kTerminal: {
      struct termios raw {};
      ::cfmakeraw(&raw);
      if (::openpty(&errRead, &errWrite, nullptr, &raw, nullptr) != 0) Die("openpty");
      ::fcntl(errRead, F_SETFD, FD_CLOEXEC);
      ::fcntl(errWrite, F_SETFD, FD_CLOEXEC);
      break;
    }
    case Console::kClosed: break;
  }
  before_ = Names();
  const pid_t pid = ::fork();
  if (pid < 0) Die("fork");
  if (pid == 0) {
    // With 0 closed, the next descriptor opened gets that number.
    if (inv.stdinClosed) {
      ::close(0);
    } else {
      ::dup2(input, 0);
    }
    ::dup2(outPipe[1], 1);
    if (errWrite >= 0) {
      ::dup2(errWrite, 2);
    } else {
      ::close(2);
    }
    // Setup failures show as exit codes: 126 for chdir, 125 for setrlimit, 127 for execve.
    if (::chdir(dir_.c_str()) != 0) ::_exit(126);
    ::umask(022);
    // Ignored signals stay ignored across execve; an inherited ignored SIGPIPE, for instance,
    // would turn death on a broken pipe into a write error.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGQUIT, SIGCHLD, SIGXFSZ}) {
      ::sigaction(sig, &dfl, nullptr);
    }
    if (inv.fileSizeLimit) {
      // Soft and hard limits are both set, so an unprivileged checker cannot raise it; writing
      // past it brings SIGXFSZ, reset to its default above.
      const struct rlimit limit = {*inv.fileSizeLimit, *inv.fileSizeLimit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(125);
    }
    // The signal mask also survives execve, and a blocked SIGINT would stay pending.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(input);
  ::close(outPipe[1]);
  // The parent's own writing ends must go, or reading the pipes would never reach the end.
  if (errWrite >= 0) ::close(errWrite);
  return {pid, errRead, outPipe[0], inv.console == Console::kTerminal, feeder};
}

Outcome Sandbox::Finish(Process& process, const Invocation& inv) {
  // The time limit is kept through a pidfd, so that the kill cannot reach another process that
  // took the checker's number once it was reaped.
  int pidfd = -1;
  std::atomic<bool> timedOut = false;
  std::thread watchdog;
  // The seconds count from here, not from Start.
  if (inv.timeLimit > 0) {
    pidfd = static_cast<int>(::syscall(SYS_pidfd_open, process.pid, 0));
    if (pidfd < 0) Die("pidfd_open");
    watchdog = std::thread([&] {
      pollfd ended{pidfd, POLLIN, 0};
      int n = 0;
      // A pidfd becomes readable when its process ends, so 0 means the time ran out: a limit of 2
      // waits 2000 ms. An interrupted poll starts over with the full time.
      while ((n = ::poll(&ended, 1, inv.timeLimit * 1000)) < 0 && errno == EINTR) {
      }
      if (n != 0) return;
      timedOut = true;
      ::syscall(SYS_pidfd_send_signal, pidfd, SIGKILL, nullptr, 0);
    });
  }
  const tests::ChildResult ended = tests::Collect(process.pid, process.errFd, process.outFd);
  // The checker has ended, so poll returns without waiting out the limit; pidfd is closed after
  // the join because the thread uses it until then.
  if (watchdog.joinable()) {
    watchdog.join();
    ::close(pidfd);
  }
  // The feeder is waited for last: once the checker is gone the pipe has no reader, so a blocked
  // write fails and the feeder ends.
  if (process.feeder > 0) {
    int status = 0;
    while (::waitpid(process.feeder, &status, 0) < 0 && errno == EINTR) {
    }
  }
  Outcome outcome;
  // A checker killed by SIGKILL gives -9, one that exits with 3 gives 3.
  outcome.exitCode = ended.signal != 0 ? -ended.signal : ended.exitCode;
  outcome.err = ended.err;
  outcome.out = ended.out;
  outcome.timedOut = timedOut;
  if (!inv.resultName.empty()) outcome.result = Read(inv.resultName);
  for (const std::string& name : Names()) {
    // A file that existed and was rewritten is not counted, and a removed one is not reported.
    if (!before_.contains(name)) outcome.created.insert(name);
  }
  return outcome;
}

Outcome Sandbox::Run(const Invocation& invocation) {
  Process process = Start(invocation);
  return Finish(process, invocation);
}

bool HoldsOpenForReading(pid_t pid, const std::string& path) {
  struct stat file {};
  if (::stat(path.c_str(), &file) != 0) return false;
  const std::string proc = "/proc/" + std::to_string(pid);
  DIR* dir = ::opendir((proc + "/fd").c_str());
  if (dir == nullptr) return false;
  bool found = false;
  while (const dirent* entry = ::readdir(dir)) {
    struct stat held {};
    // Files are compared by device and inode, so the name used to open them does not matter. A
    // descriptor closed meanwhile makes stat fail and is passed over.
    if (entry->d_name[0] == '.' || ::stat((proc + "/fd/" + entry->d_name).c_str(), &held) != 0 ||
        held.st_dev != file.st_dev || held.st_ino != file.st_ino) {
      continue;
    }
    // fdinfo holds a line "flags:\t0100000", the open flags in octal.
    std::FILE* info = std::fopen((proc + "/fdinfo/" + entry->d_name).c_str(), "r");
    if (info == nullptr) continue;
    char line[256];
    unsigned flags = 0;
    bool known = false;
    while (!known && std::fgets(line, sizeof line, info) != nullptr) {
      // Lines such as "pos:" do not match and are passed over. "0100000" masked with O_ACCMODE is
      // O_RDONLY; "0100002" is O_RDWR and does not count.
      known = std::sscanf(line, "flags: %o", &flags) == 1;
    }
    std::fclose(info);
    if (known && (flags & O_ACCMODE) == O_RDONLY) {
      found = true;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

Outcome InterruptWhileWaiting(Sandbox& box, const Invocation& invocation, const std::string& fifo,
                              bool& held) {
  held = false;
  const std::string path = box.Path() + "/" + fifo;
  const int writer = ::open(path.c_str(), O_RDWR | O_CLOEXEC);  // never waits, unlike O_WRONLY
  if (writer < 0) {
    ADD_FAILURE() << "opening the FIFO " << fifo << ": " << std::strerror(errno);
    return {};
  }
  Process process = box.Start(invocation);
  for (;;) {
    held = HoldsOpenForReading(process.pid, path);
    if (held) break;
    siginfo_t info{};
    // WNOWAIT leaves the ended process for Finish to reap. With WNOHANG, si_pid stays 0 while it
    // still runs.
    if (::waitid(P_PID, static_cast<id_t>(process.pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
      ADD_FAILURE() << "waitid: " << std::strerror(errno);
      break;
    }
    if (info.si_pid != 0) break;  // ended without opening the FIFO: Finish shows how
    ::usleep(1000);
  }
  // The process is not reaped yet, so its number cannot belong to another.
  if (held) ::kill(process.pid, SIGINT);
  // `writer` stays open until the run is over; closing it sooner would give the checker end of
  // file instead of a wait.
  const Outcome got = box.Finish(process, invocation);
  ::close(writer);
  return got;
}

}  // namespace e2e
