// Checks on the jury's own data: a condition that the input or answer file must meet, and a
// failure of the check when it does not.
#pragma once

#include "support/text.h"

// Returns when `condition` holds; otherwise ends the process with a failure of the check whose
// comment is `message`, as is (shown on the console with a tone, never in a result file). For a
// message that names the file, use stream.StreamError(message, rcFail) on that file's stream.
void RequireJuryData(bool condition, const Text& message);
