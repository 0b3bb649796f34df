// The same-tokens comparison (support/internal/same_tokens.h), with every scan variant, against a
// plain model that takes one token at a time.
//
// The strings are the same tokens spelled with other blanks (and other letters' case where
// folded), often with one planted difference: a byte changed, a blank put into a token or a
// token's end joined to the next, a byte 26, the string cut short; at every offset of a block of
// 64 bytes, near the start, across block ends and past 64 KiB. Every string ends at a page that
// nobody may read, so that a comparison looking past its end crashes.

#include "support/internal/same_tokens.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "support/char_set.h"
#include "support/scan/blank_scan.h"
#include "tests/support/scan_variants.h"

namespace {

// ---- the plain models ----------------------------------------------------------------------

bool InList(std::string_view blanks, unsigned char c) {
  return c != 26 && blanks.find(static_cast<char>(c)) != std::string_view::npos;
}

bool SameLetter(unsigned char x, unsigned char y, bool fold) {
  if (x == y) return true;
  const auto small = [](unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
  };
  return fold && small(x) == small(y);
}

struct Token {
  std::size_t start, stop;  // stop: the blank after it
};

// The tokens taken one at a time: each followed by a blank in the string, none from a byte 26
// on.
std::vector<Token> TokensOf(std::string_view s, std::string_view blanks) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  for (;;) {
    while (i < s.size() && InList(blanks, s[i])) ++i;
    const std::size_t start = i;
    while (i < s.size() && s[i] != 26 && !InList(blanks, s[i])) ++i;
    if (i == s.size() || s[i] == 26) return tokens;
    tokens.push_back({start, i});
  }
}

SameTokens PlainSameTokens(std::string_view a, std::string_view b, std::string_view blanks,
                           bool fold) {
  const std::vector<Token> x = TokensOf(a, blanks), y = TokensOf(b, blanks);
  std::size_t n = 0;
  for (; n < x.size() && n < y.size(); ++n) {
    const std::size_t length = x[n].stop - x[n].start;
    if (y[n].stop - y[n].start != length) break;
    bool same = true;
    for (std::size_t k = 0; k < length && same; ++k) {
      same = SameLetter(a[x[n].start + k], b[y[n].start + k], fold);
    }
    if (!same) break;
  }
  SameTokens want;
  if (n == 0) return want;
  want.Tokens = static_cast<std::int64_t>(n);
  want.FirstBytes = x[n - 1].stop;
  want.SecondBytes = y[n - 1].stop;
  for (std::size_t k = 0; k < want.FirstBytes; ++k) want.FirstLineFeeds += a[k] == '\n';
  for (std::size_t k = 0; k < want.SecondBytes; ++k) want.SecondLineFeeds += b[k] == '\n';
  return want;
}

// ---- the cases -----------------------------------------------------------------------------

std::string Blanks(std::mt19937& r, std::string_view blanks) {
  std::string s;
  const std::size_t n = r() % 8 == 0 ? 1 + r() % 70 : 1 + r() % 3;
  for (std::size_t k = 0; k < n; ++k) s += blanks[r() % blanks.size()];
  return s;
}

std::string TokenText(std::mt19937& r) {
  static constexpr char kBytes[] = "abcxyzABCXYZ0123456789+-.@[`{\x80\xC3\xFF";
  std::string t;
  const std::size_t n = r() % 10 == 0 ? 1 + r() % 150 : 1 + r() % 6;
  for (std::size_t k = 0; k < n; ++k) t += kBytes[r() % (sizeof kBytes - 1)];
  return t;
}

// The token spelled in other letters' case, at random.
std::string Recased(std::string t, std::mt19937& r) {
  for (char& c : t) {
    if (((c | 0x20) >= 'a' && (c | 0x20) <= 'z') && r() % 2 != 0) c = static_cast<char>(c ^ 0x20);
  }
  return t;
}

struct Strings {
  std::string first, second;
};

