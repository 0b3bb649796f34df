// Common values: the fast path of a check that reads a value from each of two streams in turn
// (integers, reals, yes/no answers), for the stretch the two streams hold alike.
//
// The bytes both streams hold next alike are checked a block of 64 at a time: each byte is put
// into classes (blank, digit, sign, point, exponent letter) as bit masks, and the grammar of
// every whole token is checked with bit operations on those masks (with AVX2, on the masks of
// four blocks side by side in a vector); yes and no, whose grammar is all in pairs of
// neighbouring bytes, are checked pair by pair. So no value is taken one at a time. What it
// passes is whole values that the check would read without fault and find equal (they are equal
// byte for byte), each followed by a blank; at the first token it cannot pass it stops, and the
// check reads that value itself. It ends nothing but through a failed read, judged as in
// NextChar.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/common_run.h"
#include "support/stream.h"

// The kind of value a check reads, and so which tokens the fast path passes:
//   vkInteger64  an optional sign and 1 to 18 decimal digits (always a signed 64-bit integer)
//   vkReal       an optional sign, digits with an optional point and more digits (at least one
//                digit in all), then optionally e or E, an optional sign and 1 or 2 digits;
//                and not holding a whole block of the 64 bytes judged together (they start 60
//                bytes apart, the first 4 bytes before the string): so every such real of fewer
//                than 64 bytes, and none of more than 122 (never too large for a double)
//   vkYesNo      "yes" or "no" in any ASCII case
enum ValueKind : std::uint8_t { vkInteger64, vkReal, vkYesNo };

// What CommonValuesPrefix found: the bytes to pass and the values among them.
struct ValuesPrefix {
  std::size_t Bytes = 0;
  std::int64_t Values = 0;
};

// Of two byte strings that each follow a blank, the longest prefix that both hold alike and that
// is blanks and whole values of `kind`, each value followed by a blank. It ends at the start of
// the first token that is not such a value, differs between the two, holds a byte 26, or reaches
// the end of the shorter string, or at the first difference among blanks, or at that end.
// Classified 64 bytes at a time with the variant of the block scan in use (ActiveScanVariant in
// support/scan/blank_scan.h): every variant gives the same answer.
[[nodiscard]] ValuesPrefix CommonValuesPrefix(std::string_view a, std::string_view b,
                                              ValueKind kind);

// Passes, in both streams, the look-ahead and the CommonValuesPrefix of the bytes they have
// buffered, so that the check may count each value passed as read in both and found equal;
// Tokens counts them (line feeds are not counted). Passes nothing unless both look-aheads are
// the same blank. The byte after the stretch becomes each stream's look-ahead, read from the
// file only when a buffer is used up.
// REQUIRES: both streams stand between values: what each has taken last is a blank, or nothing.
CommonRun SkipCommonValues(CheckStream& first, CheckStream& second, ValueKind kind);
