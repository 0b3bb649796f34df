// Fuzzes the real-number syntax: for every byte string, ParseReal accepts exactly what the
// independent grammar accepts, and its value is the double nearest to the decimal, judged by an
// exact comparison with the midpoints to the value's neighbours. The default validator's syntax
// (rsValidator) reads the same bytes as the plain model of the token check (token_model.h: its
// grammar, and glibc's strtod for the value), piece by piece as a stream hands them over too.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/real_oracle.h"
#include "support/real_syntax.h"
#include "tests/support/token_model.h"

namespace {

// Equal as values and as zeros' signs; both nothing is equal too.
bool Same(std::optional<double> a, std::optional<double> b) {
  if (!a || !b) return !a && !b;
  return std::memcmp(&*a, &*b, sizeof(double)) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view token(reinterpret_cast<const char*>(data), size);
  const std::optional<double> parsed = ParseReal(token);
  std::string why;
  if (!oracle::RealIsRight(token, parsed, why)) {
    std::fprintf(stderr, "ParseReal(\"%.*s\"): %s %.17g; the oracle: %s\n", static_cast<int>(size),
                 token.data(), parsed ? "value" : "not a real", parsed.value_or(0), why.c_str());
    std::abort();
  }
  RealReader whole(rsValidator), pieces(rsValidator);
  whole.Take(token);
  // Cut where the first byte says, as a stream's buffer may cut a token.
  const std::size_t cut = size > 0 ? data[0] % (size + 1) : 0;
  pieces.Take(token.substr(0, cut));
  pieces.Take(token.substr(cut));
  const std::optional<double> model = token_model::ValidatorReal(token);
  if (!Same(whole.Value(), model) || !Same(pieces.Value(), model)) {
    std::fprintf(stderr, "rsValidator(\"%.*s\"): %.17g / %.17g (%s), the model: %s %.17g\n",
                 static_cast<int>(size), token.data(), whole.Value().value_or(0),
                 pieces.Value().value_or(0), whole.Value() ? "a real" : "not a real",
                 model ? "a real" : "not a real", model.value_or(0));
    std::abort();
  }
  return 0;
}
