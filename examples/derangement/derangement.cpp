// A check for "any permutation of 1..n with no fixed point, or -1 when none exists". The input
// gives n; the answer the jury's own: -1, or a permutation (only whether it is -1 matters); the
// output -1 or p[1] … p[n].
//   derangement <input file> <output file> <answer file> [<result file>]
//
// Accepted when the output is -1 and so is the answer, or when it is a permutation of 1..n with
// p[i] != i for every i. A valid permutation where the jury answers -1 is a failure of the check:
// the jury's answer is worse than the contestant's.

#include <cstdint>
#include <vector>

#include "support/cp866.h"
#include "support/format.h"
#include "support/indexed_name.h"
#include "support/language.h"
#include "support/report.h"
#include "support/startup.h"

int main(int argc, char* argv[]) {
  StartCheck(argc, argv);
  const std::int64_t n = InputFile.ReadInteger64InRange(1, 1000000, "n");
  const IntegerSet first = IntegerSet(-1).Or(1, n);
  const bool juryHasOne = AnswerFile.ReadIntegerIn(first, Indexed("p", 1)) != -1;
  const std::int64_t p1 = OutputFile.ReadIntegerIn(first, Indexed("p", 1));
  if (p1 == -1) {
    if (!juryHasOne) FinishCheck(rcOk, Text());
    FinishCheck(rcWrongAnswer, Say("Перестановка без неподвижных точек есть"_cp866,
                                   "A permutation without fixed points exists"));
  }
  std::vector<std::int64_t> where(static_cast<std::size_t>(n) + 1, 0);  // value: its position
  for (std::int64_t i = 1; i <= n; ++i) {
    const std::int64_t value = i == 1 ? p1 : OutputFile.ReadInteger64InRange(1, n, Indexed("p", i));
    if (value == i) {
      FinishCheck(rcWrongAnswer, Text(Indexed("p", i)) + " = " + IntegerText(i) +
                                     Say(": неподвижная точка"_cp866, ": a fixed point"));
    }
    std::int64_t& seen = where[static_cast<std::size_t>(value)];
    if (seen != 0) {
      FinishCheck(rcWrongAnswer, Text(Indexed("p", seen)) + " = " + Indexed("p", i) + " = " +
                                     IntegerText(value) + Say(": не перестановка"_cp866, ": no permutation"));
    }
    seen = i;
  }
  if (!juryHasOne) {
    FinishCheck(rcFail, Say("Ответ жюри хуже: -1, участник нашёл перестановку"_cp866,
                            "The jury's answer is worse: -1, the contestant found a permutation"));
  }
  FinishCheck(rcOk, Text());
}
