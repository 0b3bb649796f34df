// The real-number syntax of the checker's files, applied to a whole token.
//
// An optional sign, then decimal digits with an optional point and fraction ("12", "12.", ".5",
// "12.5": at least one digit on either side of the point), then an optional exponent: "e" or
// "E", an optional sign and one or more digits. Nothing else: no hexadecimal form, no "inf" or
// "nan", no blank or other character anywhere in the token.
//
// The value is the double nearest to the exact decimal (ties to even), however many digits the
// token has. A value too large for a double (beyond the largest finite one once rounded) is no
// real; a value too small becomes the nearest subnormal or zero, keeping its sign.
#pragma once

#include <optional>
#include <string_view>

// The value of `token`, or nothing when the token is not a real. Reads no file and ends nothing:
// the caller decides the verdict.
[[nodiscard]] std::optional<double> ParseReal(std::string_view token);
