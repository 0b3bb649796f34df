// The process: its set-up before the first file is opened, and its end.
#pragma once

#include <cstdint>

namespace platform {

// Makes console writes harmless (a broken pipe or closed standard error ends nothing) and a write
// past a file-size limit a failed write rather than the process's end, and arranges that a
// keyboard interrupt ends the process with exit code 255, after "^C" and a line end on the
// console when `breakIsShown()` says so.
void PrepareProcess(bool (*breakIsShown)());

// Ends the process with `exitCode`, the console's attributes restored first. Safe to call from a
// signal handler. This is the one
// place where the checker ends. It is alone in posix_exit.cpp so that an in-process build (the
// fuzzers) can link its own EndProcess instead, one that throws back to whoever started the
// check.
[[noreturn]] void EndProcess(std::uint8_t exitCode);

}  // namespace platform
