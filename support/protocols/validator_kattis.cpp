// The problem package's input validator:
//
//   validator [<argument>...] < <input file>
//
// Exit code 42: valid; 43: invalid; 1: the validator's failure. Every argument is the
// validator's own ("key=value" or a word, as the package's input_validator_args and the test
// case's args give them).

#include "support/platform/command_line.h"
#include "support/protocols/validation.h"

namespace validation {

const int kValid = 42;
const int kInvalid = 43;
const int kFailed = 1;

std::vector<Given> Start(int argc, char* argv[]) {
  const platform::CommandLine& line = platform::ReadCommandLine(argc, argv, platform::snAsGiven);
  AttachStandardInput();
  return AsGiven(line.files);
}

}  // namespace validation
