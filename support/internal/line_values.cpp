#include "support/internal/line_values.h"

#include <bit>

namespace strict {

namespace {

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
    out[n++] = TokenValue(first, start, stop, Minus, low, span, bad);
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
