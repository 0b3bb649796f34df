// IntegerStretch: the integers ahead of the strict reader's ReadInteger, judged a stretch of
// 64-byte blocks at a time, so that each ReadInteger then only takes the next one. Internal.
//
// A stretch is the bytes from a token's first byte up to the first one that could not be read
// as the fast path reads: every byte a digit, a space or a LF, no two of those separators side
// by side, no token of two or more digits led by a zero, none of more than 8 digits. What it
// gives is the place of each separator in the stretch: a token is the digits from the byte after
// one separator (or the stretch's first byte) up to the next. Its range is the reader's to judge.
#pragma once

#include <cstddef>
#include <cstdint>

namespace strict {

// The most blocks of 64 bytes in a stretch, and the room for their separators' places (every
// other byte at most).
inline constexpr std::size_t kStretchBlocks = 8;
inline constexpr std::size_t kStretchEnds = kStretchBlocks * 32;

// The separators of the stretch from `first`, which has blocks * 64 bytes readable (1 <= blocks
// <= kStretchBlocks), each written to `ends` as `base` plus its offset from `first`, in order, up
// to the first token of more than 8 digits; returns how many. None when `first` is not a digit.
// `ends` has room for kStretchEnds places. Uses SSE2 unless the active scan variant
// is the plain one (or the processor has none), the variant's classification then.
std::size_t StretchEnds(const unsigned char* first, std::size_t blocks, std::uint32_t base,
                        std::uint32_t* ends);

}  // namespace strict
