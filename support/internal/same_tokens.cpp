#include "support/internal/same_tokens.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr std::size_t kSameBlock = kMaskedBlock;
constexpr std::size_t kRecords =
    64 * 1024 / kSameBlock + 2;        // for a stream buffer and its look-ahead
constexpr std::size_t kWritten = 512;  // the writing kept, and more by a block
constexpr std::size_t kLongest = (kRecords - 1) * kSameBlock;  // bytes of a string looked at

// One string being written out a block at a time.
class Side {
 public:
  Side(std::string_view bytes, const ScanSet& blanks, bool fold)
      : data_(reinterpret_cast<const unsigned char*>(bytes.data())),
        size_(std::min(bytes.size(), kLongest)),
        blanks_(blanks),
        fold_(fold) {}

  [[nodiscard]] bool Done() const { return done_; }
  // The bytes written and not yet compared, from Pending().
  [[nodiscard]] std::size_t PendingSize() const { return written_ - compared_; }
  [[nodiscard]] const unsigned char* Pending() const { return out_ + compared_; }
  // The index in the whole writing of Pending()'s first byte.
  [[nodiscard]] std::uint64_t PendingIndex() const { return base_ + compared_; }
  void Compared(std::size_t n) { compared_ += n; }

  // Writes out the next block.
  void WriteBlock() {
    if (compared_ > kWritten / 2) {  // the compared bytes are let go
      std::memmove(out_, out_ + compared_, written_ - compared_);
      written_ -= compared_;
      base_ += compared_;
      compared_ = 0;
    }
    const std::size_t from = block_ * kSameBlock;
    BlockMasks m;
    const unsigned char* p = data_ + from;
    unsigned char last[kSameBlock];
    if (size_ - from >= kSameBlock) {
      ClassifyBlocks(blanks_, p, 1, &m);
    } else {
      std::memset(last, ScanSet::kEndByte, sizeof last);
      std::memcpy(last, p, size_ - from);
      p = last;
      ClassifyBlocks(blanks_, p, 1, &m);
    }
    std::uint64_t valid = ~std::uint64_t{0};
    if (m.Ends != 0) {  // a byte 26, or the end: nothing from it on
      valid = (std::uint64_t{1} << std::countr_zero(m.Ends)) - 1;
      done_ = true;
    }
    const std::uint64_t blank = m.Members & valid;
    const std::uint64_t starts = blank & ~((blank << 1) | (blankBefore_ ? 1 : 0));
    const std::uint64_t keep = (~m.Members & valid) | starts;
    Record& r = records_[block_];
    r.written = base_ + written_;
    r.keep = keep;
    r.starts = starts;
    r.lineFeeds = m.LineFeeds & valid;
    r.tokensBefore = tokens_;
    r.lineFeedsBefore = lineFeeds_;
    tokens_ += std::popcount(starts);
    lineFeeds_ += std::popcount(r.lineFeeds);
    blankBefore_ = (blank >> 63) != 0;
    written_ += WriteKeptBytes(p, keep, starts, fold_, out_ + written_);
    ++block_;
    if (block_ * kSameBlock >= size_) done_ = true;
  }

  // The byte whose writing has index `index` (a space: the blank starting a run), and the tokens
  // and line feeds before it.
  void Find(std::uint64_t index, std::size_t& byte, std::int64_t& tokens,
            std::int64_t& lineFeeds) const {
    std::size_t k = block_ - 1;
    while (records_[k].written > index) --k;
    const Record& r = records_[k];
    std::uint64_t keep = r.keep;
    for (std::uint64_t i = r.written; i < index; ++i) keep &= keep - 1;
    const int bit = std::countr_zero(keep);
    const std::uint64_t below = (std::uint64_t{1} << bit) - 1;
    byte = k * kSameBlock + static_cast<std::size_t>(bit);
    // The space ends a token: counted with the others before it.
    tokens = r.tokensBefore + std::popcount(r.starts & below) + 1;
    lineFeeds = r.lineFeedsBefore + std::popcount(r.lineFeeds & below);
  }

 private:
  struct Record {
    std::uint64_t written;  // the writing's index of the block's first byte kept
    std::uint64_t keep;     // the bytes kept
    std::uint64_t starts;   // the blanks that start a run after a token (kept as spaces)
    std::uint64_t lineFeeds;
    std::int64_t tokensBefore;
    std::int64_t lineFeedsBefore;
  };

  const unsigned char* data_;
  std::size_t size_;
  const ScanSet& blanks_;
  bool fold_;
  bool done_ = false;
  bool blankBefore_ = true;  // blanks before the first token are not written
  std::size_t block_ = 0;
  std::int64_t tokens_ = 0;
  std::int64_t lineFeeds_ = 0;
  std::uint64_t base_ = 0;  // the writing's index of out_[0]
  std::size_t compared_ = 0;
  std::size_t written_ = 0;
  unsigned char out_[kWritten + kSameBlock + 8];  // and the 8 bytes WriteKeptBytes may write past
  Record records_[kRecords];
};

}  // namespace

SameTokens SameTokensPrefix(std::string_view first, std::string_view second, const ScanSet& blanks,
                            bool fold) {
  SameTokens same;
  if (first.empty() || second.empty()) return same;
  Side a(first, blanks, fold), b(second, blanks, fold);
  bool found = false;
  std::uint64_t lastSpace = 0;  // the index of the last space of the writing both share
  for (;;) {
    while (a.PendingSize() < kSameBlock && !a.Done()) a.WriteBlock();
    while (b.PendingSize() < kSameBlock && !b.Done()) b.WriteBlock();
    const std::size_t n = std::min(a.PendingSize(), b.PendingSize());
    if (n == 0) break;
    std::size_t same = n;
    if (std::memcmp(a.Pending(), b.Pending(), n) != 0) {
      same = 0;
      while (a.Pending()[same] == b.Pending()[same]) ++same;
    }
    std::size_t space = same;  // the last space among the bytes alike, or none
    while (space > 0 && a.Pending()[space - 1] != ' ') --space;
    if (space > 0) {
      found = true;
      lastSpace = a.PendingIndex() + (space - 1);
    }
    if (same < n) break;
    a.Compared(n);
    b.Compared(n);
  }
  if (!found) return same;
  a.Find(lastSpace, same.FirstBytes, same.Tokens, same.FirstLineFeeds);
  std::int64_t tokens = 0;
  b.Find(lastSpace, same.SecondBytes, tokens, same.SecondLineFeeds);
  return same;
}
