// The command line on POSIX systems: main's own arguments, used as they are.

#include "support/platform/command_line.h"

namespace platform {

const CommandLine& ReadCommandLine(int argc, char* argv[]) {
  static CommandLine line;
  line = CommandLine();
  if (argc > 0 && argv[0] != nullptr) line.program = argv[0];
  for (int i = 1; i < argc; ++i) line.files.push_back(FileName(argv[i]));
  return line;
}

}  // namespace platform