// Tokens up to `length` bytes of the first string, spelled otherwise in the second.
Strings SameTokensSpelledOtherwise(std::mt19937& r, std::size_t length, std::string_view blanks,
                                   bool fold) {
  Strings s;
  if (r() % 2 != 0) s.first += Blanks(r, blanks);
  if (r() % 2 != 0) s.second += Blanks(r, blanks);
  while (s.first.size() < length) {
    const std::string t = TokenText(r), after = Blanks(r, blanks);
    s.first += t + after;
    s.second += (fold ? Recased(t, r) : t) + (r() % 3 == 0 ? Blanks(r, blanks) : after);
  }
  return s;
}

// One difference planted at `at` of the second string (or near it, where it is a blank).
void Plant(std::string& s, std::size_t at, int how, std::string_view blanks) {
  if (at >= s.size()) return;
  switch (how % 6) {
    case 0: s[at] = static_cast<char>(s[at] == 'q' ? 'r' : 'q'); break;  // another byte
    case 1: s[at] = blanks[0]; break;                                    // a token split
    case 2: s[at] = 'j'; break;                                          // tokens joined
    case 3: s[at] = 26; break;                                           // a byte 26
    case 4: s.resize(at); break;                                         // cut short
    case 5: s[at] = static_cast<char>(s[at] ^ 0x20); break;  // another case, or no letter
  }
}

struct BlankCase {
  const char* name;
  std::string_view blanks;
};
// The last of more runs of bytes than SSE2 compares a block at a time, and of bytes from 0x80.
constexpr BlankCase kBlankSets[] = {{"blanks", "\t\n\r "},
                                    {"validator", " \f\n\r\t\v"},
                                    {"spaces", " "},
                                    {"many runs", " \n\x01\x03\x05\x07\x0e\x10\x12\x14\xA0"}};
constexpr std::size_t kSets = sizeof kBlankSets / sizeof kBlankSets[0];

void ExpectSame(std::string_view a, std::string_view b, const BlankCase& set, bool fold,
                const std::string& where) {
  const ScanSet scan{CharSet(set.blanks)};
  const SameTokens want = PlainSameTokens(a, b, set.blanks, fold);
  for (ScanVariant v : kVariants) {
    if (!ScanVariantAvailable(v)) continue;
    UseScanVariant(v);
    const SameTokens got = SameTokensPrefix(a, b, scan, fold);
    const std::string at = std::string(VariantName(v)) + " " + set.name + " " + where;
    ASSERT_EQ(got.Tokens, want.Tokens) << at;
    ASSERT_EQ(got.FirstBytes, want.FirstBytes) << at;
    ASSERT_EQ(got.SecondBytes, want.SecondBytes) << at;
    ASSERT_EQ(got.FirstLineFeeds, want.FirstLineFeeds) << at;
    ASSERT_EQ(got.SecondLineFeeds, want.SecondLineFeeds) << at;
    const SameTokens uncounted = SameTokensPrefix(a, b, scan, fold, false);
    ASSERT_EQ(uncounted.Tokens, want.Tokens) << at;
    ASSERT_EQ(uncounted.FirstBytes, want.FirstBytes) << at;
    ASSERT_EQ(uncounted.SecondBytes, want.SecondBytes) << at;
    ASSERT_EQ(uncounted.FirstLineFeeds + uncounted.SecondLineFeeds, 0) << at;
  }
  UseScanVariant(ScanVariant::kScalar);
}

TEST(SameTokens, TheSameTokensSpelledOtherwiseOfEveryLength) {
  GuardedTail first(80000), second(90000);
  std::mt19937 r(11);
  for (std::size_t length :
       {std::size_t{0}, std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{65},
        std::size_t{200}, std::size_t{4000}, std::size_t{70000}}) {
    for (std::size_t trial = 0; trial < 2 * kSets; ++trial) {
      const BlankCase& set = kBlankSets[trial % kSets];
      const bool fold = trial >= kSets;
      const Strings s = SameTokensSpelledOtherwise(r, length, set.blanks, fold);
      const std::string where =
          "length " + std::to_string(length) + " trial " + std::to_string(trial);
      ExpectSame(first.Place(s.first), second.Place(s.second), set, fold, where);
      ExpectSame(first.Place(s.second), second.Place(s.first), set, fold, where + " swapped");
      if (HasFatalFailure()) return;
    }
  }
}

