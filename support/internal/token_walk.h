// Token walk: the tokens of one stream's buffered bytes, found from the masks of the block scan
// (ClassifyBlocks) 64 bytes at a time, with no call per byte; and the walk of two streams' tokens
// in pairs, for the fast path of a check that reads a token from each in turn however the blanks
// between them are spelled. BufferTokens finds one token at a time; TokenBatches finds the
// tokens of many blocks at once, as bit positions, for a walk that judges pairs in a plain loop.
//
// The walk passes whole pairs that its judge accepts, and stops before the first pair it cannot
// see whole in both buffers (a token, or the blank after it, past the buffered bytes; a token
// holding a byte 26 or longer than allowed) or that the judge refuses. It reads no file and ends
// nothing: what it passes is what the check would read itself and find equal, so the check goes
// on from where it stops exactly as if it had read those pairs one at a time.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace token_walk {

// For each byte, the positions of its set bits, lowest first, and how many they are.
struct BitPositions {
  std::uint64_t Of[256];  // one position a byte, the first the lowest
  unsigned char Count[256];
};
constexpr BitPositions MakeBitPositions() {
  BitPositions t{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    unsigned n = 0;
    for (unsigned bit = 0; bit < 8; ++bit) {
      if ((byte >> bit) & 1) t.Of[byte] |= std::uint64_t{bit} << (8 * n++);
    }
    t.Count[byte] = static_cast<unsigned char>(n);
  }
  return t;
}
alignas(64) inline constexpr BitPositions kBitPositions = MakeBitPositions();

}  // namespace token_walk

// The tokens of a string of bytes, separated by the members of a set, found a batch at a time:
// for every block of 64 bytes, the bytes outside the set after a member start tokens and the
// members after another byte end them, taken as the set bits of masks, so that the positions of
// many tokens are written with no branch per token.
class TokenBatches {
 public:
  static constexpr std::size_t kBatch = 256;  // tokens a batch holds at least, while there are
  static constexpr std::size_t kWindow = 16;  // blocks classified at once

  TokenBatches(std::string_view bytes, const ScanSet& blanks)
      : data_(reinterpret_cast<const unsigned char*>(bytes.data())),
        size_(bytes.size()),
        blanks_(blanks) {}
  TokenBatches(const TokenBatches&) = delete;
  TokenBatches& operator=(const TokenBatches&) = delete;

  // Finds the next tokens: returns how many, 0 when none is left. Token i of them is the bytes
  // [Start(i), Stop(i)): it holds no byte 26 and is followed by a member among the bytes (the one
  // at Stop(i)). The first token found is the first after the blanks from the start (which is
  // taken to follow a blank); a token cut by the end or holding a byte 26 is never found, nor any
  // after it. A later call forgets the tokens of the earlier one.
  std::size_t Fill() {
    // The starts and ends alternate, a start first: they are written in one array, as the bytes
    // that differ from the byte before in being a member.
    std::size_t edges = 0;
    if (open_) edges_[edges++] = openStart_;
    while (!done_ && edges / 2 < kBatch) {
      const std::size_t blocks = Classify();
      for (std::size_t j = 0; j < blocks; ++j) {
        const BlockMasks& m = masks_[j];
        std::uint64_t changes = m.Members ^ ((m.Members << 1) | carry_);
        const auto base = static_cast<std::uint32_t>((block_ + j) * kMaskedBlock);
        if (m.Ends == 0) {
          carry_ = m.Members >> 63;
          edges += WriteBits(changes, base, edges_ + edges);
          continue;
        }
        // Nothing from the first byte 26 on.
        changes &= (std::uint64_t{1} << std::countr_zero(m.Ends)) - 1;
        edges += WriteBits(changes, base, edges_ + edges);
        done_ = true;
        break;
      }
      block_ += blocks;
    }
    open_ = edges % 2 != 0;
    if (open_) openStart_ = edges_[edges - 1];
    return edges / 2;
  }

  [[nodiscard]] std::size_t Start(std::size_t i) const { return edges_[2 * i]; }
  [[nodiscard]] std::size_t Stop(std::size_t i) const { return edges_[2 * i + 1]; }

 private:
  // A batch is filled by whole windows: at most 64 starts and ends in a block.
  static constexpr std::size_t kRoom = 2 * kBatch + kWindow * kMaskedBlock + 16;

  // std::popcount inline (where the processor has no instruction for it, std::popcount calls a
  // routine of the runtime).
  static std::size_t Count(std::uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555;
    x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0F;
    return static_cast<std::size_t>((x * 0x0101010101010101) >> 56);
  }

  // Writes the positions of the set bits of `bits` (plus `base`) to `out`, and returns how many:
  // with SSE2, the positions of a byte's bits from a table, eight at a time (up to eight more
  // entries are written past them); else four at a time (up to three more).
  static std::size_t WriteBits(std::uint64_t bits, std::uint32_t base, std::uint32_t* out) {
#if defined(__SSE2__)
    std::uint32_t* const first = out;
    const __m128i zero = _mm_setzero_si128();
    for (__m128i at = _mm_set1_epi32(static_cast<int>(base)); bits != 0;
         bits >>= 8, at = _mm_add_epi32(at, _mm_set1_epi32(8))) {
      const auto byte = static_cast<unsigned>(bits & 0xFF);
      const __m128i positions = _mm_unpacklo_epi8(
          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&token_walk::kBitPositions.Of[byte])),
          zero);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                       _mm_add_epi32(_mm_unpacklo_epi16(positions, zero), at));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4),
                       _mm_add_epi32(_mm_unpackhi_epi16(positions, zero), at));
      out += token_walk::kBitPositions.Count[byte];
    }
    return static_cast<std::size_t>(out - first);
