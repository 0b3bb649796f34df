#include "support/internal/spelled_alike.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <system_error>

#include "support/internal/canonical_integers.h"
#include "support/internal/integer_walk.h"
#include "support/internal/same_decimals.h"
#include "support/internal/same_tokens.h"
#include "support/internal/short_values.h"
#include "support/scan/line_walk.h"

namespace {

constexpr std::size_t kLongestToken = 255;  // a longer one the checks read themselves
constexpr std::size_t kSameAhead = 64;      // bytes alike that leave the stretch to others

bool IsDecimalDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// The value of an optional sign and 1 to 18 decimal digits (never out of range); false for any
// other token.
bool ShortInteger(std::string_view t, std::int64_t& value) {
  const char* p = t.data();
  const char* const end = p + t.size();
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '-' || *p == '+')) ++p;
  if (p == end || end - p > 18) return false;
  std::int64_t v = 0;
  for (; p < end; ++p) {
    if (!IsDecimalDigit(*p)) return false;
    v = v * 10 + (*p - '0');
  }
  value = negative ? -v : v;
  return true;
}

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The value of a token of the real syntax (real_syntax.h), converted exactly; false for any
// other token and for a value the conversion calls out of range (the check then reads it).
// Where the significant digits make an integer m below 2^53 and the value is m times ten to a
// power from -22 to 22, m and the power are doubles exactly, and one multiplication or division
// rounds as the whole decimal does; any other real goes to std::from_chars, exact too.
bool ExactReal(std::string_view t, double& value) {
  const char* p = t.data();
  const char* const end = p + t.size();
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '-' || *p == '+')) ++p;
  const char* const number = negative ? t.data() : p;
  std::uint64_t m = 0;
  int significant = 0, power = 0, digits = 0;
  for (; p < end && IsDecimalDigit(*p); ++p, ++digits) {
    if (m != 0 || *p != '0') {
      ++significant;
      m = m * 10 + static_cast<std::uint64_t>(*p - '0');
    }
  }
  if (p < end && *p == '.') {
    for (++p; p < end && IsDecimalDigit(*p); ++p, ++digits) {
      if (m != 0 || *p != '0') {
        ++significant;
        m = m * 10 + static_cast<std::uint64_t>(*p - '0');
      }
      --power;
    }
  }
  if (digits == 0) return false;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool down = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    const char* const exponent = p;
    int e = 0;
    for (; p < end && IsDecimalDigit(*p); ++p) {
      if (e < 10000) e = e * 10 + (*p - '0');
    }
    if (p == exponent) return false;
    power += down ? -e : e;
  }
  if (p != end) return false;
  // (15 digits: below 10^15 < 2^53, and never wrapped.)
  if (significant <= 15 && power >= -22 && power <= 22) {
    const double magnitude = static_cast<double>(m);
    const double v = power < 0 ? magnitude / kPowersOfTen[-power] : magnitude * kPowersOfTen[power];
    value = negative ? -v : v;
    return true;
  }
  const std::from_chars_result r = std::from_chars(number, end, value);
  return r.ec == std::errc() && r.ptr == end;
}

// Whether the token is `word` (in small letters) in any case: only ASCII letters fold.
bool IsWord(std::string_view token, std::string_view word) {
  if (token.size() != word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if ((token[i] | 0x20) != word[i]) return false;
  }
  return true;
}

// 1 for yes, 0 for no, -1 for any other token.
int YesNo(std::string_view t) {
  if (IsWord(t, "yes")) return 1;
  if (IsWord(t, "no")) return 0;
  return -1;
}

// Whether both streams' next bytes are written alike for a while: the common paths pass such a
// stretch faster, once the check has read the value they stand in.
bool WrittenAlike(CheckStream& first, CheckStream& second) {
  const std::string_view a = first.BufferedWithCurrent(), b = second.BufferedWithCurrent();
  return a.size() >= kSameAhead && b.size() >= kSameAhead &&
         std::memcmp(a.data(), b.data(), kSameAhead) == 0;
}

