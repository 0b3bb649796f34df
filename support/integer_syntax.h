// The integer syntax of the checker's files, applied to a whole token.
//
// An optional sign, then either decimal digits whose signed value fits the width (leading zeros
// allowed), or "$" and hexadecimal digits giving a bit pattern of the width read as two's
// complement and negated modulo 2^width by a minus sign. Anything else anywhere in the token
// makes it no integer. The width is 32 bits for ParseInteger and 64 bits for ParseInteger64.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The value of `token`, or nothing when the token is not an integer. Reads no file and ends
// nothing: the caller decides the verdict.
[[nodiscard]] std::optional<std::int32_t> ParseInteger(std::string_view token);

// The same with 64 bits: decimal from -9223372036854775808 to 9223372036854775807, and "$" with
// up to 16 significant hexadecimal digits ("$FFFFFFFFFFFFFFFF" is -1, "$10000000000000000" is
// no integer).
[[nodiscard]] std::optional<std::int64_t> ParseInteger64(std::string_view token);
