// A multi-pass interactor for the runner's tests: the input file holds k and v; the interactor
// sends v, wants 2v back, and then, while k > 1, asks for the next pass with "k-1 2v" as its
// input; the last pass accepts. Where the protocol runs no passes, the request fails.

#include <cstdint>
#include <string>

#include "support/interaction.h"
#include "support/startup.h"
#include "support/verdicts.h"

int main(int argc, char* argv[]) {
  StartInteractor(argc, argv);
  const std::int64_t k = InputFile.ReadInteger64InRange(1, 100, "k");
  const std::int64_t v = InputFile.ReadInteger64InRange(1, 1000000, "v");
  ToSolution.WriteLine(v).Flush();
  const std::int64_t w = OutputFile.ReadInteger64InRange(2 * v, 2 * v, "2v");
  if (k > 1) {
    RequestNextPass(std::to_string(k - 1) + " " + std::to_string(w) + "\n",
                    {"Проход {} пройден", "Pass {} passed"}, k);
  }
  Accepted({"Удвоено до {}", "Doubled to {}"}, w);
}
