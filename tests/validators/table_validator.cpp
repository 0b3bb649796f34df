// The validator the validators' table runs: the argument "group" chooses the reads (in the
// Polygon family --group), so that one program shows every strict read in every protocol.

#include <cstdint>
#include <limits>
#include <string_view>

#include "support/validator.h"

namespace {

void Values(SequenceOrder order) {
  const std::int64_t n = ValidatedFile.ReadInteger(0, 5, "n");
  ValidatedFile.ReadLineEnd();
  ValidatedFile.ReadIntegers(static_cast<std::size_t>(n), 1, 9, "a", order);
}

}  // namespace

int main(int argc, char* argv[]) {
  StartValidator(argc, argv);
  StrictReader& in = ValidatedFile;
  const std::string_view group = Argument("group").value_or("");
  if (group == "integer") {
    in.ReadInteger(-5, IntegerArgument("x_max", 100), "x");
  } else if (group == "testset") {
    // The test set's bound: 1000 in "large", 10 elsewhere; the word "odd" asks for an odd value.
    const std::int64_t x = in.ReadInteger(1, Argument("testset") == "large" ? 1000 : 10, "x");
    Ensure(!HasArgument("odd") || x % 2 == 1, "x = {} is even", x);
  } else if (group == "int64") {
    in.ReadInteger(std::numeric_limits<std::int64_t>::min(),
                   std::numeric_limits<std::int64_t>::max(), "v");
  } else if (group == "pair") {
    in.ReadInteger(1, 10, "a");
    in.ReadSpace();
    in.ReadInteger(1, 10, "b");
  } else if (group == "real") {
    in.ReadReal(-1, 1, "r", {.MinDecimals = 1, .MaxDecimals = 6});
  } else if (group == "exponent") {
    in.ReadReal(-1000, 1000, "r", {.Exponent = true});
  } else if (group == "token") {
    in.ReadToken(CharSet("abcdefghijklmnopqrstuvwxyz"), 1, 5, "s");
  } else if (group == "word") {
    in.ReadWord({"YES", "NO"}, "w");
  } else if (group == "any") {
    Values(soAny);
  } else if (group == "nondecreasing") {
    Values(soNonDecreasing);
  } else if (group == "increasing") {
    Values(soIncreasing);
  } else if (group == "distinct") {
    Values(soDistinct);
  } else if (group == "permutation") {
    Values(soPermutation);
  } else if (group == "claimed") {
    // A count as large as a file may claim: memory grows with the values there, not with it.
    const std::int64_t n = in.ReadInteger(0, 1'000'000'000'000, "n");
    in.ReadLineEnd();
    in.ReadIntegers(static_cast<std::size_t>(n), 1, 9, "a", soDistinct);
    FinishValidation();
  } else if (group == "reals") {
    in.ReadReals(2, 0, 1, "p", {.MinDecimals = 2, .MaxDecimals = 2});
    FinishValidation();
  } else if (group == "ensure") {
    const std::int64_t n = in.ReadInteger(1, 100, "n");
    in.ReadLineEnd();
    Ensure(n % 2 == 0, "n = {} is odd", n);
    Ensure(n != 8, "n равно {}, а не {}", n, "ab");
    FinishValidation();
  } else if (group == "return") {
    return 0;
  }
  if (group == "any" || group == "nondecreasing" || group == "increasing" || group == "distinct" ||
      group == "permutation") {
    FinishValidation();
  }
  in.ReadLineEnd();
  FinishValidation();
}
