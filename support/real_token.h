// Reals of any length read from a stream: a token's bytes handed to a RealReader through the
// stream's buffer as they are taken, so that a token too long for a Text is still read as a real,
// in memory that does not grow with it.
//
// Neither routine judges the token: a token that is not a real gives nothing, and the caller
// decides the verdict. The only faults are failed reads, judged as in NextChar.
#pragma once

#include <optional>

#include "support/char_set.h"
#include "support/real_syntax.h"
#include "support/stream.h"

// Takes the rest of the stream's token into `reader`: the bytes from the look-ahead up to a byte
// of `ends` or the end, which stays as look-ahead (nothing when the look-ahead already ends it).
void TakeTokenInto(CheckStream& stream, const CharSet& ends, RealReader& reader);

// The same while the bytes taken may still be a real (RealReader::Possible): once they cannot
// be, the rest of the token stays unread, so that a token that is no real is not read to an end
// it may lack.
void TakeTokenWhileReal(CheckStream& stream, const CharSet& ends, RealReader& reader);

// Takes the stream's token at the look-ahead, up to a byte of `ends` or the end (which stays as
// look-ahead), and returns its value by the real syntax, or nothing when it is not a real. An
// empty token is not a real.
[[nodiscard]] std::optional<double> TakeReal(CheckStream& stream, const CharSet& ends);
