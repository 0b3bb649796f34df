// ejudge's test validator:
//
//   validator [<argument>...] < <input file>
//
// Exit code 0: valid; 1: invalid; 6: the validator's failure. How ejudge hands the test over is
// kept here alone: standard input, as the other judges do.

#include "support/platform/command_line.h"
#include "support/protocols/validation.h"

namespace validation {

const int kValid = 0;
const int kInvalid = 1;
const int kFailed = 6;

std::vector<Given> Start(int argc, char* argv[]) {
  const platform::CommandLine& line = platform::ReadCommandLine(argc, argv, platform::snAsGiven);
  AttachStandardInput();
  return AsGiven(line.files);
}

}  // namespace validation
