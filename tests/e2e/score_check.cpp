// A check that ends as its answer file says, for the tests of scores: the answer holds a word,
// a result code, the score's earned and total values and a comment token ("-" for none):
//   score 0 1 3 well      FinishCheckScore(1, 3, "well")
//   partial 9 1 4 -       FinishCheckPartial(9, 1, 4, "")
// The output is not read, so anything but blanks in it is extra output.

#include "support/char_set.h"
#include "support/report.h"
#include "support/startup.h"

int main(int argc, char* argv[]) {
  StartCheck(argc, argv);
  const Text kind = AnswerFile.ReadToken(Blanks, Blanks);
  const auto code = static_cast<ResultCode>(AnswerFile.ReadInteger());
  const double earned = AnswerFile.ReadReal();
  const double total = AnswerFile.ReadReal();
  Text comment = AnswerFile.ReadToken(Blanks, Blanks);
  if (comment.View() == "-") comment = Text();
  if (kind.View() == "partial") FinishCheckPartial(code, earned, total, comment);
  FinishCheckScore(earned, total, comment);
}
