// The input validator of the sequence problem: a line with n (from 1 to 1000, or to the
// argument n_max where a subtask's is smaller), then a line of n signed 64-bit integers
// separated by single spaces, and nothing after it.
//   sequence-validator [n_max=<bound>] [--constraints_file <path>] < <input file>

#include "support/validator.h"

#include <algorithm>
#include <cstdint>
#include <limits>

int main(int argc, char* argv[]) {
  StartValidator(argc, argv);
  const std::int64_t most = std::min<std::int64_t>(1000, IntegerArgument("n_max", 1000));
  const std::int64_t n = ValidatedFile.ReadInteger(1, most, "n");
  ValidatedFile.ReadLineEnd();
  ValidatedFile.ReadIntegers(static_cast<std::size_t>(n), std::numeric_limits<std::int64_t>::min(),
                             std::numeric_limits<std::int64_t>::max(), "a");
  FinishValidation();
}
