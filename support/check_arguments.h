// Arguments of the check's own: what a judge passes after the protocol's own arguments.
//
// Only the problem-package protocol has room for them: the problem's output validator arguments,
// after the feedback directory. Every other protocol's command line is fixed, and there a check
// that takes arguments runs without them. A check that takes none starts with StartCheck, which
// treats any argument beyond the protocol's as a failure with the usage.
#pragma once

#include <span>
#include <string_view>

// StartCheck for a check that takes arguments of its own: where the protocol has room for them,
// those after the protocol's own are kept, in order, for CheckArguments instead of being a
// failure with the usage; elsewhere it is StartCheck. `argv` must live until the end.
void StartCheckWithArguments(int argc, char* argv[]);

// Whether this build's protocol has room for arguments of the check's own. Reads nothing.
bool ProtocolTakesArguments();

// The check's own arguments as the judge gave them, in code page 866 like every text of the
// library (on Windows from their wide characters; on POSIX systems read as UTF-8), a character
// outside the code page as one '?': empty before StartCheckWithArguments and in a protocol
// without room for them.
std::span<const std::string_view> CheckArguments();
