/*
 * Compares two integers pairwise, taking the answer file's before the output file's, then picks
 * the verdict from full credit down; each finishing call ends the process.
 */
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

  // Where the judge scores, each part is worth half the test.
  if (PartACorrect && PartBCorrect) FinishCheckScore(1, 1, Text());
  // Only part B can be wrong here: answer 12 30 against output 12 31 gives credit 1.
  if (PartACorrect) {
    FinishCheckPartial(PartialCredit(1), 0.5, 1,
                       Formatted({"Верен только пункт А", "Only part A is correct"}));
  }
  if (PartBCorrect) {
    FinishCheckPartial(PartialCredit(2), 0.5, 1,
                       Formatted({"Верен только пункт Б", "Only part B is correct"}));
  }
  WrongAnswer("");
}
