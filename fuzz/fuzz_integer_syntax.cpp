// Fuzzes the integer syntax: for every byte string, ParseInteger and the independent oracle agree
// on accept or reject and on the value.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/integer_oracle.h"
#include "support/integer_syntax.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view token(reinterpret_cast<const char*>(data), size);
  const std::optional<std::int32_t> parsed = ParseInteger(token);
  const std::optional<std::int32_t> expected = OracleInteger(token);
  if (parsed != expected) {
    std::fprintf(stderr, "ParseInteger(\"%.*s\"): %s %d, oracle: %s %d\n", static_cast<int>(size),
                 token.data(), parsed ? "value" : "not an integer", parsed.value_or(0),
                 expected ? "value" : "not an integer", expected.value_or(0));
    std::abort();
  }
  return 0;
}
