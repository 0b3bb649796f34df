// The command line on POSIX systems: main's own arguments, opened as they are.

#include <string>

#include "support/platform/command_line.h"
#include "support/platform/utf8.h"

namespace platform {

const CommandLine& ReadCommandLine(int argc, char* argv[], ShownNames shownNames) {
  // Kept for the life of the process: the shown names point into them.
  static CommandLine line;
  static std::string program;
  static std::vector<std::string> shown;

  line = CommandLine();
  const bool fromUtf8 = shownNames == snFromUtf8;
  if (argc > 0 && argv[0] != nullptr) {
    program = fromUtf8 ? Cp866FromUtf8(argv[0]) : std::string(argv[0]);
    line.program = program;
  }
  shown.clear();
  for (int i = 1; fromUtf8 && i < argc; ++i) shown.push_back(Cp866FromUtf8(argv[i]));
  for (int i = 1; i < argc; ++i) {
    FileName name(argv[i]);
    if (fromUtf8) name.shown = shown[i - 1];
    line.files.push_back(name);
  }
  return line;
}

}  // namespace platform
