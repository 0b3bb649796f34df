// The Polygon family's validator:
//
//   validator [--testset <name>] [--group <name>] < <input file>
//
// Exit code 0: valid; 1: invalid; 3: the validator's failure (any other argument among them,
// but --constraints_file <path>). The test set and the group reach the validator as the
// arguments "testset" and "group".

#include "support/platform/command_line.h"
#include "support/protocols/validation.h"

namespace validation {

const int kValid = 0;
const int kInvalid = 1;
const int kFailed = 3;

std::vector<Given> Start(int argc, char* argv[]) {
  const platform::CommandLine& line = platform::ReadCommandLine(argc, argv, platform::snAsGiven);
  std::vector<Given> given;
  const std::vector<Given> all = AsGiven(line.files);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const std::string& option = all[i].text;
    if (i + 1 == all.size() ||
        (option != "--testset" && option != "--group" && option != "--constraints_file")) {
      EndFailure("usage: " + std::string(line.program) +
                 " [--testset <name>] [--group <name>] [--constraints_file <path>] < <input>");
    }
    if (option == "--constraints_file") {
      given.push_back(all[i]);
      given.push_back(all[i + 1]);
    } else {
      given.push_back({option.substr(2) + "=" + all[i + 1].text});
    }
    ++i;
  }
  AttachStandardInput();
  return given;
}

}  // namespace validation
