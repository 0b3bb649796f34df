// Fuzzes the integer syntax: for every byte string, ParseInteger and ParseInteger64 agree with
// the independent oracle on accept or reject and on the value.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/integer_oracle.h"
#include "support/integer_syntax.h"

// Each input goes uncopied, as one token, through the 32-bit parser and then the 64-bit one, each
// checked against its own oracle; the first mismatch is printed and aborts the process, so the
// fuzzer keeps that input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view token(reinterpret_cast<const char*>(data), size);
  const std::optional<std::int32_t> parsed = ParseInteger(token);
  const std::optional<std::int32_t> expected = OracleInteger(token);
  // Optionals compare accept or reject and value at once: two rejections are equal, and a
  // rejection differs from an accepted 0.
  if (parsed != expected) {
    // The words tell a rejection from a real 0, since both print 0; %.*s stops at a zero byte in
    // the token.
    std::fprintf(stderr, "ParseInteger(\"%.*s\"): %s %d, oracle: %s %d\n", static_cast<int>(size),
                 token.data(), parsed ? "value" : "not an integer", parsed.value_or(0),
                 expected ? "value" : "not an integer", expected.value_or(0));
    std::abort();
  }
  // 2147483648 fits only this width, so the 32-bit comparison cannot stand in for this one.
  const std::optional<std::int64_t> parsed64 = ParseInteger64(token);
  const std::optional<std::int64_t> expected64 = OracleInteger64(token);
  if (parsed64 != expected64) {
    std::fprintf(stderr, "ParseInteger64(\"%.*s\"): %s %lld, oracle: %s %lld\n",
                 static_cast<int>(size), token.data(), parsed64 ? "value" : "not an integer",
                 static_cast<long long>(parsed64.value_or(0)),
                 expected64 ? "value" : "not an integer",
                 static_cast<long long>(expected64.value_or(0)));
    std::abort();
  }
  return 0;
}
