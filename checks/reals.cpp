// reals-check-4, -6, -9: the output holds the answer's reals, as many of them, one by one, each
// within an absolute or relative tolerance of CHECK_TOLERANCE (1e-4, 1e-6 or 1e-9, one
// executable for each, set when it is built).
//
// Reals are read as ReadReal reads them (an optional sign, digits with an optional point and
// fraction, an optional exponent); a token that is not one is a presentation error in the output
// and a failure in the answer. A received real r is close to the expected e when |r - e| <= ε or
// |r - e| <= ε·|e|. The first real that is not close, a missing one and one too many are wrong
// answers whose comment gives the position, counted from 1, both values and the error: the
// smaller of the absolute and the relative one.

#include <cmath>

#include "checks/standard_checks.h"
#include "support/common_values.h"
#include "support/cp866.h"
#include "support/format.h"
#include "support/internal/spelled_alike.h"
#include "support/language.h"
#include "support/messages.h"
#include "support/startup.h"
#include "support/tolerance.h"

void CheckReals(int argc, char* argv[]) {
  StartCheck(argc, argv);
  RequireAnswerFile();
  constexpr double tolerance = CHECK_TOLERANCE;
  constexpr std::string_view noun = Say("Число "_cp866, "Real ");
  for (std::int64_t n = 1;; ++n) {
    // Reals both files write alike are equal, whatever the tolerance.
    n += SkipCommonValues(AnswerFile, OutputFile, vkReal).Tokens;
    // And those both write within the tolerance, however spelled.
    n += SkipSpelledValues(AnswerFile, OutputFile, vkReal, tolerance).Pairs;
    if (AnswerFile.SeekEnd()) FinishAtAnswerEnd(Where(n, noun), Blanks, Blanks);
    const double expected = AnswerFile.ReadReal();
    if (OutputFile.SeekEnd()) FinishAtOutputEnd(Where(n, noun), RealText(expected));
    const double received = OutputFile.ReadReal();
    if (!WithinTolerance(expected, received, tolerance, tolerance)) {
      FinishCheck(rcWrongAnswer, Where(n, noun) + ToleranceMiss(expected, received));
    }
  }
}
