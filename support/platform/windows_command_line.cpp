// The command line on Windows: the wide-character command line split by the system's own rules,
// and the program file's full path as the system reports it.

#include <windows.h>

#include <shellapi.h>

#include <string>

#include "support/platform/command_line.h"

namespace platform {

namespace {

// The code page 866 form of a wide-character text; a character the code page lacks shows as '?'.
std::string ToCp866(const wchar_t* text, int length) {
  if (length <= 0) return std::string();
  const int size = WideCharToMultiByte(866, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return std::string();
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(866, 0, text, length, bytes.data(), size, nullptr, nullptr);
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

const CommandLine& ReadCommandLine(int, char*[]) {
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
