// The answer validator of the sequence problem, whose answer is the input's values in
// non-decreasing order: the input's n on a line, then those n values sorted, on one line.
//   sequence-answer-validator <input file> < <answer file>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "support/validator.h"

int main(int argc, char* argv[]) {
  StartValidator(argc, argv);
  constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kGreatest = std::numeric_limits<std::int64_t>::max();
  const std::int64_t n = TestInputFile.ReadInteger(1, 1000, "n");
  TestInputFile.ReadLineEnd();
  std::vector<std::int64_t> input =
      TestInputFile.ReadIntegers(static_cast<std::size_t>(n), kLeast, kGreatest, "a");

  ValidatedFile.ReadInteger(n, n, "n");
  ValidatedFile.ReadLineEnd();
  const std::vector<std::int64_t> answer = ValidatedFile.ReadIntegers(
      static_cast<std::size_t>(n), kLeast, kGreatest, "b", soNonDecreasing);
  std::sort(input.begin(), input.end());
  Ensure(answer == input, "the answer's values are not the input's");
  FinishValidation();
}