// Passes the tokens both streams hold alike, however the blanks before and between them are
// spelled (and with letters folded when `fold`); when `kind` is given, only while the first
// stream's tokens are values that the common values would pass (CommonValuesPrefix). The walk
// goes first, in a window of the first stream that grows while tokens pass (so that a stretch
// that fails soon costs little), and only the bytes it passed are judged as values: bytes past
// the second stream's buffered ones are never judged to be dropped. Where a value fails, the
// walk is made again up to it.
WalkedPairs SkipSameTokens(CheckStream& first, CheckStream& second, const ScanSet& blanks,
                           bool fold, const ValueKind* kind) {
  WalkedPairs walked;
  std::size_t window = 256;
  while (first.IsOpen && second.IsOpen) {
    std::string_view a = first.BufferedWithCurrent();
    const std::string_view b = second.BufferedWithCurrent();
    if (a.empty() || b.empty()) break;

    SameTokens same;
    if (kind != nullptr) {
      a = a.substr(0, window);
      window = std::min(2 * window, std::size_t{CheckStream::kBufferSize});
      same = SameTokensPrefix(a, b, blanks, fold, false);
      if (same.Tokens == 0) break;
      // The values up to the blank after the last token passed.
      const std::string_view walkedA = a.substr(0, same.FirstBytes + 1);
      const ValuesPrefix values = CommonValuesPrefix(walkedA, walkedA, *kind);
      if (values.Values < same.Tokens) {
        same = SameTokensPrefix(a.substr(0, values.Bytes), b, blanks, fold, false);
      }
    } else {
      same = SameTokensPrefix(a, b, blanks, fold, true);
    }
    if (same.Tokens == 0) break;
    walked.Pairs += same.Tokens;
    walked.FirstLineFeeds += same.FirstLineFeeds;
    walked.SecondLineFeeds += same.SecondLineFeeds;
    first.Pass(same.FirstBytes - 1);  // the look-ahead is the first byte of each string
    second.Pass(same.SecondBytes - 1);
  }
  return walked;
}

// Whether a stream's buffered bytes, from its look-ahead, hold a whole first token: one followed
// by a blank, with no byte 26. Without one in both, the walks pair by pair pass nothing, and
// finding that out costs them a batch of the other stream's tokens.
bool HoldsWholeToken(CheckStream& stream) {
  if (!stream.IsOpen) return false;
  const std::string_view bytes = stream.BufferedWithCurrent();
  const auto* const start = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* const end = start + bytes.size();
  const unsigned char* const stop = FindBlankOrEnd(SkipBlankBytes(start, end), end);
  return stop != end && *stop != ScanSet::kEndByte;
}

WalkedPairs Sum(const WalkedPairs& x, const WalkedPairs& y) {
  return {x.Pairs + y.Pairs, x.FirstLineFeeds + y.FirstLineFeeds,
          x.SecondLineFeeds + y.SecondLineFeeds};
}

// The reals passed pair by pair; where `Decimals`, a pair of the same decimal (same_decimals.h)
// passed with no conversion.
template <bool Decimals>
WalkedPairs WalkReals(CheckStream& first, CheckStream& second, double tolerance) {
  return WalkTokenBatches(
      first, second, BlankScan, kLongestToken,
      [tolerance](std::string_view a, std::size_t as, std::size_t ae, std::string_view b,
                  std::size_t bs, std::size_t be) {
        if (Decimals && SameDecimals(a, as, ae, b, bs, be)) return true;
        double x = 0, y = 0;
        if (!(ShortRealValue(a, as, ae, x) || ExactReal(a.substr(as, ae - as), x)) ||
            !(ShortRealValue(b, bs, be, y) || ExactReal(b.substr(bs, be - bs), y))) {
          return false;
        }
        // WithinTolerance(x, y, tolerance, tolerance), inline.
        const double difference = std::fabs(y - x);
        return difference <= tolerance || difference <= tolerance * std::fabs(x);
      });
}

// The values of one kind passed pair by pair.
WalkedPairs WalkValues(CheckStream& first, CheckStream& second, ValueKind kind, double tolerance) {
  switch (kind) {
    case vkInteger64: {
      // The integers spelled alike but for signs and zeros a block at a time, then pair by pair.
      const WalkedPairs canonical = SkipCanonicalIntegers(first, second);
      if (!HoldsWholeToken(first) || !HoldsWholeToken(second)) return canonical;
      return Sum(canonical,
                 WalkIntegerBatches(first, second, 19,
                                    [](std::string_view a, std::size_t as, std::size_t ae,
                                       std::string_view b, std::size_t bs, std::size_t be) {
                                      std::int64_t x = 0, y = 0;
                                      return (ShortIntegerValue(a, as, ae, x) ||
                                              ShortInteger(a.substr(as, ae - as), x)) &&
                                             (ShortIntegerValue(b, bs, be, y) ||
                                              ShortInteger(b.substr(bs, be - bs), y)) &&
                                             x == y;
                                    }));
    }
    case vkReal:
      // Under the scalar variant, every pair converted.
      return ActiveScanVariant() == ScanVariant::kScalar
                 ? WalkReals<false>(first, second, tolerance)
                 : WalkReals<true>(first, second, tolerance);
    case vkYesNo:
      return WalkTokenPairs(first, second, BlankScan, 3, false,
                            [](std::string_view a, std::string_view b) {
                              const int x = YesNo(a);
                              return x >= 0 && x == YesNo(b);
                            });
  }
  return {};
}

}  // namespace

