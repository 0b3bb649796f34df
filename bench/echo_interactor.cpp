// The interactor the round-trip benchmark measures (bench/interact.sh), for the problem-package
// protocol: the input file holds the number of queries q; the interactor sends q on a line, then
// answers each of the solution's q integers a with a + 1 on a line, and accepts.
#include <cstdint>

#include "support/interaction.h"
#include "support/startup.h"
#include "support/verdicts.h"

int main(int argc, char* argv[]) {
  StartInteractor(argc, argv);
  const std::int64_t queries = InputFile.ReadInteger64InRange(0, 1000000000, "q");
  ToSolution.WriteLine(queries).Flush();
  for (std::int64_t i = 0; i < queries; ++i) {
    const std::int64_t a = OutputFile.ReadInteger64InRange(0, 1000000000, "a");
    ToSolution.WriteLine(a + 1).Flush();
  }
  Accepted();
}
