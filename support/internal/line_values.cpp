#include "support/internal/line_values.h"

#include <algorithm>

namespace strict {

namespace {

// The least value of each count of digits without a leading zero (0 for one digit); more digits
// than 8, a value no token reaches.
constexpr std::uint64_t kLeastOfDigits[10] = {
    0, 0, 10, 100, 1000, 10000, 100000, 1000000, 10000000, ~std::uint64_t{0}};

}  // namespace

bool ConvertOneByOne(const TokenBatch& batch, std::size_t n, std::int64_t low, std::int64_t high,
                     std::int64_t* out) {
  const auto least = static_cast<std::uint64_t>(low);
  const std::uint64_t span = static_cast<std::uint64_t>(high) - least;
  bool bad = false;
  for (std::size_t i = 0; i < n; ++i) {
    const auto digits = static_cast<std::uint64_t>(batch.Digits[i]);
    // The digits at the top, leading zeros below them; then pairs, fours and eights combined.
    std::uint64_t v = (batch.Words[i] ^ 0x3030303030303030u) << ((8 * (8 - digits)) & 63);
    v = (v * 10) + (v >> 8);
    v = (((v & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
         (((v >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
        32;
    const std::uint64_t negative = 0 - ((batch.Negatives >> i) & 1);
    const std::uint64_t value = (v ^ negative) - negative;
    bad |= (v < kLeastOfDigits[std::min<std::uint64_t>(digits, 9)]) | (value - least > span);
    out[i] = static_cast<std::int64_t>(value);
  }
  return bad;
}

}  // namespace strict
