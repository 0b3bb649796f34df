// LineValues: the values of a batch of a line's integer tokens, converted and judged together
// for IntegerLine, eight digits at a time, with AVX2 where the scan uses it. Internal.
//
// Each token is given as the eight bytes from its first digit, its count of digits and whether a
// '-' came before it. A token is bad when it has more than 8 digits or a leading zero, or when
// its value is outside the range; the values of bad tokens are whatever they are.
#pragma once

#include <cstddef>
#include <cstdint>

namespace strict {

// The most tokens of a batch (those ending in a block of 64 bytes, no two spaces together, and
// the line's last), rounded up to a whole count of lanes.
inline constexpr std::size_t kBatchTokens = 36;

struct TokenBatch {
  alignas(32) std::uint64_t Words[kBatchTokens];
  alignas(32) std::int64_t Digits[kBatchTokens];
  std::uint64_t Negatives;  // bit i for a '-' before token i
};

// Writes the values of the batch's first `n` tokens to `out`, and up to 3 values more after
// them; returns whether any of the `n` is bad for the range [low, high].
using ConvertBatch = bool (*)(const TokenBatch& batch, std::size_t n, std::int64_t low,
                              std::int64_t high, std::int64_t* out);

bool ConvertOneByOne(const TokenBatch& batch, std::size_t n, std::int64_t low, std::int64_t high,
                     std::int64_t* out);
#if defined(__x86_64__)
// Only for a processor with AVX2.
bool ConvertWithAvx2(const TokenBatch& batch, std::size_t n, std::int64_t low, std::int64_t high,
                     std::int64_t* out);
#endif

}  // namespace strict
