#include "problem/two_parts.h"

#include "support/cp866.h"
#include "support/language.h"
#include "support/report.h"
#include "support/startup.h"

bool PartACorrect = false;
bool PartBCorrect = false;

void CheckTwoParts() {
  std::int32_t answer = AnswerFile.ReadInteger();
  PartACorrect = answer == OutputFile.ReadInteger();
  answer = AnswerFile.ReadInteger();
  PartBCorrect = answer == OutputFile.ReadInteger();

  if (PartACorrect && PartBCorrect) FinishCheck(rcOk, Text());
  if (PartACorrect) {
    FinishCheck(PartialCredit(1),
                Text(Say("Верен только пункт А"_cp866, "Only part A is correct")));
  }
  if (PartBCorrect) {
    FinishCheck(PartialCredit(2),
                Text(Say("Верен только пункт Б"_cp866, "Only part B is correct")));
  }
  FinishCheck(rcWrongAnswer, Text());
}
