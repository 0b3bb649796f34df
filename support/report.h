// Verdicts: the one way the checker ends once it has started.
//
// FinishCheck turns a result code and a comment into a verdict text, shows it on the console or
// writes it to the three-line result file, closes the three streams and ends the process. It
// never returns, and it may be entered again while it runs (a read failure during the test for
// extra output); the inner call then ends the process.
#pragma once

#include <cstdint>

#include "support/text.h"

// A verdict code; without a result file it becomes the exit code (its low 8 bits). Codes from 7
// upwards and the negative ones are partial credit numbered code - 6; 3 and 4 are invalid.
using ResultCode = std::int8_t;
inline constexpr ResultCode rcOk = 0;
inline constexpr ResultCode rcWrongAnswer = 1;
inline constexpr ResultCode rcPresentationError = 2;
inline constexpr ResultCode rcFail = 5;
inline constexpr ResultCode rcPartial = 6;

// Code 0 is accepted only when nothing but Blanks is left in the output file; otherwise it
// becomes a presentation error for extra output. A failure (code 5, or an invalid code, or a
// result file that cannot be written) always goes to the console with a tone and exit code 5.
// Otherwise the exit code is the code's low 8 bits without a result file, and 0 with one.
[[noreturn]] void FinishCheck(ResultCode code, const Text& comment);
