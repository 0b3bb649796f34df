// Common runs of two streams: over files that are the same, the runs and one token at a time
// between them pass every byte, and the line feeds and tokens they count are the model's; where
// the files differ, the runs never pass the token that holds the first difference.
#include "support/common_run.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/byte_runs.h"
#include "tests/unit/reading.h"

namespace unit {
namespace {

// Bytes drawn from `alphabet`, crossing several 64 KiB buffer ends.
std::string Drawn(std::string_view alphabet, std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, ' ');
  for (char& c : bytes) c = alphabet[random() % alphabet.size()];
  return bytes;
}

struct Counts {
  std::int64_t lineFeeds = 0, tokens = 0;
};

Counts Model(std::string_view bytes, const CharSet& separators) {
  Counts counts;
  bool before = true;
  for (char c : bytes) {
    const bool separates = separators.Contains(static_cast<unsigned char>(c));
    counts.lineFeeds += c == '\n';
    counts.tokens += before && !separates;
    before = separates;
  }
  return counts;
}

// Runs, and between them one token in both streams a byte at a time, to the end of both.
Counts Walk(CheckStream& a, CheckStream& b, const CharSet& separators) {
  Counts counts;
  while (!a.AtEnd() && !b.AtEnd()) {
    const CommonRun run = SkipCommonRun(a, b, separators);
    counts.lineFeeds += run.LineFeeds;
    counts.tokens += run.Tokens;
    EXPECT_EQ(a.Offset(), b.Offset());
    if (run.Bytes > 0 || a.AtEnd()) continue;
    // No run: a token (or a separator) that reaches past a buffer's end, taken byte by byte.
    counts.tokens += !separators.Contains(a.Current);
    do {
      counts.lineFeeds += a.Current == '\n';
      EXPECT_EQ(a.NextChar(), b.NextChar());
    } while (!a.AtEnd() && !separators.Contains(a.Current));
  }
  EXPECT_TRUE(a.AtEnd() && b.AtEnd());
  return counts;
}

TEST(CommonRun, SameFilesCountedAsTheModelCounts) {
  const struct {
    std::string_view alphabet;
    CharSet separators;
  } kinds[] = {
      {"ab \n\t\rxyz", Blanks},
      {"ab \n\f\vq", CharSet(" \f\n\r\t\v")},
      {"abc d\n\r\n", CharSet("\n")},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa \n", Blanks},  // long tokens
  };
  unsigned seed = 1;
  for (const auto& kind : kinds) {
    SCOPED_TRACE(std::string(kind.alphabet));
    const std::string bytes = Drawn(kind.alphabet, 300 * 1024 + 17, seed++);
    OpenedFile a(bytes), b(bytes, skAnswer);
    const Counts got = Walk(*a, *b, kind.separators);
    const Counts want = Model(bytes, kind.separators);
    EXPECT_EQ(got.lineFeeds, want.lineFeeds);
    EXPECT_EQ(got.tokens, want.tokens);
    EXPECT_EQ(a->Offset(), static_cast<std::int64_t>(bytes.size()));
  }
}

TEST(CommonRun, StopsBeforeTheTokenThatDiffers) {
  for (std::size_t at : {0u, 1u, 100u, 65534u, 65535u, 65536u, 65537u, 200000u}) {
    SCOPED_TRACE(at);
    std::string first = Drawn("ab ", 250000, static_cast<unsigned>(at) + 7);
    std::string second = first;
    second[at] = second[at] == 'a' ? 'b' : 'a';
    OpenedFile a(first), b(second, skAnswer);
    std::int64_t passed = 0;
    for (;;) {
      const CommonRun run = SkipCommonRun(*a, *b, Blanks);
      if (run.Bytes == 0) break;
      passed += run.Bytes;
      EXPECT_EQ(a->Offset(), passed);
    }
    // Everything passed lies before the difference and ends right after a blank.
    EXPECT_LE(passed, static_cast<std::int64_t>(at));
    if (passed > 0) {
      EXPECT_EQ(first[static_cast<std::size_t>(passed) - 1], ' ');
    }
  }
}

TEST(CommonRun, NeverPassesAByteThatEndsTheFile) {
  OpenedFile a(
      "ab cd\x1a"
      "ef gh"),
      b("ab cd\x1a"
        "ef gh",
        skAnswer);
  const CommonRun run = SkipCommonRun(*a, *b, Blanks);
  EXPECT_EQ(run.Bytes, 3);
  EXPECT_EQ(run.Tokens, 1);
  EXPECT_EQ(a->Current, 'c');
}

TEST(CommonRun, BlanksSkippedWithTheirLineFeedsCounted) {
  OpenedFile a(std::string(70000, ' ') + "\n\r\n\t\n" + std::string(70000, '\n') + "x");
  EXPECT_EQ(SkipCountingLineFeeds(*a, Blanks), 70003);
  EXPECT_EQ(a->Current, 'x');
  EXPECT_EQ(a->Offset(), 140005);
}

// The byte runs against plain loops, at every length and position of the stop around the blocks.
TEST(ByteRuns, AsPlainLoopsMeasure) {
  const CharSet validator(" \f\n\r\t\v");
  const CharSet many("abcdefghijk");  // more bytes than the blanks of any protocol
  for (std::size_t length = 0; length < 70; ++length) {
    for (std::size_t stop = 0; stop <= length; ++stop) {
      std::string bytes = Drawn("0123456789", length, static_cast<unsigned>(length * 71 + stop));
      std::string other = bytes;
      if (stop < length) {
        bytes[stop] = '\v';
        other[stop] = 'x';
      }
      const auto plain = [&](auto keep) {
        std::size_t i = 0;
        while (i < bytes.size() && keep(static_cast<unsigned char>(bytes[i]))) ++i;
        return i;
      };
      EXPECT_EQ(EqualPrefix(bytes, other), stop);
      // Equal and in the set: a byte of the set that differs, or one outside it in both, stops.
      const CharSet digits("0123456789"), digitsAndTab("0123456789\v");
      EXPECT_EQ(EqualPrefixIn(bytes, other, digits), stop);
      EXPECT_EQ(EqualPrefixIn(bytes, bytes, digits), stop);
      EXPECT_EQ(EqualPrefixIn(bytes, other, digitsAndTab), stop);
      EXPECT_EQ(EqualPrefixIn(bytes, bytes, digitsAndTab), length);
      EXPECT_EQ(EqualPrefixIn(bytes, bytes.substr(0, stop), digitsAndTab), stop) << "the shorter";
      EXPECT_EQ(RangePrefix(bytes, '0', '9'),
                plain([](unsigned char c) { return c >= '0' && c <= '9'; }));
      EXPECT_EQ(OutsidePrefix(bytes, validator),
                plain([&](unsigned char c) { return c != 26 && !validator.Contains(c); }));
      EXPECT_EQ(OutsidePrefix(bytes, many),
                plain([&](unsigned char c) { return c != 26 && !many.Contains(c); }));
      std::string ended = bytes;
      if (stop < length) ended[stop] = 26;
      EXPECT_EQ(OutsidePrefix(ended, Blanks), stop) << "a byte 26 stops it";
      EXPECT_EQ(EqualPrefixIn(ended, ended, CharSet(std::string_view("0123456789\x1A"))), stop)
          << "a byte 26 stops it";
    }
  }
}

}  // namespace
}  // namespace unit
