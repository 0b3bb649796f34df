// LineValues: the values of the integer tokens of a line's block, found at the bytes that end
// them, converted eight digits at a time and judged, for IntegerLine (whose AVX2 variant has its
// own, four tokens at once). Internal.
//
// A token here is digits, after a '-' only on a line that has one (the caller's classification
// saw to that). It is bad when it has more than 8 digits or a leading zero, or when its value is
// outside the range; the value of a bad token is whatever it is.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

// The least value of each count of digits without a leading zero (0 for one digit); more digits
// than 8, a value no token reaches.
inline constexpr std::uint64_t kLeastOfDigits[10] = {
    0, 0, 10, 100, 1000, 10000, 100000, 1000000, 10000000, ~std::uint64_t{0}};

// The value of the token from `start` to the separator at `stop` of `first`, after its '-' when
// `minus` allows one and it has it; sets `bad` when the token is bad, for the range of the values
// `low` to `low` + `span`. Loads the eight bytes from the token's first digit.
[[gnu::always_inline]] inline std::int64_t TokenValue(const unsigned char* first,
                                                      std::size_t start, std::size_t stop,
                                                      bool minus, std::uint64_t low,
                                                      std::uint64_t span, bool& bad) {
  const bool negative = minus && first[start] == '-';
  const std::size_t digits = stop - start - negative;
  std::uint64_t v;
  std::memcpy(&v, first + start + negative, 8);
  // The digits at the top, leading zeros below them; then pairs, fours and eights combined.
  v = (v ^ 0x3030303030303030u) << ((8 * (8 - digits)) & 63);
  v = (v * 10) + (v >> 8);
  v = (((v & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
       (((v >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
      32;
  const std::uint64_t value = negative ? 0 - v : v;
  bad |= (v < kLeastOfDigits[std::min<std::size_t>(digits, 9)]) | (value - low > span);
  return static_cast<std::int64_t>(value);
}

// Takes the tokens that end at the bits of `stops` (byte `base` + i for bit i), the first from
// run.Start, into `out` (with room for kBlockValues); `minus`: whether the line may hold a '-'.
// Returns how many it took, and moves run.Start past the last.
std::size_t TakeTokensOneByOne(TokenRun& run, std::size_t base, std::uint64_t stops, bool minus,
                               std::int64_t* out);

}  // namespace strict
