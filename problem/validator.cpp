// The input validator of the two-part problem: one line of two signed 32-bit integers separated
// by a single space (examples/input.txt: "12 30"), and nothing after it. The check never reads
// the input; the validator keeps the tests in the one form the jury writes.
//   twopart-validator < <input file>

#include "support/validator.h"

#include <cstdint>
#include <limits>

int main(int argc, char* argv[]) {
  StartValidator(argc, argv);
  constexpr std::int64_t kLeast = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kGreatest = std::numeric_limits<std::int32_t>::max();
  ValidatedFile.ReadInteger(kLeast, kGreatest, "first");
  ValidatedFile.ReadSpace();
  ValidatedFile.ReadInteger(kLeast, kGreatest, "second");
  ValidatedFile.ReadLineEnd();
  FinishValidation();
}
