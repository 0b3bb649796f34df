// Values in messages: the decimal form of a 64-bit integer and the shortest form of a real,
// joined to a Text.
//
// Each routine appends to a Text and, like every join, keeps only the first 255 bytes of the
// result. Nothing here reads a file or ends the process.
#pragma once

#include <cstdint>

#include "support/text.h"

// Appends the decimal digits of `value`, with a minus sign when it is negative
// ("-9223372036854775808").
Text& AppendInteger(Text& text, std::int64_t value);

// Appends the decimal digits of `value` ("18446744073709551615").
Text& AppendUnsigned(Text& text, std::uint64_t value);

// Appends the shortest decimal form that reads back as the same double: "0.1", "-2.5", "1e+21",
// "5e-324"; plain digits where they are shorter than an exponent ("123456789012"). An infinity
// is "inf" or "-inf", a NaN "nan".
Text& AppendReal(Text& text, double value);

// The same, as a Text of its own, for joining: Text("n = ") + IntegerText(n).
[[nodiscard]] Text IntegerText(std::int64_t value);
[[nodiscard]] Text UnsignedText(std::uint64_t value);
[[nodiscard]] Text RealText(double value);
