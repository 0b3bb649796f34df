#include "support/internal/integer_line.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "support/char_set.h"
#include "support/internal/line_values.h"
#include "support/scan/blank_scan.h"

namespace strict {

namespace {

constexpr ScanSet kDigitScan{CharSet{"0123456789"}};
constexpr ScanSet kSpaceScan{CharSet{" "}};
// Blocks classified by one call of each classification.
constexpr std::size_t kGroupBlocks = 8;
// The longest integer taken here, in digits, and the most bytes a token takes with its '-' and
// the separator after it.
constexpr std::size_t kMostDigits = 8;
constexpr std::size_t kTokenBytes = kMostDigits + 2;

static_assert(kLineRoom >= kBlockValues);

bool fastPaths = true;

// Room for the masks of a group, left unset until the classification writes them.
union GroupMasks {
  GroupMasks() {}
  BlockMasks Of[kGroupBlocks];
};

}  // namespace

std::uint64_t NonDigits(const unsigned char* p) {
  BlockMasks masks;
  ClassifyBlocks(kDigitScan, p, 1, &masks);
  return ~masks.Members;
}

void UseFastPaths(bool on) { fastPaths = on; }
bool FastPaths() { return fastPaths; }

LineTake TakeIntegerLine(const unsigned char* first, std::size_t available, std::size_t count,
                         std::int64_t low, std::int64_t high, std::int64_t* values) {
  const std::size_t longest = count * kTokenBytes;
  const void* end = std::memchr(first, '\n', std::min(available, longest));
  if (end == nullptr) return {0, available < longest};
  const auto length = static_cast<std::size_t>(static_cast<const unsigned char*>(end) - first);
  if (length == 0) return {};
  const std::size_t blocks = (length + 63) / 64;
  // Whole blocks are classified, and eight bytes are loaded at each token's digits.
  if (blocks * 64 > available || length + 8 > available) return {0, true};

  // A space before the line end.
  if (first[length - 1] == ' ') return {};

  const TakeTokens take =
#if defined(__x86_64__)
      ActiveScanVariant() == ScanVariant::kAvx2 ? &TakeTokensWithAvx2 :
#endif
                                                &TakeTokensOneByOne;
  TokenRun run{first, low, high};
  std::size_t n = 0;
  bool minus = false;  // whether the line holds a '-' so far
  GroupMasks digitMasks;
  GroupMasks spaceMasks;
  std::uint64_t carry = 1;  // whether the byte before the block is a space, or the line's start
  for (std::size_t group = 0; group < blocks; group += kGroupBlocks) {
    const std::size_t k = std::min(kGroupBlocks, blocks - group);
    ClassifyBlocks(kDigitScan, first + 64 * group, k, digitMasks.Of);
    ClassifyBlocks(kSpaceScan, first + 64 * group, k, spaceMasks.Of);
    for (std::size_t j = 0; j < k; ++j) {
      const std::size_t base = 64 * (group + j);
      const std::uint64_t inside =
          length - base >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << (length - base)) - 1;
      const std::uint64_t spaces = spaceMasks.Of[j].Members & inside;
      const std::uint64_t afterSpace = (spaces << 1) | carry;
      // A space after a space, or first on the line.
      if ((spaces & afterSpace) != 0) return {};
      // Every other byte is a '-' that starts a token, before a digit from 1 to 9 (no "-0").
      for (std::uint64_t other = inside & ~(digitMasks.Of[j].Members | spaces); other != 0;
           other &= other - 1) {
        const int i = std::countr_zero(other);
        const unsigned char next = first[base + static_cast<std::size_t>(i) + 1];
        if (first[base + static_cast<std::size_t>(i)] != '-' || ((afterSpace >> i) & 1) == 0 ||
            next < '1' || next > '9') {
          return {};
        }
        minus = true;
      }
      carry = spaces >> 63;
      // The line's last token with the block's, when the line end is in the block.
      const std::uint64_t end = length - base < 64 ? std::uint64_t{1} << (length - base) : 0;
      n += take(run, base, spaces | end, minus, values + n);
      // More values than asked for (the room past `count` holds those of a block).
      if (n > count) return {};
    }
  }
  if (length % 64 == 0) n += take(run, length, 1, minus, values + n);
  if (run.Bad || n != count) return {};
  return {length + 1, false};
}

}  // namespace strict
