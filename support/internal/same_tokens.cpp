#include "support/internal/same_tokens.h"

#include <cstring>

namespace {

constexpr std::size_t kPairBlock = 64;

// The block of 64 bytes of a string from `at`: the string's own bytes, or, near its end, a copy
// in `spare` with bytes 26 after the last one.
const unsigned char* PairBlockAt(const unsigned char* data, std::size_t size, std::size_t at,
                                 unsigned char* spare) {
  if (size - at >= kPairBlock) return data + at;
  std::memset(spare, ScanSet::kEndByte, kPairBlock);
  std::memcpy(spare, data + at, size - at);
  return spare;
}

}  // namespace

SameTokens SameTokensPrefix(std::string_view first, std::string_view second, const ScanSet& blanks,
                            bool fold, bool countLineFeeds) {
  SameTokens same;
  const auto* const a = reinterpret_cast<const unsigned char*>(first.data());
  const auto* const b = reinterpret_cast<const unsigned char*>(second.data());
  const std::size_t sizeA = first.size(), sizeB = second.size();
  PairWalk walk;
  for (;;) {
    WalkSameTokenBlocks(blanks, a, sizeA, b, sizeB, fold, &walk);
    if (walk.Stopped) break;
    // Fewer than 64 bytes left in one: a block from each, the missing bytes read as bytes 26,
    // which stop the walk; each step passes a byte at least, or stops.
    unsigned char spareA[kPairBlock], spareB[kPairBlock];
    PairWalk tail;
    tail.InToken = walk.InToken;
    WalkSameTokenBlocks(blanks, PairBlockAt(a, sizeA, walk.First, spareA), kPairBlock,
                        PairBlockAt(b, sizeB, walk.Second, spareB), kPairBlock, fold, &tail);
    if (tail.Tokens > 0) {
      walk.Tokens += tail.Tokens;
      walk.FirstEnd = walk.First + tail.FirstEnd;
      walk.SecondEnd = walk.Second + tail.SecondEnd;
    }
    walk.First += tail.First;
    walk.Second += tail.Second;
    walk.InToken = tail.InToken;
    if (tail.Stopped) break;
  }
  if (walk.Tokens == 0) return same;
  same.FirstBytes = walk.FirstEnd;
  same.SecondBytes = walk.SecondEnd;
  same.Tokens = walk.Tokens;
  if (countLineFeeds) {  // a vector at a time, cheaper than in each step of the walk
    same.FirstLineFeeds = CountLineFeeds(a, a + walk.FirstEnd);
    same.SecondLineFeeds = CountLineFeeds(b, b + walk.SecondEnd);
  }
  return same;
}
