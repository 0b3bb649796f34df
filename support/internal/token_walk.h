// Token walk: the tokens of one stream's buffered bytes, found from the masks of the block scan
// (ClassifyBlocks) 64 bytes at a time, with no call per byte; and the walk of two streams' tokens
// in pairs, for the fast path of a check that reads a token from each in turn however the blanks
// between them are spelled.
//
// The walk passes whole pairs that its judge accepts, and stops before the first pair it cannot
// see whole in both buffers (a token, or the blank after it, past the buffered bytes; a token
// holding a byte 26 or longer than allowed) or that the judge refuses. It reads no file and ends
// nothing: what it passes is what the check would read itself and find equal, so the check goes
// on from where it stops exactly as if it had read those pairs one at a time.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "support/scan/blank_scan.h"
#include "support/stream.h"

// The tokens of a string of bytes, separated by the members of a set, in order.
class BufferTokens {
 public:
  // `countLineFeeds`: whether LineFeeds counts the line feeds among the blanks passed.
  BufferTokens(std::string_view bytes, const ScanSet& blanks, bool countLineFeeds)
      : data_(reinterpret_cast<const unsigned char*>(bytes.data())),
        size_(bytes.size()),
        blanks_(blanks),
        countLineFeeds_(countLineFeeds) {}
  BufferTokens(const BufferTokens&) = delete;
  BufferTokens& operator=(const BufferTokens&) = delete;

  // The next token after the blanks from where the last one ended (from the start at first):
  // true with its bytes [start, stop) when it holds no byte 26, has at most `longest` bytes and
  // is followed by a blank among the bytes. After a false nothing more is to be asked.
  [[gnu::always_inline]] bool Next(std::size_t longest, std::size_t& start, std::size_t& stop) {
    std::size_t p = position_;
    for (;;) {  // the blanks
      if (p >= size_) return false;
      const BlockMasks& m = Masks(p / kMaskedBlock);
      const unsigned shift = p % kMaskedBlock;
      const std::uint64_t others = ~m.Members >> shift;
      if (others != 0) {
        const unsigned at = static_cast<unsigned>(std::countr_zero(others));
        if (countLineFeeds_) {
          lineFeeds_ += std::popcount((m.LineFeeds >> shift) & ((std::uint64_t{1} << at) - 1));
        }
        p += at;
        break;
      }
      if (countLineFeeds_) lineFeeds_ += std::popcount(m.LineFeeds >> shift);
      p = (p / kMaskedBlock + 1) * kMaskedBlock;
    }
    start = p;
    for (;;) {  // the token, up to a blank or a byte 26 (the bytes past the end are such bytes)
      if (p >= size_) return false;
      const BlockMasks& m = Masks(p / kMaskedBlock);
      const unsigned shift = p % kMaskedBlock;
      const std::uint64_t stops = (m.Members | m.Ends) >> shift;
      if (stops != 0) {
        p += static_cast<unsigned>(std::countr_zero(stops));
        if ((m.Ends >> (p % kMaskedBlock)) & 1) return false;
        break;
      }
      p = (p / kMaskedBlock + 1) * kMaskedBlock;
      if (p - start > longest) return false;
    }
    if (p - start > longest) return false;
    stop = position_ = p;
    return true;
  }

  // The line feeds among the blanks passed so far (when counted).
  [[nodiscard]] std::int64_t LineFeeds() const { return lineFeeds_; }

 private:
  static constexpr std::size_t kWindow = 16;  // blocks classified at once

  [[gnu::always_inline]] const BlockMasks& Masks(std::size_t block) {
    if (block - first_ >= classified_) Classify(block);
    return masks_[block - first_];
  }

  // Classifies the blocks from `block` on, up to kWindow of them; a last block cut by the end is
  // classified from a copy with bytes 26 after the end.
  void Classify(std::size_t block) {
    const std::size_t from = block * kMaskedBlock;
    const std::size_t whole = (size_ - from) / kMaskedBlock;
    first_ = block;
    classified_ = whole < kWindow ? whole : kWindow;
    if (classified_ > 0) ClassifyBlocks(blanks_, data_ + from, classified_, masks_);
    if (classified_ < kWindow) {
      const std::size_t cut = from + classified_ * kMaskedBlock;
      unsigned char last[kMaskedBlock];
      std::memset(last, ScanSet::kEndByte, sizeof last);
      std::memcpy(last, data_ + cut, size_ - cut);
      ClassifyBlocks(blanks_, last, 1, masks_ + classified_);
      ++classified_;
    }
  }

  const unsigned char* data_;
  std::size_t size_;
  const ScanSet& blanks_;
  bool countLineFeeds_;
  std::size_t position_ = 0;
  std::int64_t lineFeeds_ = 0;
  std::size_t first_ = 0;       // the first block classified
  std::size_t classified_ = 0;  // the blocks classified from it
  BlockMasks masks_[kWindow];
};

// What a walk passed: the pairs, and the line feeds passed in each stream (when counted).
struct WalkedPairs {
  std::int64_t Pairs = 0;
  std::int64_t FirstLineFeeds = 0;
  std::int64_t SecondLineFeeds = 0;
};

// Passes, in both streams, the pairs of tokens (one of each stream, each after its blanks) that
// `judge(firstToken, secondToken)` accepts, while the walk sees them whole in both buffers with
// at most `longest` bytes each; each stream's look-ahead becomes the blank after its last token
// passed.
// REQUIRES: both streams stand between tokens: what each has taken last is a member of `blanks`,
// or nothing.
template <typename Judge>
WalkedPairs WalkTokenPairs(CheckStream& first, CheckStream& second, const ScanSet& blanks,
                           std::size_t longest, bool countLineFeeds, Judge&& judge) {
  WalkedPairs walked;
  if (!first.IsOpen || !second.IsOpen) return walked;
  const std::string_view a = first.BufferedWithCurrent(), b = second.BufferedWithCurrent();
  if (a.empty() || b.empty()) return walked;
  BufferTokens at(a, blanks, countLineFeeds), bt(b, blanks, countLineFeeds);
  std::size_t aStart = 0, aStop = 0, bStart = 0, bStop = 0, aPassed = 0, bPassed = 0;
  std::int64_t aLines = 0, bLines = 0;
  while (at.Next(longest, aStart, aStop) && bt.Next(longest, bStart, bStop) &&
         judge(a.substr(aStart, aStop - aStart), b.substr(bStart, bStop - bStart))) {
    ++walked.Pairs;
    aPassed = aStop;
    bPassed = bStop;
    aLines = at.LineFeeds();
    bLines = bt.LineFeeds();
  }
  if (walked.Pairs == 0) return walked;
  walked.FirstLineFeeds = aLines;
  walked.SecondLineFeeds = bLines;
  first.Pass(aPassed - 1);  // the look-ahead is the first byte of the walk
  second.Pass(bPassed - 1);
  return walked;
}
