// LineValues: the values of the integer tokens of a line's block, found at the bytes that end
// them, converted eight digits at a time and judged, for IntegerLine (whose AVX2 variant has its
// own, four tokens at once). Internal.
//
// A token here is digits, after a '-' only on a line that has one (the caller's classification
// saw to that). It is bad when it has more than 8 digits or a leading zero, or when its value is
// outside the range; the value of a bad token is whatever it is.
#pragma once

#include <cstddef>
#include <cstdint>

namespace strict {

// The values written past the last token of a block at most: those of a whole block (no two
// spaces together, and the line's last token), and the lanes of the last vector after them.
inline constexpr std::size_t kBlockValues = 36;

struct TokenRun {
  const unsigned char* First;  // the line's first byte
  std::int64_t Low;            // the range
  std::int64_t High;
  std::size_t Start = 0;  // where the next token starts
  bool Bad = false;       // a token taken so far is bad
};

// The classes of a block of 64 bytes, bit i for byte i.
struct LineMasks {
  std::uint64_t Digits;
  std::uint64_t Spaces;
  std::uint64_t LineFeeds;
};

// Takes the tokens that end at the bits of `stops` (byte `base` + i for bit i), the first from
// run.Start, into `out` (with room for kBlockValues); `minus`: whether the line may hold a '-'.
// Returns how many it took, and moves run.Start past the last.
std::size_t TakeTokensOneByOne(TokenRun& run, std::size_t base, std::uint64_t stops, bool minus,
                               std::int64_t* out);

}  // namespace strict
