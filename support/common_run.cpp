#include "support/common_run.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "support/blank_scan.h"
#include "support/byte_runs.h"

namespace {

// 16 bytes as one vector of the compiler's (GCC and Clang; SSE2 on x86-64, NEON on arm64). Each
// lane of a comparison is 0 or 0xFF.
using Block = unsigned char __attribute__((vector_size(16)));
constexpr std::size_t kBlock = sizeof(Block);

Block Load(const unsigned char* p) {
  Block b;
  std::memcpy(&b, p, kBlock);
  return b;
}

Block Splat(unsigned char c) { return Block{} + c; }

std::int64_t SumLanes(const Block& counts) {
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < kBlock; ++i) sum += counts[i];
  return sum;
}

// The lanes where `a` and `b` are equal (0xFF) or not (0).
Block Equal(const Block& a, const Block& b) { return (Block)(a == b); }

// The separator set as at most kMembers bytes, each in every lane of a vector, for the
// block-at-a-time count (the blanks of every protocol have 4 or 6 members, a line's end 1); the
// unused places repeat a member. A set of more is counted a byte at a time.
struct Members {
  static constexpr int kMembers = 8;
  Block lanes[kMembers];
  int count = 0;  // the set's own bytes among them
  bool few = false;
};

Members MembersOf(const CharSet& set) {
  Members m;
  int count = 0;
  for (int c = 0; c < 256; ++c) {
    if (!set.Contains(static_cast<unsigned char>(c))) continue;
    if (count == Members::kMembers) return m;
    m.lanes[count++] = Splat(static_cast<unsigned char>(c));
  }
  for (int i = count; i < Members::kMembers && count > 0; ++i) m.lanes[i] = m.lanes[0];
  m.count = count;
  m.few = count > 0;
  return m;
}

// The vectors of `set`, kept for the next call with the same set.
const Members& MembersKept(const CharSet& set) {
  static CharSet kept;
  static Members members;
  if (!members.few || !(kept == set)) {
    kept = set;
    members = MembersOf(set);
  }
  return members;
}

Block MemberLanes(const Block& v, const Members& m) {
  Block lanes = Equal(v, m.lanes[0]);
  for (int i = 1; i < Members::kMembers; ++i) lanes |= Equal(v, m.lanes[i]);
  return lanes;
}

// The same with the first N places only, for a set of at most N bytes.
template <int N>
Block FirstMemberLanes(const Block& v, const Members& m) {
  Block lanes = Equal(v, m.lanes[0]);
  for (int i = 1; i < N; ++i) lanes |= Equal(v, m.lanes[i]);
  return lanes;
}

// How many of the n bytes at p are members and not a byte 26, four blocks at a time while all
// are, and the line feeds among them added to `lineFeeds`; stops within a block of others.
template <int N>
std::size_t MemberRun(const unsigned char* p, std::size_t n, const Members& m,
                      std::int64_t& lineFeeds) {
  const Block end = Splat(26), lineFeed = Splat('\n');
  Block counts = Splat(0);
  int pending = 0;
  std::size_t i = 0;
  while (n - i >= 4 * kBlock) {
    Block others = Splat(0), feeds = Splat(0);
    for (std::size_t k = 0; k < 4; ++k) {
      const Block here = Load(p + i + k * kBlock);
      others |= ~FirstMemberLanes<N>(here, m) | Equal(here, end);
      feeds -= Equal(here, lineFeed);
    }
    std::uint64_t words[kBlock / 8];
    std::memcpy(words, &others, kBlock);
    if ((words[0] | words[1]) != 0) break;
    counts += feeds;
    if (++pending == 63) {  // at most 4 a lane each time: 63 * 4 < 256
      lineFeeds += SumLanes(counts);
      counts = Splat(0);
      pending = 0;
    }
    i += 4 * kBlock;
  }
  lineFeeds += SumLanes(counts);
  return i;
}

// How many of the first `n` bytes of `a` and `b` are equal and not a byte 26, before the first
// that is not: a block at a time, then byte by byte.
std::size_t CommonPrefix(const unsigned char* a, const unsigned char* b, std::size_t n) {
  std::size_t i = 0;
  const Block end = Splat(26);
  while (n - i >= kBlock) {
    const Block x = Load(a + i);
    const Block stops = ~Equal(x, Load(b + i)) | Equal(x, end);
    std::uint64_t words[kBlock / 8];
    std::memcpy(words, &stops, kBlock);
    if ((words[0] | words[1]) != 0) break;
    i += kBlock;
  }
  while (i < n && a[i] == b[i] && a[i] != 26) ++i;
  return i;
}

