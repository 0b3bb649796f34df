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
#include "support/indexed_name.h"
#include "support/language.h"
#include "support/startup.h"
#include "support/verdicts.h"

int main(int argc, char* argv[]) {
  StartCheck(argc, argv);
  const std::int64_t n = InputFile.ReadInteger64InRange(1, 1000000, "n");
  const IntegerSet first = IntegerSet(-1).Or(1, n);
  const bool juryHasOne = AnswerFile.ReadIntegerIn(first, "p[1]") != -1;
  const std::int64_t p1 = OutputFile.ReadIntegerIn(first, "p[1]");
  if (p1 == -1 && !juryHasOne) Accepted();
  if (p1 == -1) {
    WrongAnswer(
        {"Перестановка без неподвижных точек есть", "A permutation without fixed points exists"});
  }
  std::vector<std::int64_t> where(static_cast<std::size_t>(n) + 1, 0);  // value: its position
  for (std::int64_t i = 1; i <= n; ++i) {
    const std::int64_t value = i == 1 ? p1 : OutputFile.ReadInteger64InRange(1, n, Indexed("p", i));
    if (value == i)
      WrongAnswer({"p[{}] = {}: неподвижная точка", "p[{}] = {}: a fixed point"}, i, i);
    std::int64_t& seen = where[static_cast<std::size_t>(value)];
    if (seen != 0) {
      WrongAnswer({"p[{}] = p[{}] = {}: не перестановка", "p[{}] = p[{}] = {}: no permutation"},
                  seen, i, value);
    }
    seen = i;
  }
  if (!juryHasOne) FailJuryWorse(-1, Say("перестановка"_cp866, "a permutation"));
  Accepted();
}