#else
    const std::size_t count = Count(bits);
    // (The top bit keeps the count of trailing zeros defined once `bits` runs out.)
    constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
    for (std::uint32_t* const end = out + count; out < end; out += 4) {
      out[0] = base + static_cast<std::uint32_t>(__builtin_ctzll(bits | kTop));
      bits &= bits - 1;
      out[1] = base + static_cast<std::uint32_t>(__builtin_ctzll(bits | kTop));
      bits &= bits - 1;
      out[2] = base + static_cast<std::uint32_t>(__builtin_ctzll(bits | kTop));
      bits &= bits - 1;
      out[3] = base + static_cast<std::uint32_t>(__builtin_ctzll(bits | kTop));
      bits &= bits - 1;
    }
    return count;
#endif
  }

  // Classifies the blocks from block_ on, up to kWindow of them, and returns how many; a last
  // block cut by the end (or wholly past it) is classified from a copy with bytes 26 after the
  // end, so that the end is always found.
  std::size_t Classify() {
    const std::size_t from = block_ * kMaskedBlock;
    const std::size_t whole = from < size_ ? (size_ - from) / kMaskedBlock : 0;
    std::size_t classified = std::min(whole, kWindow);
    if (classified > 0) ClassifyBlocks(blanks_, data_ + from, classified, masks_);
    if (classified < kWindow) {
      const std::size_t cut = from + classified * kMaskedBlock;
      unsigned char last[kMaskedBlock];
      std::memset(last, ScanSet::kEndByte, sizeof last);
      if (cut < size_) std::memcpy(last, data_ + cut, size_ - cut);
      ClassifyBlocks(blanks_, last, 1, masks_ + classified);
      ++classified;
    }
    return classified;
  }

  const unsigned char* data_;
  std::size_t size_;
  const ScanSet& blanks_;
  std::size_t block_ = 0;        // the next block to classify
  std::uint64_t carry_ = 1;      // whether the byte before it is a member
  bool done_ = false;            // a byte 26 (or the end) was found
  bool open_ = false;            // a token started in the blocks classified has not ended yet
  std::uint32_t openStart_ = 0;  // where it started
  BlockMasks masks_[kWindow];
  std::uint32_t edges_[kRoom];  // the starts and ends in turn
};

// Passes, in both streams, the pairs of tokens found in batches that `run` passes:
// `run(a, at, i, b, bt, j, n)` judges the n pairs from token i of `at` and token j of `bt` and
// returns how many of them, from the first, pass (n when all do). `a` and `b` are the two
// streams' buffered bytes with the look-ahead first; each token is [Start, Stop) of them.
// REQUIRES: as for WalkTokenPairs.
template <typename Run>
WalkedPairs WalkBatchRuns(CheckStream& first, CheckStream& second, const ScanSet& blanks,
                          Run&& run) {
  WalkedPairs walked;
  if (!first.IsOpen || !second.IsOpen) return walked;
  const std::string_view a = first.BufferedWithCurrent(), b = second.BufferedWithCurrent();
  if (a.empty() || b.empty()) return walked;
  TokenBatches at(a, blanks), bt(b, blanks);
  std::size_t aCount = 0, aNext = 0, bCount = 0, bNext = 0, aPassed = 0, bPassed = 0;
  for (;;) {
    if (aNext == aCount) {
      aCount = at.Fill();
      aNext = 0;
      if (aCount == 0) break;
    }
    if (bNext == bCount) {
      bCount = bt.Fill();
      bNext = 0;
      if (bCount == 0) break;
    }
    const std::size_t n = std::min(aCount - aNext, bCount - bNext);
    const std::size_t k = run(a, at, aNext, b, bt, bNext, n);
    if (k > 0) {
      walked.Pairs += static_cast<std::int64_t>(k);
      aPassed = at.Stop(aNext + k - 1);
      bPassed = bt.Stop(bNext + k - 1);
    }
    if (k < n) break;
    aNext += n;
    bNext += n;
  }
  if (walked.Pairs == 0) return walked;
  first.Pass(aPassed - 1);  // the look-ahead is the first byte of the walk
  second.Pass(bPassed - 1);
  return walked;
}

// Passes, in both streams, the pairs of tokens that `judge(a, aStart, aStop, b, bStart, bStop)`
// accepts, as WalkTokenPairs does (without counting line feeds), the tokens found in batches:
// each token is [start, stop) of the streams' buffered bytes, and the judge may read any of them.
// REQUIRES: as for WalkTokenPairs.
template <typename Judge>
WalkedPairs WalkTokenBatches(CheckStream& first, CheckStream& second, const ScanSet& blanks,
                             std::size_t longest, Judge&& judge) {
  return WalkBatchRuns(
      first, second, blanks,
      [&](std::string_view a, const TokenBatches& at, std::size_t i, std::string_view b,
          const TokenBatches& bt, std::size_t j, std::size_t n) {
        std::size_t k = 0;
        for (; k < n; ++k) {
          const std::size_t as = at.Start(i + k), ae = at.Stop(i + k);
          const std::size_t bs = bt.Start(j + k), be = bt.Stop(j + k);
          if (ae - as > longest || be - bs > longest || !judge(a, as, ae, b, bs, be)) {
            break;
          }
        }
        return k;
      });
}
