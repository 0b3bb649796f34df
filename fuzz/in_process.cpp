/*
 * Lets one process run the checker again and again, with its exit turned into an exception and its
 * standard error sent to a memory file. RunInProcess catches ProcessEnded and makes an Ending of
 * it, while a Finding passes through to ReportFindings, which therefore has to enclose the run.
 * The memory file and the saved standard error are static and shared by all runs, so runs must not
 * nest or overlap.
 */
#include "fuzz/in_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "support/platform/console.h"
#include "support/platform/process.h"
#if !defined(FUZZ_PROTOCOL) || FUZZ_PROTOCOL == 0
#include "support/protocols/original.h"
#endif
#include "support/startup.h"

// The end of the process for this build: see in_process.h.
void platform::EndProcess(std::uint8_t exitCode) {
  ConsoleRestore();
  throw ProcessEnded{exitCode};
}

namespace {

void Fail(const char* what) {
  std::perror(what);
  std::abort();
}

// The process-wide state of the checker as it is at process start.
void ResetChecker() {
  for (CheckStream* stream : {&InputFile, &OutputFile, &AnswerFile}) {
    stream->Close();
    // Rebuilding each stream in place keeps its address, so references to it held elsewhere stay
    // usable.
    std::destroy_at(stream);
    std::construct_at(stream);
  }
#if !defined(FUZZ_PROTOCOL) || FUZZ_PROTOCOL == 0
  // The original protocol's destination (every other protocol decides its own afresh at start).
  ResultFileName = {};
  Destination = vdConsole;
#endif
}

}  // namespace

std::optional<Ending> RunInProcess(const std::function<void()>& body) {
  static const int console = memfd_create("console", 0);
  static const int savedStderr = dup(2);
  if (console < 0 || savedStderr < 0) Fail("console capture");

  // Put back standard error, the interrupt handler (start-up installs the checker's own) and the
  // checker's process-wide state, however `body` is left.
  struct Restorer {
    struct sigaction interrupt {};
    Restorer() {
      sigaction(SIGINT, nullptr, &interrupt);
      // Flushed before the switch, or bytes still held by stdio would land in the capture.
      std::fflush(stderr);
      dup2(console, 2);
    }
    ~Restorer() {
      dup2(savedStderr, 2);
      sigaction(SIGINT, &interrupt, nullptr);
      ResetChecker();
    }
  };

  std::optional<Ending> ending;
  {
    // The block ends before the capture is read, so later failure messages reach the real standard
    // error.
    const Restorer restorer;
    try {
      body();
    } catch (const ProcessEnded& end) {
      ending = Ending{end.ExitCode, {}};
    }
  }

  std::string bytes;
  char chunk[4096];
  // Descriptor 2 was a duplicate sharing this offset, so it now stands after the last byte
  // written.
  lseek(console, 0, SEEK_SET);
  for (ssize_t n; (n = read(console, chunk, sizeof chunk)) > 0;) bytes.append(chunk, n);
  if (ftruncate(console, 0) != 0) Fail("console capture");
  // Truncating does not move the offset: after 40 captured bytes, the next run would otherwise
  // write at 40, behind 40 zero bytes.
  lseek(console, 0, SEEK_SET);
  if (ending) {
    ending->Console = std::move(bytes);
  } else if (!bytes.empty()) {
    std::fprintf(stderr, "console written without an end of the check\n");
    std::abort();
  }
  return ending;
}

const std::string& ScratchDirectory() {
  static const std::string directory = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string parent = "/tmp";
    if (std::filesystem::is_directory("/dev/shm")) parent = "/dev/shm";
    // The last assignment wins, so a non-empty TMPDIR overrides both defaults.
    if (tmp != nullptr && *tmp != '\0') parent = tmp;
    std::string pattern = parent + "/checker-fuzz-XXXXXX";
    // mkdtemp replaces the X's in place, which leaves the real name in `pattern`.
    if (mkdtemp(pattern.data()) == nullptr) Fail("mkdtemp");
    return pattern;
  }();
  return directory;
}

void WriteScratchFile(const std::string& path, std::string_view bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail(path.c_str());
  // write may take only part of the bytes, so the loop goes on with the rest.
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n <= 0) Fail(path.c_str());
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (close(fd) != 0) Fail(path.c_str());
}

std::optional<std::string> ReadScratchFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char chunk[4096];
  for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;) bytes.append(chunk, n);
  close(fd);
  return bytes;
}

void ReportFindings(const std::function<void()>& test) {
  try {
    test();
  } catch (const Finding& finding) {
    std::fprintf(stderr, "FINDING: %s\n", finding.What.c_str());
    std::abort();
  }
}

std::string Visible(std::string_view bytes) {
  std::string shown;
  for (char ch : bytes) {
    // Without the unsigned conversion, byte 0xE9 could be sign-extended and print as FFFFFFE9,
    // overrunning the four characters that fit.
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      shown += ch;
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      shown += escaped;
    }
  }
  return shown;
}
