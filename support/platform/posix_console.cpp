// The console on POSIX systems: standard error, a terminal or not.

#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "support/platform/console.h"
#include "support/platform/terminal.h"

namespace platform {

namespace {

constexpr int kConsole = 2;

struct ConsoleState {
  bool known = false;
  bool terminal = false;
  bool colours = false;
  TerminalEncoding encoding = TerminalEncoding::kUtf8;
  volatile bool coloured = false;  // a colour code was written and must be undone at exit
};

ConsoleState console;

// What the console is, looked at on the first write, so that a run that shows nothing never asks.
const ConsoleState& Console() {
  if (!console.known) {
    console.terminal = isatty(kConsole) == 1;
    if (console.terminal) {
      const char* noColor = std::getenv("NO_COLOR");
      console.colours = noColor == nullptr || *noColor == '\0';
      console.encoding =
          EncodingFromLocale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
    }
    console.known = true;
  }
  return console;
}

void WriteAll(const char* bytes, std::size_t size, int descriptor = kConsole) {
  while (size > 0) {
    const ssize_t written = write(descriptor, bytes, size);
    if (written < 0 && errno == EINTR) continue;  // interrupted before writing: again
    if (written <= 0) return;  // unchecked: a closed or broken console changes nothing
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

}  // namespace

void ConsoleWrite(std::uint8_t colour, std::string_view text) {
  const ConsoleState& state = Console();
  if (!state.terminal) {
    WriteAll(text.data(), text.size());
    return;
  }
  char rendered[kMaxRendered];
  const std::size_t n = RenderForTerminal(text, colour, state.colours, state.encoding, rendered);
  if (state.colours) console.coloured = true;
  WriteAll(rendered, n);
}

void ConsoleTone() {
  if (!Console().terminal) return;
  WriteAll("\a", 1);
  const timespec pause{0, 30'000'000};
  nanosleep(&pause, nullptr);
}

void ConsolePlain(std::string_view utf8) { WriteAll(utf8.data(), utf8.size()); }

void WriteStandardOutput(std::string_view ascii) { WriteAll(ascii.data(), ascii.size(), 1); }

void ConsoleBreak() { WriteAll("^C\r\n", 4); }

void ConsoleRestore() {
  if (console.coloured) {
    WriteAll("\x1b[0m", 4);
    console.coloured = false;
  }
}

}  // namespace platform