// Adds the line feeds of bytes[0, n) and the tokens that begin there to `run`; `previous` is
// whether the byte before bytes[0] is a separator.
void Count(const unsigned char* bytes, std::size_t n, bool previousSeparates, const CharSet& set,
           const Members& m, CommonRun& run) {
  std::size_t i = 0;
  bool before = previousSeparates;
  // The first byte alone, so that each block can look one byte back within the bytes.
  if (n > 0) {
    const bool separates = set.Contains(bytes[0]);
    run.LineFeeds += bytes[0] == '\n';
    run.Tokens += before && !separates;
    before = separates;
    i = 1;
  }
  if (m.few) {
    const Block lineFeed = Splat('\n');
    Block lineFeeds = Splat(0), tokens = Splat(0);
    int pending = 0;  // blocks added to the byte-wide counts since they were last emptied
    while (n - i >= kBlock) {
      const Block here = Load(bytes + i);
      const Block starts = ~MemberLanes(here, m) & MemberLanes(Load(bytes + i - 1), m);
      lineFeeds -= Equal(here, lineFeed);  // a lane of 0xFF adds 1
      tokens -= starts;
      if (++pending == 255) {
        run.LineFeeds += SumLanes(lineFeeds);
        run.Tokens += SumLanes(tokens);
        lineFeeds = tokens = Splat(0);
        pending = 0;
      }
      i += kBlock;
    }
    run.LineFeeds += SumLanes(lineFeeds);
    run.Tokens += SumLanes(tokens);
    if (i > 1) before = set.Contains(bytes[i - 1]);
  }
  for (; i < n; ++i) {
    const bool separates = set.Contains(bytes[i]);
    run.LineFeeds += bytes[i] == '\n';
    run.Tokens += before && !separates;
    before = separates;
  }
}

const unsigned char* Bytes(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

}  // namespace

std::size_t EqualPrefix(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  const unsigned char* const p = Bytes(a);
  const unsigned char* const q = Bytes(b);
  std::size_t i = 0;
  while (n - i >= kBlock) {
    const Block differ = ~Equal(Load(p + i), Load(q + i));
    std::uint64_t words[kBlock / 8];
    std::memcpy(words, &differ, kBlock);
    if ((words[0] | words[1]) != 0) break;
    i += kBlock;
  }
  while (i < n && p[i] == q[i]) ++i;
  return i;
}

std::size_t RangePrefix(std::string_view bytes, unsigned char low, unsigned char high) {
  const unsigned char* const p = Bytes(bytes);
  const std::size_t n = bytes.size();
  const unsigned char width = static_cast<unsigned char>(high - low);
  std::size_t i = 0;
  while (n - i >= kBlock) {
    // A byte lies in the range when its distance above `low`, wrapping, is at most the width.
    const Block outside = (Block)((Load(p + i) - Splat(low)) > Splat(width));
    std::uint64_t words[kBlock / 8];
    std::memcpy(words, &outside, kBlock);
    if ((words[0] | words[1]) != 0) break;
    i += kBlock;
  }
  while (i < n && static_cast<unsigned char>(p[i] - low) <= width) ++i;
  return i;
}

std::size_t OutsidePrefix(std::string_view bytes, const CharSet& set) {
  const unsigned char* const p = Bytes(bytes);
  const std::size_t n = bytes.size();
  const Members& members = MembersKept(set);
  std::size_t i = 0;
  if (members.few) {
    const Block end = Splat(26);
    while (n - i >= kBlock) {
      const Block here = Load(p + i);
      const Block stops = MemberLanes(here, members) | Equal(here, end);
      std::uint64_t words[kBlock / 8];
      std::memcpy(words, &stops, kBlock);
      if ((words[0] | words[1]) != 0) break;
      i += kBlock;
    }
  }
  while (i < n && p[i] != 26 && !set.Contains(p[i])) ++i;
  return i;
}

CommonRun SkipCommonRun(CheckStream& first, CheckStream& second, const CharSet& separators) {
  CommonRun run;
  if (first.AtEnd() || second.AtEnd() || first.Current != second.Current) return run;
  // The stretch is the look-ahead, the same in both, and then the buffered bytes.
  const std::string_view a = first.Buffered();
  const std::string_view b = second.Buffered();
  const std::size_t equal = CommonPrefix(Bytes(a), Bytes(b), std::min(a.size(), b.size()));
  // The run ends right after the last separator among the look-ahead and the equal bytes.
  std::size_t end = equal;  // buffered bytes in the run
  while (end > 0 && !separators.Contains(Bytes(a)[end - 1])) --end;
  if (end == 0 && !separators.Contains(first.Current)) return run;
  const Members& members = MembersKept(separators);
  const unsigned char lookAhead = first.Current;
  run.Bytes = 1 + static_cast<std::int64_t>(end);
  run.LineFeeds = lookAhead == '\n';
  run.Tokens = separators.Contains(lookAhead) ? 0 : 1;
  Count(Bytes(a), end, separators.Contains(lookAhead), separators, members, run);
  first.Pass(end);
  second.Pass(end);
  return run;
}

std::int64_t SkipCountingLineFeeds(CheckStream& stream, const CharSet& set) {
  std::int64_t lineFeeds = 0;
  const Members& members = MembersKept(set);
  while (!stream.AtEnd() && set.Contains(stream.Current)) {
    lineFeeds += stream.Current == '\n';
    // The buffered bytes of the set, up to the first other byte or byte 26: a block at a time
    // for the blanks and for any set of few bytes, with the line feeds counted a block at a time.
    const std::string_view ahead = stream.Buffered();
    const unsigned char* const p = Bytes(ahead);
    const std::size_t n = ahead.size();
    std::size_t i = 0;
    if (members.few) {
      i = members.count <= 4   ? MemberRun<4>(p, n, members, lineFeeds)
          : members.count <= 6 ? MemberRun<6>(p, n, members, lineFeeds)
                               : MemberRun<8>(p, n, members, lineFeeds);
    }
    for (; i < n && p[i] != 26 && set.Contains(p[i]); ++i) lineFeeds += p[i] == '\n';
    stream.Pass(i);
  }
  return lineFeeds;
}
