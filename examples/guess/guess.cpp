// An interactor for "guess the number", for every protocol, started as each judge starts an
// interactor (StartInteractor in support/interaction.h), for instance
//   guess-interactor-kattis <input file> <answer file> <feedback directory>
//   guess-interactor-polygon <input file> <output file> [<answer file>]
// with the solution on standard input and standard output (on two FIFOs for CMS's manager).
//
// The input file holds n (1 <= n <= 10^9) and the hidden x (1 <= x <= n). The interactor sends n
// on a line; the solution then sends guesses, one integer a line, each answered with "<" (x is
// smaller), ">" (x is larger) or "=" (found: accepted). A 30th guess that misses means more than
// 30 guesses: a wrong answer. A guess outside [1, n] is a wrong answer; garbage, or the solution
// ending before it finds x, is the library's verdict. For the checker that the Polygon family
// and ejudge run after it, the output file gets the number of guesses a solution that found x
// took.

#include <cstdint>

#include "support/interaction.h"
#include "support/startup.h"
#include "support/verdicts.h"

int main(int argc, char* argv[]) {
  StartInteractor(argc, argv);
  const std::int64_t n = InputFile.ReadInteger64InRange(1, 1000000000, "n");
  const std::int64_t x = InputFile.ReadInteger64InRange(1, n, "x");
  constexpr int kGuesses = 30;

  ToSolution.WriteLine(n).Flush();
  for (int guess = 1;; ++guess) {
    const std::int64_t a = OutputFile.ReadInteger64InRange(1, n, "guess");
    if (a == x) {
      ToSolution.WriteLine("=");
      ToOutputFile.WriteLine(guess);
      Accepted({"Найдено за {} попыток", "Found in {} guesses"}, guess);
    }
    ToSolution.WriteLine(a > x ? "<" : ">").Flush();
    if (guess == kGuesses) {
      WrongAnswer({"Больше {} попыток", "More than {} guesses"}, kGuesses);
    }
  }
}
