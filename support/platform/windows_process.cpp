// The process on Windows: no system error boxes, the keyboard break, and the end.

#include <windows.h>

#include "support/platform/console.h"
#include "support/platform/process.h"

namespace platform {

namespace {

bool (*breakShown)() = nullptr;

// Runs on a thread of its own when Ctrl-C or Ctrl-Break is pressed.
BOOL WINAPI OnBreak(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  if (breakShown != nullptr && breakShown()) ConsoleBreak();
  EndProcess(255);
}

}  // namespace

void PrepareProcess(bool (*breakIsShown)()) {
  // A device that is not ready (an empty drive) fails the file operation instead of asking the
  // user to retry.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  breakShown = breakIsShown;
  SetConsoleCtrlHandler(OnBreak, TRUE);
}

void EndProcess(std::uint8_t exitCode) {
  ConsoleRestore();
  ExitProcess(exitCode);
}

}  // namespace platform
