// The answer validator of the two-part problem: the answers to part A and part B, two signed
// 32-bit integers on one line separated by a single space, and nothing after them. The check
// reads an answer leniently (any blanks, "$" hexadecimal, a sign); a jury's answer is written in
// this one form.
//   twopart-answer-validator <input file> < <answer file>

#include <cstdint>
#include <limits>

#include "support/validator.h"

int main(int argc, char* argv[]) {
  StartValidator(argc, argv);
  constexpr std::int64_t kLeast = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kGreatest = std::numeric_limits<std::int32_t>::max();
  ValidatedFile.ReadInteger(kLeast, kGreatest, "part A");
  ValidatedFile.ReadSpace();
  ValidatedFile.ReadInteger(kLeast, kGreatest, "part B");
  ValidatedFile.ReadLineEnd();
  FinishValidation();
}
