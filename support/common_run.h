// Common runs: the fast path of comparing two streams whose next bytes are the same, which is
// every accepted output written exactly as its answer is.
//
// SkipCommonRun passes, in both streams at once, the bytes they have next in common, a block at a
// time through the two buffers, and stops at a place where both stand at the same point of their
// token structure: right after a byte of the set that separates tokens (or lines). Whatever a
// comparison of tokens or lines would find in those bytes, it finds equal, so a check may count
// them as compared and go on from where the run stops. Nothing here ends the process but a failed
// read, judged as in NextChar.
#pragma once

#include <cstdint>
#include <string_view>

#include "support/char_set.h"
#include "support/stream.h"

// What a common run passed in each stream.
struct CommonRun {
  std::int64_t Bytes = 0;      // bytes passed
  std::int64_t LineFeeds = 0;  // line feeds among them
  std::int64_t Tokens = 0;     // tokens among them, each whole: bytes outside `separators` that
                               // follow a byte of it, or that stand first
};

// Passes, in both streams, the longest stretch of bytes that both hold next (the look-ahead and
// the bytes already in both buffers), equal byte for byte, that ends with a byte of
// `separators`; the byte after it becomes each stream's look-ahead, read from the file only when
// a buffer is used up. A byte 26 ends the stretch before it, so it is never passed here. Passes
// nothing (a run of 0 bytes) when the look-aheads differ, either stream is at its end, or no
// byte of `separators` comes before the first difference.
// REQUIRES: both streams stand between tokens: what each has taken last is a byte of
// `separators`, or nothing.
CommonRun SkipCommonRun(CheckStream& first, CheckStream& second, const CharSet& separators);

// Skips characters of `set`, as SkipChars does, a buffer at a time, and returns how many line
// feeds it skipped.
std::int64_t SkipCountingLineFeeds(CheckStream& stream, const CharSet& set);