// Every byte against the one that differs from it in the case bit alone, in every lane of a
// block: the two are alike, folded, only when both are ASCII letters.
TEST(SameTokens, OnlyAsciiLettersFoldInEveryLane) {
  GuardedTail first(300), second(300);
  const BlankCase& set = kBlankSets[0];
  for (int c = 0; c < 256; ++c) {
    const auto byte = static_cast<char>(c), other = static_cast<char>(c ^ 0x20);
    if (c == 26 || (c ^ 0x20) == 26 || InList(set.blanks, static_cast<unsigned char>(c)) ||
        InList(set.blanks, static_cast<unsigned char>(c ^ 0x20))) {
      continue;
    }
    for (std::size_t lane = 0; lane < 64; lane += 1 + (lane % 7 == 0 ? 0 : 4)) {
      const std::string before = std::string(lane, ' ') + "ab" + std::string(64, ' ');
      const std::string a = before + byte + "cd e f\n", b = before + other + "cd e f\n";
      for (bool fold : {false, true}) {
        ExpectSame(first.Place(a), second.Place(b), set, fold,
                   "byte " + std::to_string(c) + " lane " + std::to_string(lane));
        if (HasFatalFailure()) return;
      }
    }
  }
}

TEST(SameTokens, ADifferenceAtEveryOffsetOfABlock) {
  GuardedTail first(70000), second(70000);
  std::mt19937 r(17);
  for (std::size_t block : {std::size_t{0}, std::size_t{640}, std::size_t{65536 - 64}}) {
    for (std::size_t offset = 0; offset < 64; ++offset) {
      for (int how = 0; how < 6; ++how) {
        const BlankCase& set = kBlankSets[(offset + how) % kSets];
        const bool fold = (offset + how) / kSets % 2 != 0;
        Strings s = SameTokensSpelledOtherwise(r, block + 300, set.blanks, fold);
        Plant(s.second, block + offset, how, set.blanks);
        const std::string where =
            "difference " + std::to_string(how) + " at " + std::to_string(block + offset);
        ExpectSame(first.Place(s.first), second.Place(s.second), set, fold, where);
        ExpectSame(first.Place(s.second), second.Place(s.first), set, fold, where + " swapped");
        if (HasFatalFailure()) return;
      }
    }
  }
}

// The line feeds counted after the walk (CountLineFeeds), with every variant, against a plain
// count: strings of every length around the vector steps and the flush of the byte-wide counts
// (every byte a line feed, so that a count kept too long would wrap), from every start in a block.
TEST(SameTokens, LineFeedsCountedAsAPlainLoopCountsThem) {
  GuardedTail bytes(70000);
  std::mt19937 r(23);
  for (std::size_t length :
       {std::size_t{0}, std::size_t{1}, std::size_t{15}, std::size_t{16}, std::size_t{63},
        std::size_t{64}, std::size_t{129}, std::size_t{8063}, std::size_t{8064}, std::size_t{8200},
        std::size_t{20000}, std::size_t{66000}}) {
    for (int fill = 0; fill < 3; ++fill) {
      std::string s(length + 64, '\n');
      for (char& c : s) {
        if (fill == 1) c = static_cast<char>(r() % 4 == 0 ? '\n' : r() % 256);
        if (fill == 2) c = static_cast<char>(r() % 64 == 0 ? '\n' : 'a' + r() % 26);
      }
      const std::string_view placed = bytes.Place(s);
      const auto* const end = reinterpret_cast<const unsigned char*>(placed.data() + placed.size());
      for (std::size_t start = 0; start < 64; start += (length > 200 ? 9 : 1)) {
        const unsigned char* const p = end - length - start;
        std::int64_t want = 0;
        for (const unsigned char* q = p; q < end; ++q) want += *q == '\n';
        for (ScanVariant v : kVariants) {
          if (!ScanVariantAvailable(v)) continue;
          UseScanVariant(v);
          ASSERT_EQ(CountLineFeeds(p, end), want)
              << VariantName(v) << " length " << length + start << " fill " << fill;
        }
      }
    }
  }
  UseScanVariant(ScanVariant::kScalar);
}

}  // namespace
