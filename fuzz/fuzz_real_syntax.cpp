// Fuzzes the real-number syntax: for every byte string, ParseReal accepts exactly what the
// independent grammar accepts, and its value is the double nearest to the decimal, judged by an
// exact comparison with the midpoints to the value's neighbours.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/real_oracle.h"
#include "support/real_syntax.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view token(reinterpret_cast<const char*>(data), size);
  const std::optional<double> parsed = ParseReal(token);
  std::string why;
  if (!oracle::RealIsRight(token, parsed, why)) {
    std::fprintf(stderr, "ParseReal(\"%.*s\"): %s %.17g; the oracle: %s\n", static_cast<int>(size),
                 token.data(), parsed ? "value" : "not a real", parsed.value_or(0), why.c_str());
    std::abort();
  }
  return 0;
}
