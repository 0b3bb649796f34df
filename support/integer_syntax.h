// The integer syntax of the checker's files, applied to a whole token.
//
// An optional sign, then either decimal digits whose signed value fits 32 bits (leading zeros
// allowed), or "$" and hexadecimal digits giving a 32-bit pattern read as two's complement and
// negated modulo 2^32 by a minus sign. Anything else anywhere in the token makes it no integer.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The value of `token`, or nothing when the token is not an integer. Reads no file and ends
// nothing: the caller decides the verdict.
std::optional<std::int32_t> ParseInteger(std::string_view token);
