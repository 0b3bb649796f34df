// The problem package's answer validator:
//
//   validator <input file> [<argument>...] < <answer file>
//
// The answer on standard input is the file validated; the test's input is TestInputFile. Exit
// code 42: valid; 43: invalid; 1: the validator's failure (no input file named among them).

#include "support/platform/command_line.h"
#include "support/protocols/validation.h"
#include "support/validator.h"

namespace validation {

const int kValid = 42;
const int kInvalid = 43;
const int kFailed = 1;

std::vector<Given> Start(int argc, char* argv[]) {
  const platform::CommandLine& line = platform::ReadCommandLine(argc, argv, platform::snAsGiven);
  if (line.files.empty()) {
    EndFailure("usage: " + std::string(line.program) +
               " <input file> [<argument>...] < <answer file>");
  }
  AttachStandardInput();
  TestInputFile.Open(line.files[0]);
  return AsGiven(std::span(line.files).subspan(1));
}

}  // namespace validation
