// The console on Windows: standard error, a console window or not.
//
// On a console the colour is the console's text attribute (the foreground only; the background
// and the rest are kept), the text goes through the wide-character console functions as the
// code page 866 glyphs, and the tone is Beep; a non-empty NO_COLOR leaves the colour alone. A file
// or pipe gets the bytes exactly, in binary.

#include <windows.h>

#include "support/platform/console.h"
#include "support/platform/terminal.h"

namespace platform {

namespace {

struct ConsoleState {
  bool known = false;
  HANDLE handle = INVALID_HANDLE_VALUE;
  bool console = false;
  bool colours = false;
  WORD original = 0;               // the text attribute before the first colour
  volatile bool coloured = false;  // a colour was set and must be undone at exit
};

ConsoleState state;

// What standard error is, looked at on the first write, so that a run that shows nothing never
// asks.
const ConsoleState& Console() {
  if (!state.known) {
    state.handle = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    state.console = state.handle != nullptr && state.handle != INVALID_HANDLE_VALUE &&
                    GetConsoleMode(state.handle, &mode) &&
                    GetConsoleScreenBufferInfo(state.handle, &info);
    state.original = info.wAttributes;
    wchar_t noColor[2];
    state.colours = GetEnvironmentVariableW(L"NO_COLOR", noColor, 2) == 0;  // unset or empty
    state.known = true;
  }
  return state;
}

// Unchecked: a closed or broken standard error changes nothing.
void WriteBytes(const char* bytes, std::size_t size) {
  while (size > 0) {
    DWORD written = 0;
    if (!WriteFile(state.handle, bytes, static_cast<DWORD>(size), &written, nullptr) ||
        written == 0) {
      return;
    }
    bytes += written;
    size -= written;
  }
}

void WriteWide(const char16_t* units, std::size_t size) {
  wchar_t wide[255];
  for (std::size_t i = 0; i < size; ++i) wide[i] = static_cast<wchar_t>(units[i]);
  DWORD written = 0;
  WriteConsoleW(state.handle, wide, static_cast<DWORD>(size), &written, nullptr);
}

}  // namespace

void ConsoleWrite(std::uint8_t colour, std::string_view text) {
  if (!Console().console) {
    WriteBytes(text.data(), text.size());
    return;
  }
  char16_t units[255];
  const std::size_t n = RenderWide(text, units);
  if (state.colours) {
    state.coloured = true;
    SetConsoleTextAttribute(state.handle,
                            static_cast<WORD>((state.original & ~WORD{0x0F}) | (colour & 0x0F)));
  }
  WriteWide(units, n);
}

void ConsoleTone() {
  if (Console().console) Beep(100, 30);
}

void ConsolePlain(std::string_view utf8) {
  if (!Console().console) {
    WriteBytes(utf8.data(), utf8.size());
    return;
  }
  wchar_t wide[2048];
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide,
                                    static_cast<int>(sizeof wide / sizeof wide[0]));
  DWORD written = 0;
  if (n > 0) WriteConsoleW(state.handle, wide, static_cast<DWORD>(n), &written, nullptr);
}

void WriteStandardOutput(std::string_view ascii) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (output == nullptr || output == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(output, ascii.data(), static_cast<DWORD>(ascii.size()), &written, nullptr);
}

void ConsoleBreak() {
  static constexpr char16_t kBreak[] = u"^C\r\n";
  if (Console().console) {
    WriteWide(kBreak, 4);
  } else {
    WriteBytes("^C\r\n", 4);
  }
}

void ConsoleRestore() {
  if (state.coloured) {
    SetConsoleTextAttribute(state.handle, state.original);
    state.coloured = false;
  }
}

}  // namespace platform