WalkedPairs SkipSpelledValues(CheckStream& first, CheckStream& second, ValueKind kind,
                              double tolerance) {
  // The same tokens a block at a time; where they are spelled otherwise, pair by pair.
  WalkedPairs walked;
  if (WrittenAlike(first, second)) return walked;
  for (;;) {
    const WalkedPairs same = SkipSameTokens(first, second, BlankScan, kind == vkYesNo, &kind);
    const WalkedPairs pairs = HoldsWholeToken(first) && HoldsWholeToken(second)
                                  ? WalkValues(first, second, kind, tolerance)
                                  : WalkedPairs{};
    walked = Sum(walked, Sum(same, pairs));
    if (same.Pairs == 0 && pairs.Pairs == 0) return walked;
  }
}

WalkedPairs SkipSpelledTokens(CheckStream& first, CheckStream& second, const ScanSet& blanks,
                              bool caseSensitive) {
  if (WrittenAlike(first, second)) return {};
  return SkipSameTokens(first, second, blanks, !caseSensitive, nullptr);
}

namespace {

constexpr ScanSet kLineFeedScan{CharSet("\n")};

// A stream's bytes from its look-ahead on, as positions: 0 is the look-ahead, i > 0 the i-th
// byte of the buffered ones.
struct Positions {
  unsigned char current;
  std::string_view bytes;

  [[nodiscard]] unsigned char At(std::size_t i) const {
    return i == 0 ? current : static_cast<unsigned char>(bytes[i - 1]);
  }

  // The line feed that ends the line from `from`: false when none is buffered, or a byte 26
  // comes before it.
  bool LineEnd(std::size_t from, std::size_t& end) const {
    if (from == 0 && current == '\n') {
      end = 0;
      return true;
    }
    const auto* const data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t start = from == 0 ? 0 : from - 1;
    const unsigned char* const stop =
        FindSetOrEnd(kLineFeedScan, data + start, data + bytes.size());
    if (stop == data + bytes.size() || *stop != '\n') return false;
    end = static_cast<std::size_t>(stop - data) + 1;
    return true;
  }

  // The length of the line from `from` to the line feed at `end`, without a carriage return
  // before it.
  [[nodiscard]] std::size_t Length(std::size_t from, std::size_t end) const {
    return end > from && At(end - 1) == '\r' ? end - 1 - from : end - from;
  }
};

// Whether the `length` bytes from positions `i` and `j` are the same.
bool SameBytes(const Positions& a, std::size_t i, const Positions& b, std::size_t j,
               std::size_t length) {
  if (length == 0) return true;
  if (i == 0 || j == 0) {
    if (a.At(i) != b.At(j)) return false;
    ++i;
    ++j;
    --length;
  }
  return std::memcmp(a.bytes.data() + i - 1, b.bytes.data() + j - 1, length) == 0;
}

}  // namespace

std::int64_t SkipSpelledLines(CheckStream& first, CheckStream& second) {
  if (!first.IsOpen || !second.IsOpen || first.AtEnd() || second.AtEnd() ||
      first.Current == ScanSet::kEndByte || second.Current == ScanSet::kEndByte) {
    return 0;
  }
  const std::string_view wholeA = first.BufferedWithCurrent(),
                         wholeB = second.BufferedWithCurrent();
  if (!wholeA.empty() && !wholeB.empty()) {
    // The look-ahead in its place in the buffer: the lines a block pair at a time.
    const LineWalk w =
        WalkCrLfLines(reinterpret_cast<const unsigned char*>(wholeA.data()), wholeA.size(),
                      reinterpret_cast<const unsigned char*>(wholeB.data()), wholeB.size());
    if (w.Lines > 0) {
      first.Pass(w.First - 1);
      second.Pass(w.Second - 1);
    }
    return w.Lines;
  }
  const Positions a{first.Current, first.Buffered()}, b{second.Current, second.Buffered()};
  std::size_t i = 0, j = 0;
  std::int64_t lines = 0;
  for (;;) {
    std::size_t ei = 0, ej = 0;
    if (!a.LineEnd(i, ei) || !b.LineEnd(j, ej)) break;
    const std::size_t length = a.Length(i, ei);
    if (b.Length(j, ej) != length || !SameBytes(a, i, b, j, length)) break;
    i = ei + 1;
    j = ej + 1;
    ++lines;
  }
  if (lines > 0) {
    first.Pass(i - 1);
    second.Pass(j - 1);
  }
  return lines;
}
