#include "problem/two_parts.h"

#include "support/cp866.h"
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
  if (PartACorrect) FinishCheck(7, Text("Верен только пункт А"_cp866));
  if (PartBCorrect) FinishCheck(8, Text("Верен только пункт Б"_cp866));
  FinishCheck(rcWrongAnswer, Text());
}
