// Tokens and lines of two streams compared through their buffers: the place of the first
// difference and the excerpts around it, checked against a plain model on whole strings; tokens
// across the 64 KiB buffer end at every misalignment of the two buffers, and of 100 MiB.
#include "support/compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/stream.h"
#include "tests/support/texts.h"
#include "tests/unit/reading.h"

namespace unit {
namespace {

using namespace ::tests;

// The model: whole strings, the first index where they differ, excerpts cut by hand.
Comparison Model(const std::string& expected, const std::string& received) {
  Comparison c;
  std::size_t i = 0;
  while (i < expected.size() && i < received.size() && expected[i] == received[i]) ++i;
  if (i == expected.size() && i == received.size()) return c;
  c.Same = false;
  c.Position = static_cast<std::int64_t>(i) + 1;
  const std::size_t from = i > 16 ? i - 16 : 0;
  const std::string before = (i > 16 ? "..." : "") + expected.substr(from, i - from);
  const auto side = [&](const std::string& s) {
    return before + s.substr(i, 16) + (s.size() > i + 16 ? "..." : "");
  };
  c.Expected = Text(side(expected));
  c.Received = Text(side(received));
  return c;
}

void ExpectComparison(const Comparison& got, const Comparison& want) {
  EXPECT_EQ(got.Same, want.Same);
  EXPECT_EQ(got.Position, want.Position);
  EXPECT_EQ(got.Expected.View(), want.Expected.View());
  EXPECT_EQ(got.Received.View(), want.Received.View());
}

struct Case {
  std::string expected, received;          // the two files
  std::string expectedUnit, receivedUnit;  // the token or line the model compares
  int expectedAfter, receivedAfter;        // the look-aheads afterwards
};

// Each case compared by `compare` (CompareTokens or CompareLines) against the model, and the
// look-ahead of each stream afterwards.
void ExpectCases(const std::vector<Case>& cases,
                 Comparison (*compare)(CheckStream& expected, CheckStream& received)) {
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.expected) + " " + ::testing::PrintToString(c.received));
    OpenedFile expected(c.expected, skAnswer);
    OpenedFile received(c.received, skOutput);
    ExpectComparison(compare(*expected, *received), Model(c.expectedUnit, c.receivedUnit));
    EXPECT_EQ(expected->Current, c.expectedAfter);
    EXPECT_EQ(received->Current, c.receivedAfter);
  }
}

TEST(CompareTokens, PlaceAndExcerptsOfTheFirstDifference) {
  const std::string l40 = Letters(40);
  std::string l40x = l40;
  l40x[29] = '#';
  // clang-format off
  const std::vector<Case> cases = {
      {"abc", "abc", "abc", "abc", EndMarker, EndMarker},
      {"  abc def", "\nabc\tdef", "abc", "abc", ' ', '\t'},
      {"abc ", "abd\n", "abc", "abd", ' ', '\n'},
      {"abc", "ab  x", "abc", "ab", EndMarker, ' '},
      {"", "x", "", "x", EndMarker, EndMarker},
      {" \n", "", "", "", EndMarker, EndMarker},
      {l40 + " z", l40x + "\r\nz", l40, l40x, ' ', '\r'},
      // A side going on past its excerpt is left there, the byte after the excerpt unread.
      {l40 + " z", l40.substr(0, 20) + " z", l40, l40.substr(0, 20), l40[36], ' '},
      {"x" + l40 + " z", "y" + l40 + " z", "x" + l40, "y" + l40, l40[15], l40[15]},
      {"ab\x1A" "cd", "ab cd", "ab", "ab", EndMarker, ' '},
      {std::string("a\0b\f", 4), std::string("a\0b\v", 4), std::string("a\0b\f", 4),
       std::string("a\0b\v", 4), EndMarker, EndMarker},
  };
  // clang-format on
  ExpectCases(cases, CompareTokens);
}

TEST(CompareLines, EitherLineEndAndNoneAtTheEnd) {
  const std::string l300 = Letters(300);
  std::string l300x = l300;
  l300x[250] = '!';
  // clang-format off
  const std::vector<Case> cases = {
      {"abc\r\nz", "abc\nz", "abc", "abc", 'z', 'z'},
      {"abc", "abc\r\nz", "abc", "abc", EndMarker, 'z'},
      {"abc\rd\nz", "abc\nz", "abc\rd", "abc", 'z', 'z'},
      {"abc\r", "abc", "abc\r", "abc", EndMarker, EndMarker},
      {" a b \nz", " a b\nz", " a b ", " a b", 'z', 'z'},
      {"\nz", "\r\nz", "", "", 'z', 'z'},
      {"a b\nz", "a  b\nz", "a b", "a  b", 'z', 'z'},
      {l300 + "\nz", l300x + "\r\nz", l300, l300x, l300[266], l300[266]},
      {l300 + "\nz", l300 + "\r\nz", l300, l300, 'z', 'z'},
      {"ab\x1A" "cd\n", "ab\n", "ab", "ab", EndMarker, EndMarker},
  };
  // clang-format on
  ExpectCases(cases, CompareLines);
}

// A token of the given length whose bytes ('!' to 'z') are not periodic in the buffer's size.
std::string LongToken(std::size_t length) {
  std::string s(length, 'a');
  for (std::size_t i = 0; i < length; ++i) s[i] = static_cast<char>('!' + (i * 7 + i / 97) % 90);
  return s;
}

