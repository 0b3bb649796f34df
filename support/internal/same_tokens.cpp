#include "support/internal/same_tokens.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kPairBlock = 64;
constexpr std::size_t kPairBatch = 16;  // pairs of blocks classified at once

// The block of 64 bytes of a string from `at`: the string's own bytes, or, near its end, a copy
// in `spare` with bytes 26 after the last one.
const unsigned char* PairBlockAt(const unsigned char* data, std::size_t size, std::size_t at,
                                 unsigned char* spare) {
  if (size - at >= kPairBlock) return data + at;
  std::memset(spare, ScanSet::kEndByte, kPairBlock);
  std::memcpy(spare, data + at, size - at);
  return spare;
}

// The first byte from `at` that is no member, `members` the mask of the block from `base`
// (bit `at - base` set); past the block, found by the block scan.
std::size_t SkipLongerRun(const ScanSet& blanks, const unsigned char* data, std::size_t size,
                          std::size_t base, std::size_t at, std::uint64_t members) {
  const std::uint64_t others = ~members & (~std::uint64_t{0} << (at - base));
  if (others != 0) return base + static_cast<std::size_t>(__builtin_ctzll(others));
  return static_cast<std::size_t>(SkipSetBytes(blanks, data + base + kPairBlock, data + size) -
                                  data);
}

}  // namespace

SameTokens SameTokensPrefix(std::string_view first, std::string_view second, const ScanSet& blanks,
                            bool fold, bool countLineFeeds) {
  SameTokens same;
  const auto* const a = reinterpret_cast<const unsigned char*>(first.data());
  const auto* const b = reinterpret_cast<const unsigned char*>(second.data());
  const std::size_t sizeA = first.size(), sizeB = second.size();
  unsigned char spareA[kPairBlock], spareB[kPairBlock];
  std::size_t i = 0, j = 0;        // the bytes of each passed, alike
  bool inToken = false;            // whether the last of them are a token's, or blanks (or none)
  std::size_t endA = 0, endB = 0;  // the blank after the last token both hold alike, or 0
  PairMasks batch[kPairBatch];
  for (;;) {
    // The pairs of blocks both strings hold whole, or the last one padded.
    const std::size_t whole =
        std::min({(sizeA - i) / kPairBlock, (sizeB - j) / kPairBlock, kPairBatch});
    const std::size_t classified =
        whole > 0 ? ClassifyPairs(blanks, a + i, b + j, whole, fold, batch)
                  : ClassifyPairs(blanks, PairBlockAt(a, sizeA, i, spareA),
                                  PairBlockAt(b, sizeB, j, spareB), 1, fold, batch);
    const PairMasks* m = batch;
    for (; m + 1 < batch + classified; ++m) {  // alike throughout
      const std::uint64_t tokenBytes = ~m->FirstMembers;
      const std::uint64_t ends = m->FirstMembers & ((tokenBytes << 1) | (inToken ? 1 : 0));
      if (ends != 0) {
        const auto last = static_cast<std::size_t>(63 - __builtin_clzll(ends));
        endA = i + last;
        endB = j + last;
      }
      inToken = (tokenBytes >> 63) != 0;
      i += kPairBlock;
      j += kPairBlock;
    }
    // The last pair classified: alike up to its first stop, if it has one.
    const std::uint64_t tokenBytes = ~m->FirstMembers;
    const std::uint64_t unlike = m->FirstMembers ^ m->SecondMembers;
    const std::uint64_t stops = unlike | m->Ends | (tokenBytes & m->Differ);
    const unsigned k = stops == 0 ? 64 : static_cast<unsigned>(__builtin_ctzll(stops));
    const std::uint64_t alike = k == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << k) - 1;
    // The blanks that end a token, among the bytes alike in both.
    const std::uint64_t ends = m->FirstMembers & ((tokenBytes << 1) | (inToken ? 1 : 0)) & alike;
    if (ends != 0) {
      const auto last = static_cast<std::size_t>(63 - __builtin_clzll(ends));
      endA = i + last;
      endB = j + last;
    }
    if (k == 64) {
      inToken = (tokenBytes >> 63) != 0;
      i += kPairBlock;
      j += kPairBlock;
      continue;
    }
    // Only a blank run longer in one string than in the other, after blanks in both, is
    // passed: that string goes on at its next token.
    const bool afterToken = k == 0 ? inToken : ((tokenBytes >> (k - 1)) & 1) != 0;
    if (afterToken || ((m->Ends | ~unlike) >> k & 1) != 0) break;
    if ((m->FirstMembers >> k) & 1) {
      i = SkipLongerRun(blanks, a, sizeA, i, i + k, m->FirstMembers);
      j += k;
    } else {
      j = SkipLongerRun(blanks, b, sizeB, j, j + k, m->SecondMembers);
      i += k;
    }
    inToken = false;
  }
  if (endA == 0) return same;
  const StretchCount countA = CountStretch(blanks, a, a + endA, true);
  same.FirstBytes = endA;
  same.SecondBytes = endB;
  same.Tokens = countA.Starts;
  if (countLineFeeds) {
    same.FirstLineFeeds = countA.LineFeeds;
    same.SecondLineFeeds = CountStretch(blanks, b, b + endB, true).LineFeeds;
  }
  return same;
}
