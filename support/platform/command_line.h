// The command line as the operating system hands it over: argument 0, the program's path, and
// the file names after it.
//
// Every file name is kept whole for opening and, beside it, as code page 866 text for messages.
// On Windows that is the code page 866 form of the wide-character argument; on POSIX systems the
// protocol decides: the same bytes, or the code page 866 form of the name read as UTF-8 (see
// Cp866FromUtf8 in utf8.h), so that a UTF-8 message shows the name's own letters. Read once at
// start-up; what it returns lives until the process ends.
#pragma once

#include <string_view>
#include <vector>

#include "support/platform/file.h"

namespace platform {

// How a POSIX name is shown in messages: its bytes as given, or read as UTF-8 and shown in code
// page 866 with one '?' for each character outside it. Windows shows every name in code page 866
// from its wide characters either way.
enum ShownNames { snAsGiven, snFromUtf8 };

struct CommandLine {
  std::string_view program;     // argument 0 in code page 866; empty when there is none
  std::vector<FileName> files;  // the arguments after argument 0, in order
};

// POSIX systems take `argc` and `argv` as main received them: argument 0 is argv[0]. Windows
// reads its wide-character command line instead, and argument 0 is the program file's full
// path as the system reports it. `shownNames` applies to argument 0 and every file name; the path
// that opens a file is always the argument whole and untouched.
const CommandLine& ReadCommandLine(int argc, char* argv[], ShownNames shownNames);

}  // namespace platform
