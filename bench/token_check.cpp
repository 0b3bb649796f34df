// The benchmark's token check: the answer and the output each hold one token of any length,
// compared through the two streams' buffers (built with COMPARE_LINES: one line each).
//   bench-token-check <input file> <output file> <answer file> [<result file>]
//   bench-line-check <input file> <output file> <answer file> [<result file>]
// Accepted when the tokens (lines) are the same and only blanks follow; otherwise a wrong answer
// saying where they differ, with an excerpt of each.

#include "support/compare.h"
#include "support/cp866.h"
#include "support/format.h"
#include "support/language.h"
#include "support/report.h"
#include "support/startup.h"

int main(int argc, char* argv[]) {
  StartCheck(argc, argv);
#ifdef COMPARE_LINES
  const Comparison c = CompareLines(AnswerFile, OutputFile);
#else
  const Comparison c = CompareTokens(AnswerFile, OutputFile);
#endif
  if (c.Same) FinishCheck(rcOk, Text());
  FinishCheck(rcWrongAnswer, Text(Say("Отличие в символе "_cp866, "The tokens differ at byte ")) +
                                 IntegerText(c.Position) + ": " + c.Expected + " / " + c.Received);
}
