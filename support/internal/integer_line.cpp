#include "support/internal/integer_line.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "support/char_set.h"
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

bool fastPaths = true;

// Room for the masks of a group, left unset until the classification writes them.
union GroupMasks {
  GroupMasks() {}
  BlockMasks Of[kGroupBlocks];
};

// The value of the `digits` (1 to 8) ASCII digits at the low end of `word` (the first byte the
// lowest): moved to the top, then pairs, fours and eights combined. For more digits, a value.
std::uint64_t DigitsValue(std::uint64_t word, std::size_t digits) {
  std::uint64_t v = (word ^ 0x3030303030303030u) << ((8 * (8 - digits)) & 63);
  v = (v * 10) + (v >> 8);
  return (((v & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
          (((v >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
         32;
}

}  // namespace

std::uint64_t NonDigits(const unsigned char* p) {
  BlockMasks masks;
  ClassifyBlocks(kDigitScan, p, 1, &masks);
  return ~masks.Members;
}

void UseFastPaths(bool on) { fastPaths = on; }
bool FastPaths() { return fastPaths; }

namespace {

// The least value of each count of digits without a leading zero (0 for one digit); more digits
// than taken here, a value no token reaches.
constexpr std::uint64_t kLeastOfDigits[kMostDigits + 2] = {
    0, 0, 10, 100, 1000, 10000, 100000, 1000000, 10000000, ~std::uint64_t{0}};

// The greatest value taken here.
constexpr std::int64_t kGreatest = 99'999'999;

// The tokens of a line, taken at the spaces (and the line end) that end them.
struct Tokens {
  const unsigned char* First;
  std::int64_t* Values;
  std::uint64_t Low;   // the range, as its least value and its span
  std::uint64_t Span;
  std::size_t Count = 0;  // values taken
  std::size_t Start = 0;  // where the next token starts
  bool Bad = false;       // a token too long, with a leading zero or out of range

  // The tokens that end at the bits of `stops`, from `base`: each is digits, after a '-' only
  // where `Minus` (the classification saw to both); a token of more digits than taken here is
  // Bad, its value whatever it is. Values are checked against the range only where `Ranged`.
  template <bool Minus, bool Ranged>
  void TakeAll(std::size_t base, std::uint64_t stops) {
    std::size_t start = Start;
    std::size_t n = Count;
    bool bad = Bad;
    for (; stops != 0; stops &= stops - 1) {
      const std::size_t stop = base + static_cast<std::size_t>(std::countr_zero(stops));
      const bool negative = Minus && First[start] == '-';
      const std::size_t digits = stop - start - negative;
      std::uint64_t word;
      std::memcpy(&word, First + start + negative, 8);
      const std::uint64_t magnitude = DigitsValue(word, digits);
      const std::uint64_t value = negative ? 0 - magnitude : magnitude;
      bad |= magnitude < kLeastOfDigits[std::min(digits, kMostDigits + 1)];
      if constexpr (Ranged) bad |= value - Low > Span;
      Values[n++] = static_cast<std::int64_t>(value);
      start = stop + 1;
    }
    Start = start;
    Count = n;
    Bad = bad;
  }
};

// Takes the tokens ending at `stops` as TakeAll does, for a line with a '-' so far or not.
void TakeTokens(Tokens& tokens, bool minus, bool ranged, std::size_t base, std::uint64_t stops) {
  if (minus) {
    if (ranged) {
      tokens.TakeAll<true, true>(base, stops);
    } else {
      tokens.TakeAll<true, false>(base, stops);
    }
  } else if (ranged) {
    tokens.TakeAll<false, true>(base, stops);
  } else {
    tokens.TakeAll<false, false>(base, stops);
  }
}

}  // namespace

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

  Tokens tokens{first, values, static_cast<std::uint64_t>(low),
                static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low)};
  bool minus = false;  // whether the line holds a '-' so far
  // Whether a value taken here can be out of range, with a '-' before it or without one.
  const bool ranged = low > -kGreatest || high < kGreatest;
  const bool unsignedRanged = low > 0 || high < kGreatest;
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
      TakeTokens(tokens, minus, minus ? ranged : unsignedRanged, base, spaces);
      // More values than asked for (the room past `count` holds those of a block).
      if (tokens.Count >= count) return {};
    }
  }
  // The last token must not be empty: a space before the line end.
  if (tokens.Start == length) return {};
  TakeTokens(tokens, minus, minus ? ranged : unsignedRanged, length & ~std::size_t{63},
             std::uint64_t{1} << (length & 63));
  if (tokens.Bad || tokens.Count != count) return {};
  return {length + 1, false};
}

}  // namespace strict
