#include "problem/two_parts.h"

#include "support/startup.h"
#include "support/verdicts.h"

bool PartACorrect = false;
bool PartBCorrect = false;

void CheckTwoParts() {
  std::int32_t answer = AnswerFile.ReadInteger();
  PartACorrect = answer == OutputFile.ReadInteger();
  answer = AnswerFile.ReadInteger();
  PartBCorrect = answer == OutputFile.ReadInteger();

  if (PartACorrect && PartBCorrect) Accepted();
  if (PartACorrect) PartiallyCorrect(1, {"Верен только пункт А", "Only part A is correct"});
  if (PartBCorrect) PartiallyCorrect(2, {"Верен только пункт Б", "Only part B is correct"});
  WrongAnswer("");
}
