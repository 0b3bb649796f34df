// A check for k reals with partial credit. The input gives k (from 1 to 121); the answer and the
// output k reals each.
//   reals-partial <input file> <output file> <answer file> [<result file>]
//
// Each received real is right when it is within 1e-6 of the jury's, absolutely or relatively.
// All right: accepted; none: a wrong answer; c of them: partial credit c ("PCc"), the comment
// saying how many and the first one that is not.

#include <cstdint>
#include <limits>
#include <vector>

#include "support/messages.h"
#include "support/startup.h"
#include "support/tolerance.h"
#include "support/verdicts.h"

int main(int argc, char* argv[]) {
  StartCheck(argc, argv);
  const auto k = static_cast<std::size_t>(InputFile.ReadInteger64InRange(1, 121, "k"));
  constexpr double kLowest = std::numeric_limits<double>::lowest();
  constexpr double kHighest = std::numeric_limits<double>::max();
  const std::vector<double> expected = AnswerFile.ReadReals(k, kLowest, kHighest, "x");
  const std::vector<double> received = OutputFile.ReadReals(k, kLowest, kHighest, "x");
  int right = 0;
  std::size_t firstWrong = 0;  // from 1; 0: none
  for (std::size_t i = 0; i < k; ++i) {
    if (WithinTolerance(expected[i], received[i], 1e-6, 1e-6)) {
      ++right;
    } else if (firstWrong == 0) {
      firstWrong = i + 1;
    }
  }
  if (firstWrong == 0) Accepted();
  // "ожидалось 2, получено 2.5, погрешность 0.25"
  const Text miss = ToleranceMiss(expected[firstWrong - 1], received[firstWrong - 1]);
  if (right == 0)
    WrongAnswer({"Верно 0 из {}; x[{}]: {}", "Right: 0 of {}; x[{}]: {}"}, k, firstWrong, miss);
  PartiallyCorrect(right, {"Верно {} из {}; x[{}]: {}", "Right: {} of {}; x[{}]: {}"}, right, k,
                   firstWrong, miss);
}
