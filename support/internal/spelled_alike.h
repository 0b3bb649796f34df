// Spelled alike: the fast paths of the sequence checks for an output that holds the answer's
// values spelled otherwise: other blanks between them (a line feed for a space, tabs, trailing
// blanks, CR LF), "+7" or "007" for 7, "0.50000" for 0.5, "yes" for "YES", lines ended by CR LF
// for LF.
//
// Each passes, in both streams, the stretch of whole values (or lines) that both buffers hold and
// that the check, reading them one at a time, would find well formed and equal; it stops before
// the first one it cannot decide so, which the check then reads itself. So the verdicts,
// messages and positions are those of the one-at-a-time reading; only the code that judges each
// value passed is another. Nothing here reads a file but Pass, which loads the next look-ahead
// as NextChar would, or ends the process but through a failed read, judged as in NextChar.
#pragma once

#include <cstdint>

#include "support/common_values.h"
#include "support/internal/token_walk.h"
#include "support/scan/blank_scan.h"
#include "support/stream.h"

// Passes values of `kind` read as the checks read them (ReadInteger64, ReadReal, ReadToken of a
// yes or a no), each stream at the blank after its last value passed, while both streams' values
// are equal: integers of the same value, of an optional sign and 1 to 18 decimal digits; reals
// WithinTolerance(first's, second's, tolerance, tolerance), converted exactly (as ParseReal),
// each of at most 255 bytes; yes and no of the same word, in any case. Pairs counts them.
// REQUIRES: both streams stand between values: what each has taken last is a blank, or nothing.
WalkedPairs SkipSpelledValues(CheckStream& first, CheckStream& second, ValueKind kind,
                              double tolerance = 0);

// Passes tokens separated by the members of `blanks`, as the tokens check reads them, while the
// two streams' tokens are equal byte for byte (or, when not `caseSensitive`, with an ASCII
// capital equal to its small letter) and have at most 255 bytes each; the line feeds among the
// blanks passed are counted.
// REQUIRES: both streams stand between tokens: what each has taken last is a member of
// `blanks`, or nothing.
WalkedPairs SkipSpelledTokens(CheckStream& first, CheckStream& second, const ScanSet& blanks,
                              bool caseSensitive);

// Passes, in both streams, the lines that are equal once a carriage return before each line
// feed is dropped, as CompareLines finds them, while both buffers hold them whole with their
// line feeds and no byte 26; each stream's look-ahead becomes the first byte of its next line.
// Returns the lines passed.
// REQUIRES: both streams stand at the start of a line.
std::int64_t SkipSpelledLines(CheckStream& first, CheckStream& second);