// Where a side is left after a difference at byte `at` (from 0) of its token or line `unit`:
// after its excerpt, at the byte past the kExcerptAfter it shows, when the unit goes on that far;
// else at what ends it, `end`.
int LeftAt(const std::string& unit, std::size_t at, int end) {
  return unit.size() > at + 16 ? static_cast<unsigned char>(unit[at + 16]) : end;
}

// The two buffers end at different places (the blanks before each token differ), and the
// difference falls before, on and after the first buffer's end and at the token's end.
TEST(CompareTokens, AcrossTheBufferEnds) {
  const std::size_t k = CheckStream::kBufferSize;
  const std::string token = LongToken(2 * k + 5);
  for (const std::size_t expectedLead : {0u, 1u, 17u}) {
    for (const std::size_t receivedLead : {0u, 3u, 64u}) {
      for (const std::size_t at :
           {std::size_t{0}, k - 80, k - 2, k - 1, k, k + 1, 2 * k + 4, 2 * k + 5}) {
        SCOPED_TRACE(::testing::Message() << expectedLead << " " << receivedLead << " " << at);
        std::string changed = token;  // '~' is never a byte of the token
        if (at < token.size()) {
          changed[at] = '~';
        } else {
          changed += '~';  // one byte longer
        }
        OpenedFile expected(std::string(expectedLead, ' ') + token + "\n", skAnswer);
        OpenedFile received(std::string(receivedLead, '\t') + changed + " ", skOutput);
        ExpectComparison(CompareTokens(*expected, *received), Model(token, changed));
        EXPECT_EQ(expected->Current, LeftAt(token, at, '\n'));
        EXPECT_EQ(received->Current, LeftAt(changed, at, ' '));
        // The same token on both sides is the same, whatever the buffers' alignment.
        OpenedFile again(std::string(receivedLead, '\r') + token, skOutput);
        OpenedFile base(std::string(expectedLead, ' ') + token + "\n", skAnswer);
        EXPECT_TRUE(CompareTokens(*base, *again).Same);
        EXPECT_TRUE(again->AtEnd());
      }
    }
  }
}

// Without case sensitivity an ASCII capital equals its small letter and nothing else is folded:
// not '@' and '`', '[' and '{', nor bytes past 127 that differ by 0x20. Checked at every place
// within an eight-byte word, and on a mebibyte token differing only in case, which is passed a
// block at a time (one byte at a time, each step scanning the buffer, it took minutes).
TEST(CompareTokens, CaseFoldedAtEveryPlaceInAWord) {
  const auto fold = [](std::string s) {
    for (char& c : s) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
  };
  const std::string mixed = "aBcDeFgHiJkLmNoPqRsTuVwXyZ0123456789azAZ@`[{";
  // clang-format off
  const std::vector<std::pair<char, char>> pairs = {
      {'Q', 'q'}, {'z', 'Z'}, {'A', 'a'}, {'@', '`'}, {'[', '{'}, {'\xC1', '\xE1'},
      {'\x80', '\xA0'}, {'Z', '['}, {'a', 'A'}};
  for (std::size_t at = 0; at < 20; ++at) {
    for (const auto& [from, to] : pairs) {
      SCOPED_TRACE(::testing::Message() << at << " " << int{from} << " " << int{to});
      std::string expectedToken = mixed;
      std::string receivedToken = fold(mixed);
      expectedToken[at] = from;
      receivedToken[at] = to;
      OpenedFile expected(expectedToken + " x", skAnswer);
      OpenedFile received(receivedToken + "\n", skOutput);
      const Comparison got = CompareTokens(*expected, *received, Blanks, false);
      const Comparison want = Model(fold(expectedToken), fold(receivedToken));
      EXPECT_EQ(got.Same, want.Same);
      EXPECT_EQ(got.Position, want.Position);
      const std::size_t differs = want.Same ? mixed.size() : static_cast<std::size_t>(at);
      EXPECT_EQ(expected->Current, LeftAt(expectedToken, differs, ' '));
      EXPECT_EQ(received->Current, LeftAt(receivedToken, differs, '\n'));
    }
  }
  const std::size_t size = std::size_t{1} << 20;
  const std::string small(size, 'a');
  std::string capitals(size, 'A');
  const CharSet whitespace(" \f\n\r\t\v");
  OpenedFile expected(small, skAnswer);
  OpenedFile received(capitals + "\v", skOutput);
  EXPECT_TRUE(CompareTokens(*expected, *received, whitespace, false).Same);
  capitals[size - 3] = 'B';
  OpenedFile expectedAgain(small, skAnswer);
  OpenedFile differs(capitals, skOutput);
  const Comparison got = CompareTokens(*expectedAgain, *differs, whitespace, false);
  EXPECT_FALSE(got.Same);
  EXPECT_EQ(got.Position, static_cast<std::int64_t>(size - 2));
}

TEST(CompareTokens, HundredMebibytes) {
  const std::size_t size = std::size_t{100} << 20;
  const std::string token = LongToken(size);
  std::string lastDiffers = token;
  lastDiffers.back() = '~';  // never a byte of the token
  struct Run {
    std::string received;
    std::string unit;
  };
  // clang-format on
  const std::vector<Run> runs = {
      {"  " + token + " ", token},
      {lastDiffers, lastDiffers},
      {token + "x", token + "x"},
  };
  for (const Run& run : runs) {
    OpenedFile expected(token, skAnswer);
    OpenedFile received(run.received, skOutput);
    ExpectComparison(CompareTokens(*expected, *received), Model(token, run.unit));
    EXPECT_TRUE(expected->AtEnd());
  }
}

}  // namespace
}  // namespace unit
