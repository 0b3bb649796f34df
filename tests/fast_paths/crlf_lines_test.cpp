// The lines walked a block pair at a time (support/scan/line_walk.h, taken by SkipSpelledLines),
// with every scan variant, against a plain split of the lines and against CompareLines reading
// the same files line by line.
//
// The strings are random lines written twice, each line ended by LF or CR LF on either side, some
// holding carriage returns alone or a byte 26, some ending in a carriage return of their own;
// then one byte replaced or put in, on either side, at every offset of a block of 64 bytes: near
// the start, further in, and (for the files) across the 64 KiB buffer's end. Every string ends at
// a page that nobody may read, so that a walk looking past its end crashes.

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/compare.h"
#include "support/internal/spelled_alike.h"
#include "support/scan/blank_scan.h"
#include "support/scan/line_walk.h"
#include "support/stream.h"
#include "tests/support/scan_variants.h"
#include "tests/support/scratch.h"

namespace {

constexpr std::size_t kBuffer = CheckStream::kBufferSize;

// ---- the strings ---------------------------------------------------------------------------

struct Case {
  std::string first, second;
  std::string name;
};

// Random lines, the same in both strings once a carriage return before each line feed is
// dropped, of at least `size` bytes in the first; a byte 26 in about one line of
// `endBytesOneIn` (never, for 0).
Case SameLines(std::mt19937& r, std::size_t size, unsigned endBytesOneIn) {
  static const char kBytes[] = "abcdefghijklmnopqrstuvwxyz   ABC019.-";
  Case c;
  while (c.first.size() < size) {
    std::string line;
    const std::size_t length = r() % 8 == 0 ? r() % 300 : r() % 80;
    for (std::size_t k = 0; k < length; ++k) line += kBytes[r() % (sizeof kBytes - 1)];
    if (!line.empty() && r() % 10 == 0) line[r() % line.size()] = '\r';  // alone
    if (r() % 20 == 0) line += '\r';  // the line's own last byte: CR CR LF on both sides
    if (endBytesOneIn != 0 && r() % endBytesOneIn == 0) line.insert(r() % (line.size() + 1), 1, 26);
    // The first mostly LF and the second mostly CR LF, as a judge's answer and a solution's
    // output; each side either way now and then.
    const bool ownCr = !line.empty() && line.back() == '\r';
    c.first += line + (ownCr || r() % 6 == 0 ? "\r\n" : "\n");
    c.second += line + (ownCr || r() % 6 != 0 ? "\r\n" : "\n");
  }
  return c;
}

// A byte put at `at` of `s`, in place of the one there or before it.
constexpr unsigned char kPlanted[] = {'#', '\r', '\n', 26, ' ', 'a'};
void Plant(std::string& s, std::size_t at, unsigned char b, bool insert) {
  if (at > s.size()) return;
  if (insert || at == s.size()) {
    s.insert(at, 1, static_cast<char>(b));
  } else if (static_cast<unsigned char>(s[at]) != b) {
    s[at] = static_cast<char>(b);
  } else {
    s[at] = static_cast<char>(b ^ 1);
  }
}

// ---- the plain model -----------------------------------------------------------------------

// The lines of both strings taken one at a time: each up to its line feed, a carriage return
// before it dropped; passed while both have one, neither holds a byte 26 and they are equal.
LineWalk PlainLineWalk(std::string_view a, std::string_view b) {
  LineWalk w;
  for (;;) {
    const std::size_t ea = a.find('\n', w.First), eb = b.find('\n', w.Second);
    if (ea == std::string_view::npos || eb == std::string_view::npos) return w;
    std::string_view x = a.substr(w.First, ea - w.First), y = b.substr(w.Second, eb - w.Second);
    if (!x.empty() && x.back() == '\r') x.remove_suffix(1);
    if (!y.empty() && y.back() == '\r') y.remove_suffix(1);
    if (x.find('\x1a') != std::string_view::npos || y.find('\x1a') != std::string_view::npos ||
        x != y) {
      return w;
    }
    w.First = ea + 1;
    w.Second = eb + 1;
    ++w.Lines;
  }
}

std::string Show(const LineWalk& w) {
  return std::to_string(w.Lines) + " lines, " + std::to_string(w.First) + "/" +
         std::to_string(w.Second) + " bytes";
}

// Every variant's walk gives the plain one's.
void ExpectWalk(const Case& c) {
  const LineWalk want = PlainLineWalk(c.first, c.second);
  GuardedTail x(c.first.size()), y(c.second.size());
  const unsigned char* a = reinterpret_cast<const unsigned char*>(x.Place(c.first).data());
  const unsigned char* b = reinterpret_cast<const unsigned char*>(y.Place(c.second).data());
  for (ScanVariant v : kVariants) {
    if (!ScanVariantAvailable(v)) continue;
    UseScanVariant(v);
    const LineWalk got = WalkCrLfLines(a, c.first.size(), b, c.second.size());
    EXPECT_EQ(Show(got), Show(want)) << VariantName(v) << ": " << c.name;
  }
}

TEST(CrLfLines, WalkPassesTheLinesOfAPlainSplit) {
  std::mt19937 r(2025);
  for (int n = 0; n < 40; ++n) {
    Case c = SameLines(r, 4000, n % 2 == 0 ? 0 : 25);
    c.name = "alike " + std::to_string(n);
    ExpectWalk(c);
    // Cut short anywhere: the last line is then cut, or the last line feed's CR lacks it.
    c.second.resize(c.second.size() - r() % 200);
    c.name += ", second cut";
    ExpectWalk(c);
    // And the CR LF mostly in the first.
    std::swap(c.first, c.second);
    c.name += ", swapped";
    ExpectWalk(c);
  }
  for (std::size_t base : {std::size_t{0}, std::size_t{64 * 3}, std::size_t{64 * 37}}) {
    for (std::size_t offset = 0; offset < 64; ++offset) {
      for (unsigned char b : kPlanted) {
        for (int side = 0; side < 2; ++side) {
          Case c = SameLines(r, base + 400, 0);
          if (offset % 2 == 1) std::swap(c.first, c.second);  // the CR LF mostly in the first
          const bool insert = r() % 3 == 0;
          Plant(side == 0 ? c.first : c.second, base + offset, b, insert);
          c.name = "byte " + std::to_string(b) + (insert ? " put in " : " put for ") +
                   (side == 0 ? "the first's" : "the second's") + " byte " +
                   std::to_string(base + offset);
          ExpectWalk(c);
          if (HasFailure()) return;
        }
      }
    }
  }
  UseScanVariant(ScanVariant::kScalar);
}

TEST(CrLfLines, WalkJudgesLineEndsAsCompareLines) {
  // Each: two strings, and the lines passed.
  struct Row {
    std::string first, second;
    std::int64_t lines;
  };
  const Row rows[] = {
      {"x\n", "x\r\n", 1},       {"x\r\n", "x\n", 1},
      {"x\r\n", "x\r\n", 1},     {"\n\n", "\r\n\r\n", 2},
      {"x\r\r\n", "x\r\n", 0},  // "x\r" against "x"
      {"x\r\n", "x\r\r\n", 0},   {"x\r\r\n", "x\r\r\n", 1},
      {"x\ry\n", "x\ry\r\n", 1}, {"x\ry\n", "xy\n", 0},
      {"x\n", "x\r", 0},     // the second's line not ended
      {"x\r", "x\n", 0},     // the first's line not ended, or its carriage return alone
      {"x\n", "x\ry\n", 0},  // a carriage return alone
      {"\x1a\n", "\x1a\n", 0},   {"x\n\x1a\n", "x\r\n\x1a\n", 1},
  };
  // A line before, so that the pair is not at the start, and bytes after, so that a block holds
  // it; the bytes after end no line.
  const std::string pad(70, 'p');
  for (const Row& row : rows) {
    for (const std::string& before : {std::string(), pad + "\n"}) {
      for (const std::string& after : {std::string(), pad}) {
        Case c{before + row.first + after, before + row.second + after, ""};
        c.name = testing::PrintToString(c.first) + " against " + testing::PrintToString(c.second);
        ExpectWalk(c);
        EXPECT_EQ(PlainLineWalk(c.first, c.second).Lines, row.lines + (before.empty() ? 0 : 1))
            << c.name;
      }
    }
  }
  UseScanVariant(ScanVariant::kScalar);
}

// ---- the streams ---------------------------------------------------------------------------

// Reads both files line by line as lines-check does, taking SkipSpelledLines before each line
// when `fast`; where it stopped, and how.
std::string ReadLines(const std::string& first, const std::string& second, bool fast,
                      std::int64_t& passed) {
  const auto answer = std::make_unique<CheckStream>(), output = std::make_unique<CheckStream>();
  answer->Open(first, skAnswer);
  output->Open(second, skOutput);
  const auto at = [&](std::int64_t line) {
    return "line " + std::to_string(line) + " at " + std::to_string(answer->Offset()) + "/" +
           std::to_string(output->Offset()) + ": ";
  };
  for (std::int64_t line = 1;; ++line) {
    if (fast) {
      const std::int64_t skipped = SkipSpelledLines(*answer, *output);
      line += skipped;
      passed += skipped;
    }
    if (answer->AtEnd() || output->AtEnd()) {
      return at(line) + "end " + std::to_string(answer->AtEnd()) + std::to_string(output->AtEnd());
    }
    const Comparison c = CompareLines(*answer, *output);
    if (!c.Same) {
      return at(line) + "position " + std::to_string(c.Position) + " " +
             std::string(c.Expected.View()) + "|" + std::string(c.Received.View());
    }
  }
}

TEST(CrLfLines, StreamsStopWhereCompareLinesStops) {
  std::mt19937 r(26);
  const tests::ScratchDir dir("crlf-lines");
  for (std::size_t base : {std::size_t{64 * 5}, kBuffer - 64, kBuffer, 2 * kBuffer - 32}) {
    for (std::size_t offset = 0; offset < 64; ++offset) {
      Case c = SameLines(r, base + 4000, 0);
      const int side = r() % 2;
      const unsigned char b = kPlanted[r() % sizeof kPlanted];
      const bool insert = r() % 3 == 0;
      Plant(side == 0 ? c.first : c.second, base + offset, b, insert);
      c.name = "byte " + std::to_string(b) + (insert ? " put in " : " put for ") +
               (side == 0 ? "the answer's" : "the output's") + " byte " +
               std::to_string(base + offset);
      const std::string a = dir.Write("answer.txt", c.first);
      const std::string o = dir.Write("output.txt", c.second);
      UseScanVariant(ScanVariant::kScalar);
      std::int64_t none = 0;
      const std::string want = ReadLines(a, o, false, none);
      for (ScanVariant v : kVariants) {
        if (!ScanVariantAvailable(v)) continue;
        UseScanVariant(v);
        std::int64_t passed = 0;
        EXPECT_EQ(ReadLines(a, o, true, passed), want) << VariantName(v) << ": " << c.name;
        // Most lines before the planted byte were passed by the walk.
        EXPECT_GE(passed, static_cast<std::int64_t>(base / 400))
            << VariantName(v) << ": " << c.name;
      }
      if (HasFailure()) return;
    }
  }
  UseScanVariant(ScanVariant::kScalar);
}

}  // namespace
