// The validator the validators' benchmark measures (bench/validators.sh), up to the end of the
// file: with the argument shape=pairs, lines of two integers in [0, 10^9] separated by a space,
// read one by one; with shape=rows, lines of 20 integers in [0, 10^9], read as one vector each.

#include "support/validator.h"

#include <string_view>

int main(int argc, char* argv[]) {
  StartValidator(argc, argv);
  StrictReader& in = ValidatedFile;
  if (Argument("shape") == "rows") {
    while (!in.AtEnd()) in.ReadIntegers(20, 0, 1'000'000'000, "a");
  } else {
    while (!in.AtEnd()) {
      in.ReadInteger(0, 1'000'000'000, "a");
      in.ReadSpace();
      in.ReadInteger(0, 1'000'000'000, "b");
      in.ReadLineEnd();
    }
  }
  FinishValidation();
}
