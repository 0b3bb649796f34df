// Running the checker inside the fuzzer's own process.
//
// Each fuzzer links in_process.cpp ahead of the support library, in place of
// support/platform/posix_exit.cpp: its platform::EndProcess throws ProcessEnded instead of ending
// the process, so a check that ends unwinds back to RunInProcess. Meanwhile the console (standard
// error) is written into memory, and afterwards the process-wide streams and the verdict's
// destination are put back as they were at start, ready for the next run.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct ProcessEnded {
  std::uint8_t ExitCode;
};

struct Ending {
  int ExitCode;         // as the process would have ended
  std::string Console;  // every byte written to standard error
};

// Runs `body`; the ending, or nothing when `body` returned without the checker ending. Any other
// exception from `body` passes through, with standard error and the checker's state put back.
std::optional<Ending> RunInProcess(const std::function<void()>& body);

// A fresh directory for this process's files, made on first use in $TMPDIR (else /dev/shm, else
// /tmp). libFuzzer ends its processes without running destructors, so it stays behind:
// .ci/fuzz-smoke.sh points TMPDIR at a directory of its own and removes it after each fuzzer.
const std::string& ScratchDirectory();

// Writes `bytes` to the file at `path`, replacing it; aborts when that fails.
void WriteScratchFile(const std::string& path, std::string_view bytes);

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> ReadScratchFile(const std::string& path);

// A difference from the model. It may be thrown inside a run (where standard error is captured)
// and is reported by ReportFindings outside it.
struct Finding {
  std::string What;
};

// Runs `test`; a Finding thrown from it is printed and aborts the process, so that libFuzzer
// keeps the input.
void ReportFindings(const std::function<void()>& test);

// The bytes with everything but printable ASCII written as \xNN, for messages.
std::string Visible(std::string_view bytes);
