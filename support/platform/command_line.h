// The command line as the operating system hands it over: argument 0, the program's path, and
// the file names after it.
//
// Every file name is kept whole for opening and, beside it, as code page 866 text for messages
// (the same bytes on POSIX systems; on Windows the wide-character argument exactly as given, and
// its code page 866 form). Read once at start-up; what it returns lives until the process ends.
#pragma once

#include <string_view>
#include <vector>

#include "support/platform/file.h"

namespace platform {

struct CommandLine {
  std::string_view program;     // argument 0 in code page 866; empty when there is none
  std::vector<FileName> files;  // the arguments after argument 0, in order
};

// POSIX systems take `argc` and `argv` as main received them: argument 0 is argv[0]. Windows
// reads its wide-character command line instead, and argument 0 is the program file's full
// path as the system reports it.
const CommandLine& ReadCommandLine(int argc, char* argv[]);

}  // namespace platform
