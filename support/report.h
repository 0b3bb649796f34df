// Verdicts: the one way the checker ends once it has started.
//
// FinishCheck turns a result code and a comment into a verdict text, hands it to the judge the
// way the build's judging protocol does (support/protocols/: the console or the three-line
// result file in the original protocol), closes the three streams and ends the process. It never
// returns, and it may be entered again while it runs (a read failure during the test for extra
// output); the inner call then ends the process.
#pragma once

#include <cstdint>

#include "support/difference.h"
#include "support/text.h"

// A verdict code; in the original protocol without a result file it becomes the exit code (its
// low 8 bits). Codes from 7 upwards and the negative ones are partial credit numbered code - 6;
// 3 and 4 are invalid.
using ResultCode = std::int8_t;
inline constexpr ResultCode rcOk = 0;
inline constexpr ResultCode rcWrongAnswer = 1;
inline constexpr ResultCode rcPresentationError = 2;
inline constexpr ResultCode rcFail = 5;
inline constexpr ResultCode rcPartial = 6;

// The code of partial credit number `n`, shown as "PC" and n: PartialCredit(1) is 7 ("PC1").
// REQUIRES: 1 <= n <= 121.
constexpr ResultCode PartialCredit(int n) { return static_cast<ResultCode>(rcPartial + n); }

// Code 0 is accepted only when nothing but Blanks is left in the output file; otherwise it
// becomes a presentation error for extra output. A failure is code 5, an invalid code, or a
// verdict file that cannot be written or is one of the judged files. In the original protocol a
// failure always goes to the console with a tone and exit code 5; otherwise the exit code is the
// code's low 8 bits without a result file, and 0 with one. Every other protocol maps the verdict
// to its own exit codes, and a failure never exits with an accepting or rejecting code.
// FinishCheckAt also gives the place of the first difference (difference.h), which goes with a
// verdict that rejects the output to the judges that show it; in every other way it is
// FinishCheck.
[[noreturn]] void FinishCheck(ResultCode code, const Text& comment);
[[noreturn]] void FinishCheckAt(ResultCode code, const Text& comment, const Difference& place);

// A score: `earned` of the test's `total`, so the fraction earned / total of the test's value;
// `earned` is also the value itself, for judges that take points rather than a fraction.
// FinishCheckScore ends with it: the full score is the accepted verdict (code 0, its test for
// extra output included), a zero score the wrong answer (code 1), any other the unnumbered
// partial credit (code 6, "PC"). Each protocol reports the score as its judges read it (a file,
// a line or an exit code); where it cannot, or where the judge has not asked for scores, the
// verdict is the code's alone, and the partial credit's comment ends with the score, as
// "оценка 1/3" ("score 1/3"). A judge never gets a score with a rejecting verdict. A score that
// is not finite, or not 0 <= earned <= total with 0 < total, is a failure of the check.
[[noreturn]] void FinishCheckScore(double earned, double total, const Text& comment);

// Partial credit `code` (rcPartial or PartialCredit(n)) that is worth `earned` of `total` where
// the judge scores: there it is the score, whatever its size; elsewhere it is exactly
// FinishCheck(code, comment), its comment unchanged. Any other code, or a score as
// FinishCheckScore refuses, is a failure of the check.
[[noreturn]] void FinishCheckPartial(ResultCode code, double earned, double total,
                                     const Text& comment);
