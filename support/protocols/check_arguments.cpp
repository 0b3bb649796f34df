#include "support/check_arguments.h"

#include <vector>

#include "support/protocols/protocol.h"
#include "support/startup.h"

namespace {

bool taking = false;

// The arguments kept: made on first use rather than before main, and never destroyed while a
// check runs, since the process ends through platform::EndProcess.
std::vector<std::string_view>& Kept() {
  static std::vector<std::string_view> arguments;
  return arguments;
}

}  // namespace

void StartCheckWithArguments(int argc, char* argv[]) {
  taking = true;
  StartCheck(argc, argv);
  taking = false;  // decided: the protocol has kept them or had no room for them
}

bool ProtocolTakesArguments() { return protocol::HasRoomForArguments; }

std::span<const std::string_view> CheckArguments() { return Kept(); }

namespace protocol {

bool CheckTakesArguments() { return taking; }

void KeepCheckArguments(std::span<const platform::FileName> given) {
  std::vector<std::string_view>& arguments = Kept();
  arguments.clear();
  for (const platform::FileName& argument : given) arguments.push_back(argument.shown);
}

}  // namespace protocol
