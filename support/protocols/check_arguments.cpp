#include "support/check_arguments.h"

#include <vector>

#include "support/protocols/protocol.h"
#include "support/startup.h"

namespace {

bool taking = false;
std::vector<std::string_view> arguments;

}  // namespace

void StartCheckWithArguments(int argc, char* argv[]) {
  taking = true;
  StartCheck(argc, argv);
  taking = false;  // decided: the protocol has kept them or had no room for them
}

bool ProtocolTakesArguments() { return protocol::HasRoomForArguments; }

std::span<const std::string_view> CheckArguments() { return arguments; }

namespace protocol {

bool CheckTakesArguments() { return taking; }

void KeepCheckArguments(std::span<const platform::FileName> given) {
  arguments.clear();
  for (const platform::FileName& argument : given) arguments.push_back(argument.shown);
}

}  // namespace protocol
