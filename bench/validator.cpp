// The validator the benchmark measures (bench/validators.sh): lines of two integers in
// [0, 10^9] separated by a space, up to the end of the file.

#include "support/validator.h"

int main(int argc, char* argv[]) {
  StartValidator(argc, argv);
  while (!ValidatedFile.AtEnd()) {
    ValidatedFile.ReadInteger(0, 1'000'000'000, "a");
    ValidatedFile.ReadSpace();
    ValidatedFile.ReadInteger(0, 1'000'000'000, "b");
    ValidatedFile.ReadLineEnd();
  }
  FinishValidation();
}
