// A validator protocol: how a judge starts a validator, and which exit code stands for a valid
// file, an invalid one and the validator's own failure.
//
// Exactly one protocol's file (support/protocols/validator_<name>.cpp) is compiled into each
// build of the validator library. Every message goes to standard error as one UTF-8 line.
// Internal: a validator sees only support/validator.h.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/file_name.h"

namespace validation {

// Reads the command line: attaches standard input as ValidatedFile, opens TestInputFile where
// the protocol names the test's input, and returns the arguments left for the validator, in
// order, each "key=value" or a bare word (the Polygon family's "--group G" becomes "group=G";
// "--constraints_file" and its path are passed on as they are). A command line the protocol
// refuses is the validator's failure, with its usage.
struct Given {
  std::string text;                          // as messages show it
  const platform::PathChar* path = nullptr;  // the argument whole, when it came as one
};
std::vector<Given> Start(int argc, char* argv[]);

// The exit codes.
extern const int kValid;
extern const int kInvalid;
extern const int kFailed;

// What every protocol's Start shares (support/validator.cpp): ValidatedFile attached to standard
// input (a closed one is the validator's failure), and the arguments as given.
void AttachStandardInput();
std::vector<Given> AsGiven(std::span<const platform::FileName> arguments);

// Shown on standard error as one line, then the process ends with kInvalid or kFailed (defined
// once for every protocol, in support/validator.cpp).
[[noreturn]] void EndInvalid(std::string_view message);
[[noreturn]] void EndFailure(std::string_view message);

}  // namespace validation
