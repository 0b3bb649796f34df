#include "support/compare.h"

#include <cstring>
#include <string_view>

#include "support/byte_runs.h"
#include "support/internal/unsigned_bytes.h"
#include "support/scan/blank_scan.h"
#include "support/scan/line_scan.h"

namespace {

enum Unit : std::uint8_t { unToken, unLine };

// What is compared: tokens ended by a set of blanks, or lines; whether an ASCII capital equals
// its small letter; and the readers, if any, that take each side's bytes as well.
struct Rules {
  Unit unit;
  const CharSet* blanks;
  bool caseSensitive;
  RealReader* expectedReal = nullptr;
  RealReader* receivedReal = nullptr;
};

// Hands bytes just taken from a side to its reader, if it has one.
void Feed(RealReader* reader, std::string_view bytes) {
  if (reader != nullptr) reader->Take(bytes);
}
void Feed(RealReader* reader, unsigned char byte) {
  const char c = static_cast<char>(byte);
  Feed(reader, std::string_view(&c, 1));
}

// Whether the stream's look-ahead ends its token or line.
bool Ended(CheckStream& stream, const Rules& rules) {
  if (rules.unit == unLine) return stream.AtLineEnd();
  return stream.AtEnd() || rules.blanks->Contains(stream.Current);
}

unsigned char Folded(unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

bool SameByte(unsigned char a, unsigned char b, const Rules& rules) {
  return a == b || (!rules.caseSensitive && Folded(a) == Folded(b));
}

// The first byte among the first `n` of `s` that may end a token or line (a blank; a line feed,
// or a carriage return before one or last; a byte 26), or n.
std::size_t FindStop(std::string_view s, std::size_t n, const Rules& rules) {
  const unsigned char* const p = Bytes(s);
  if (rules.unit == unLine) {
    // A carriage return ends a line only right before a line feed: a run of lone ones is passed
    // in one step. The last byte, when it is one, stops it, as the byte after it is not known.
    static constexpr ScanSet kLineFeed{CharSet("\n")};
    std::size_t k = static_cast<std::size_t>(FindSetOrEnd(kLineFeed, p, p + n) - p);
    if (k > 0 && p[k - 1] == '\r' && (k == n || p[k] == '\n')) --k;
    return k;
  }
  if (*rules.blanks == Blanks) return static_cast<std::size_t>(FindBlankOrEnd(p, p + n) - p);
  return OutsidePrefix(s.substr(0, n), *rules.blanks);
}

// How many of the first `n` bytes of `a` and `b` are equal before the first that differs: all of
// them in one step when they are (the usual case), else the block that differs is narrowed down.
std::size_t CommonPrefix(const unsigned char* a, const unsigned char* b, std::size_t n) {
  if (std::memcmp(a, b, n) == 0) return n;
  std::size_t i = 0;
  for (const std::size_t block : {std::size_t{4096}, std::size_t{64}}) {
    while (n - i >= block && std::memcmp(a + i, b + i, block) == 0) i += block;
  }
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

// The eight bytes of `word` with every ASCII capital made its small letter, all at once: a byte
// below 0x80 between 'A' and 'Z' gets its 0x20 bit.
std::uint64_t FoldedWord(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHigh = 0x8080808080808080;
  const std::uint64_t low = word & ~kHigh;                  // each byte's low seven bits
  const std::uint64_t aboveZ = low + kOnes * (0x7F - 'Z');  // high bit: the byte is past 'Z'
  const std::uint64_t fromA = low + kOnes * (0x80 - 'A');   // high bit: the byte is 'A' or more
  const std::uint64_t capital = (fromA & ~aboveZ) & ~word & kHigh;  // and below 0x80
  return word | (capital >> 2);
}

// CommonPrefix with an ASCII capital equal to its small letter: eight bytes at a time, so that
// a long token differing from the other only in case is passed at the speed of reading.
std::size_t FoldedCommonPrefix(const unsigned char* a, const unsigned char* b, std::size_t n) {
  std::size_t i = CommonPrefix(a, b, n);
  while (n - i >= 8) {
    std::uint64_t wa = 0;
    std::uint64_t wb = 0;
    std::memcpy(&wa, a + i, 8);
    std::memcpy(&wb, b + i, 8);
    if (FoldedWord(wa) != FoldedWord(wb)) break;
    i += 8;
  }
  while (i < n && Folded(a[i]) == Folded(b[i])) ++i;
  return i;
}

// The last bytes of the equal part, up to kExcerptBefore of them.
class Context {
 public:
  void Keep(std::string_view bytes) {
    constexpr std::size_t kSize = Comparison::kExcerptBefore;
    if (bytes.size() >= kSize) {
      std::memcpy(bytes_, bytes.data() + bytes.size() - kSize, kSize);
      size_ = kSize;
      return;
    }
    const std::size_t keep = std::min(size_, kSize - bytes.size());
    std::memmove(bytes_, bytes_ + size_ - keep, keep);
    std::memcpy(bytes_ + keep, bytes.data(), bytes.size());
    size_ = keep + bytes.size();
  }
  std::string_view View() const { return {bytes_, size_}; }

 private:
  char bytes_[Comparison::kExcerptBefore]{};
  std::size_t size_ = 0;
};

// Takes the rest of the stream's token or line from the difference on, handing it to `reader`
// if there is one, and returns its first kExcerptAfter bytes, followed by "..." when more follow.
// What follows them is left unread, its first byte the look-ahead, since nothing there changes
// the comparison; only while `reader` may still find a real that is `wanted` is it all taken.
Text TakeRest(CheckStream& stream, const Rules& rules, RealReader* reader, bool wanted) {
  const auto readOn = [&] { return wanted && reader != nullptr && reader->Possible(); };
  Text head;
  while (!Ended(stream, rules)) {
    if (head.Size() == Comparison::kExcerptAfter) {
      head.Append("...");
      // The rest of a possible real is passed through the buffer.
      while (readOn() && !Ended(stream, rules)) {
        Feed(reader, stream.Current);
        const std::string_view ahead = stream.Buffered();
        const std::size_t n = FindStop(ahead, ahead.size(), rules);
        Feed(reader, ahead.substr(0, n));
        stream.Pass(n);
      }
      break;
    }
    Feed(reader, stream.Current);
    head.Append(static_cast<char>(stream.NextChar()));
  }
  return head;
}

// After a side ended: a line's end is taken, a token's blank stays.
void TakeLineEnd(CheckStream& stream, const Rules& rules) {
  if (rules.unit != unLine || stream.AtEnd() || !stream.AtLineEnd()) return;
  if (stream.Current == '\r') stream.NextChar();
  stream.NextChar();
}

Comparison Compare(CheckStream& expected, CheckStream& received, const Rules& rules) {
  Context context;
  std::int64_t same = 0;  // the bytes found equal so far
  for (;;) {
    const bool expectedEnded = Ended(expected, rules);
    const bool receivedEnded = Ended(received, rules);
    if (expectedEnded && receivedEnded) {
      TakeLineEnd(expected, rules);
      TakeLineEnd(received, rules);
      return Comparison();
    }
    if (expectedEnded || receivedEnded || !SameByte(expected.Current, received.Current, rules)) {
      break;
    }
    // An equal byte, and after it every equal byte that both buffers hold, up to the first one
    // that may end the token or line on either side.
    const char first = static_cast<char>(expected.Current);
    Feed(rules.expectedReal, expected.Current);
    Feed(rules.receivedReal, received.Current);
    const std::string_view a = expected.Buffered();
    const std::string_view b = received.Buffered();
    std::size_t n = FindStop(a, std::min(a.size(), b.size()), rules);
    // (A carriage return equal on both sides may end the line on one side alone.)
    if (rules.unit == unLine) n = FindStop(b, n, rules);
    const std::size_t equal = rules.caseSensitive ? CommonPrefix(Bytes(a), Bytes(b), n)
                                                  : FoldedCommonPrefix(Bytes(a), Bytes(b), n);
    if (equal < Comparison::kExcerptBefore) context.Keep(std::string_view(&first, 1));
    context.Keep(a.substr(0, equal));
    Feed(rules.expectedReal, a.substr(0, equal));
    Feed(rules.receivedReal, b.substr(0, equal));
    same += 1 + static_cast<std::int64_t>(equal);
    expected.Pass(equal);
    received.Pass(equal);
  }
  Comparison result;
  result.Same = false;
  result.Position = same + 1;
  Text before;
  if (same > static_cast<std::int64_t>(Comparison::kExcerptBefore)) before.Append("...");
  before.Append(context.View());
  result.Expected = before + TakeRest(expected, rules, rules.expectedReal, true);
  // The received real is wanted only when the expected token is one.
  const bool realWanted = rules.expectedReal != nullptr && rules.expectedReal->Possible();
  result.Received = before + TakeRest(received, rules, rules.receivedReal, realWanted);
  TakeLineEnd(expected, rules);
  TakeLineEnd(received, rules);
  return result;
}

}  // namespace

Comparison CompareTokens(CheckStream& expected, CheckStream& received) {
  return CompareTokens(expected, received, Blanks, true);
}

Comparison CompareTokens(CheckStream& expected, CheckStream& received, const CharSet& blanks,
                         bool caseSensitive) {
  expected.SkipChars(blanks);
  received.SkipChars(blanks);
  return Compare(expected, received, {unToken, &blanks, caseSensitive});
}

Comparison CompareTokens(CheckStream& expected, CheckStream& received, const CharSet& blanks,
                         bool caseSensitive, RealReader& expectedReal, RealReader& receivedReal) {
  expected.SkipChars(blanks);
  received.SkipChars(blanks);
  return Compare(expected, received,
                 {unToken, &blanks, caseSensitive, &expectedReal, &receivedReal});
}

Comparison CompareLines(CheckStream& expected, CheckStream& received) {
  return Compare(expected, received, {unLine, nullptr, true});
}
