// The command line on Windows: the wide-character command line split by the system's own rules,
// and the program file's full path as the system reports it.

#include <windows.h>
// (shellapi.h needs windows.h before it)
#include <shellapi.h>

#include <string>

#include "support/platform/command_line.h"

namespace platform {

namespace {

// The code page 866 form of a wide-character text, one byte for each character: a character the
// code page lacks, a surrogate pair (one character) or a lone surrogate shows as one '?', never
// as a look-alike the system would pick for it ("é" is '?', not 'e'), so a message never names
// another file.
std::string ToCp866(const wchar_t* text, int length) {
  std::string bytes;
  for (int i = 0; i < length;) {
    const bool pair = IS_HIGH_SURROGATE(text[i]) && i + 1 < length && IS_LOW_SURROGATE(text[i + 1]);
    char byte = '?';
    if (!pair) {
      char converted[8];
      BOOL usedDefault = FALSE;
      const int n = WideCharToMultiByte(866, WC_NO_BEST_FIT_CHARS, text + i, 1, converted,
                                        sizeof converted, "?", &usedDefault);
      if (n == 1 && !usedDefault) byte = converted[0];
    }
    bytes += byte;
    i += pair ? 2 : 1;
  }
  return bytes;
}

// The program file's full path, however long.
std::wstring ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return std::wstring();
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);  // cut to fit: ask again with more room
  }
}

}  // namespace

const CommandLine& ReadCommandLine(int, char*[], ShownNames) {
  // Kept for the life of the process: the file names point into them.
  static CommandLine line;
  static std::string program;
  static std::vector<std::string> shown;

  const std::wstring path = ProgramPath();
  program = ToCp866(path.c_str(), static_cast<int>(path.size()));
  line = CommandLine();
  line.program = program;

  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);  // never freed
  if (arguments == nullptr) return line;
  shown.clear();
  for (int i = 1; i < count; ++i) shown.push_back(ToCp866(arguments[i], lstrlenW(arguments[i])));
  for (int i = 1; i < count; ++i) line.files.push_back(FileName{arguments[i], shown[i - 1]});
  return line;
}

}  // namespace platform
