// Long tokens and lines compared without storing them: the next token (or line) of two streams,
// byte by byte through their buffers, of any length, in memory that does not grow with it.
//
// The result tells whether they are the same and, when not, where they first differ and a short
// excerpt of each side around that place, for a message. Equal ones are read to their ends, so
// the streams are left as ReadToken or ReadLine would leave them; after a difference each side is
// read only as far as its excerpt needs (to its end when that comes within kExcerptAfter bytes,
// else one byte past them, left as the look-ahead), so that an endless output still ends it.
#pragma once

#include <cstdint>

#include "support/real_syntax.h"
#include "support/stream.h"
#include "support/text.h"

struct Comparison {
  bool Same = true;
  // Where the first difference is: the number of the first byte, from 1, that differs or that
  // one side has and the other lacks; 0 when they are the same.
  std::int64_t Position = 0;
  // Cut excerpts around the difference, one a side: up to kExcerptBefore bytes before it (which
  // both sides share), then up to kExcerptAfter bytes of the side from there on; "..." stands
  // first when more preceded and last when more followed. Empty when they are the same.
  Text Expected;
  Text Received;

  static constexpr std::size_t kExcerptBefore = 16;
  static constexpr std::size_t kExcerptAfter = 16;
};

// Skips Blanks in both streams, then compares the tokens that follow: each is the characters up
// to a blank or the end of its file (an empty token at the end). The blank after each token stays
// as its look-ahead. Faults are only failed reads, judged as in NextChar.
[[nodiscard]] Comparison CompareTokens(CheckStream& expected, CheckStream& received);

// The same with tokens ended by `blanks` (which are skipped first) instead of Blanks, and, when
// not `caseSensitive`, an ASCII capital letter equal to its small letter (nothing else folded).
// The excerpts show the bytes before the difference as the expected side has them.
[[nodiscard]] Comparison CompareTokens(CheckStream& expected, CheckStream& received,
                                       const CharSet& blanks, bool caseSensitive);

// The same, and every byte of each token is also taken by that side's reader: in one pass a token
// of any length is compared as a string and read as a real. After a difference the expected
// token is read on to its end while its reader may still find a real, and the received one while
// both readers may.
[[nodiscard]] Comparison CompareTokens(CheckStream& expected, CheckStream& received,
                                       const CharSet& blanks, bool caseSensitive,
                                       RealReader& expectedReal, RealReader& receivedReal);

// Compares the rest of the current line of both streams: each is the characters up to its line
// end (a line feed, or a carriage return and a line feed) or the end of its file, so a line with
// either line end equals the same line with the other, or with none at the end of the file. The
// line ends are taken, as ReadLine takes them. Faults are only failed reads, as in NextChar.
[[nodiscard]] Comparison CompareLines(CheckStream& expected, CheckStream& received);
