#include "support/internal/line_values.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace strict {

namespace {

// The least value of each count of digits without a leading zero (0 for one digit); more digits
// than 8, a value no token reaches.
constexpr std::uint64_t kLeastOfDigits[10] = {0,     0,      10,      100,      1000,
                                              10000, 100000, 1000000, 10000000, ~std::uint64_t{0}};

template <bool Minus>
std::size_t TakeAll(TokenRun& run, std::size_t base, std::uint64_t stops, std::int64_t* out) {
  const unsigned char* const first = run.First;
  const auto low = static_cast<std::uint64_t>(run.Low);
  const std::uint64_t span = static_cast<std::uint64_t>(run.High) - low;
  std::size_t start = run.Start;
  std::size_t n = 0;
  bool bad = false;
  for (; stops != 0; stops &= stops - 1) {
    const std::size_t stop = base + static_cast<std::size_t>(std::countr_zero(stops));
    const bool negative = Minus && first[start] == '-';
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
    out[n++] = static_cast<std::int64_t>(value);
    start = stop + 1;
  }
  run.Start = start;
  run.Bad |= bad;
  return n;
}

}  // namespace

std::size_t TakeTokensOneByOne(TokenRun& run, std::size_t base, std::uint64_t stops, bool minus,
                               std::int64_t* out) {
  return minus ? TakeAll<true>(run, base, stops, out) : TakeAll<false>(run, base, stops, out);
}

}  // namespace strict
