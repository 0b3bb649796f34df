// integers-check: the output holds the answer's signed 64-bit integers, as many of them, one by
// one.
//
// Integers are read as ReadInteger64 reads them (decimal with an optional sign, or "$" and
// hexadecimal digits); a token that is not one is a presentation error in the output and a
// failure in the answer. The first integer that differs, a missing one and one too many are
// wrong answers whose comment gives the position, counted from 1, and both values.

#include "checks/standard_checks.h"
#include "support/common_values.h"
#include "support/cp866.h"
#include "support/format.h"
#include "support/internal/spelled_alike.h"
#include "support/language.h"
#include "support/messages.h"
#include "support/startup.h"

void CheckIntegers(int argc, char* argv[]) {
  StartCheck(argc, argv);
  RequireAnswerFile();
  constexpr std::string_view noun = Say("Число "_cp866, "Integer ");
  for (std::int64_t n = 1;; ++n) {
    // Integers both files write alike are equal.
    n += SkipCommonValues(AnswerFile, OutputFile, vkInteger64).Tokens;
    // And those both write with the same values, however spelled.
    n += SkipSpelledValues(AnswerFile, OutputFile, vkInteger64).Pairs;
    if (AnswerFile.SeekEnd()) FinishAtAnswerEnd(Where(n, noun), Blanks, Blanks);
    const std::int64_t expected = AnswerFile.ReadInteger64();
    if (OutputFile.SeekEnd()) FinishAtOutputEnd(Where(n, noun), IntegerText(expected));
    const std::int64_t received = OutputFile.ReadInteger64();
    if (received != expected) {
      FinishCheck(rcWrongAnswer,
                  Where(n, noun) + ExpectedReceived(IntegerText(expected), IntegerText(received)));
    }
  }
}
