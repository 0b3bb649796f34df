// The fast paths for outputs spelled otherwise (support/internal/spelled_alike.h) against the
// checks' reading one value at a time.
//
// Each case is an answer and an output holding the same values, each spelled at random (other
// blanks, signs and leading zeros, other digits of a real, other letters' case, CR LF for LF),
// and often one planted difference: a value that differs, starting at every offset of a block of
// 64 bytes, in the block before the first buffer's end and in one within it. A child process
// reads the two files as a check does, value by value to the first difference or the end, and
// writes where it stopped (the value's number, both streams' offsets and lines, and what it read
// there); it does so once one value at a time, and once taking the fast path before each value,
// with every scan variant. Both must end the same way, byte for byte; and the one-at-a-time
// reading must stop at the difference planted (or at the end when there is none).

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "checks/token_rules.h"
#include "support/common_run.h"
#include "support/common_values.h"
#include "support/compare.h"
#include "support/internal/canonical_integers.h"
#include "support/internal/same_decimals.h"
#include "support/internal/same_integers.h"
#include "support/internal/short_values.h"
#include "support/internal/spelled_alike.h"
#include "support/internal/token_walk.h"
#include "support/real_syntax.h"
#include "support/scan/blank_scan.h"
#include "support/stream.h"
#include "support/tolerance.h"
#include "tests/support/child.h"
#include "tests/support/scan_variants.h"
#include "tests/support/scratch.h"

namespace {

using tests::ChildResult;
using tests::RunInChild;

constexpr std::size_t kBuffer = CheckStream::kBufferSize;
constexpr double kTolerance = 1e-6;

// kRoundTrip: reals within no tolerance, the answer's as m·10^p, the output's as printf's
// "%.17g" of the answer's double (the same double, spelled otherwise).
enum class Kind { kIntegers, kReals, kRoundTrip, kYesNo, kTokens, kFoldedTokens, kLines };

const char* KindName(Kind k) {
  switch (k) {
    case Kind::kIntegers: return "Integers";
    case Kind::kReals: return "Reals";
    case Kind::kRoundTrip: return "RoundTrip";
    case Kind::kYesNo: return "YesNo";
    case Kind::kTokens: return "Tokens";
    case Kind::kFoldedTokens: return "FoldedTokens";
    case Kind::kLines: return "Lines";
  }
  return "?";
}

// ---- spellings ----------------------------------------------------------------------------

// One value written twice, as the answer and as the output may write it (equal under the
// check's rules), or, when `differ`, with the output's value another.
struct Pair {
  std::string answer;
  std::string output;
};

std::string SomeBlanks(std::mt19937& r, bool folded) {
  static const char* const kExact[] = {" ",    " ",  " ",   "\n",    "\t",
                                       "\r\n", "  ", " \n", "\t\t ", " \r\n"};
  static const char* const kMore[] = {"\f", "\v", " \v\n"};
  if (folded && r() % 8 == 0) return kMore[r() % 3];
  return kExact[r() % 10];
}

std::string Cased(std::string s, std::mt19937& r) {
  for (char& c : s) {
    if (r() % 2 == 0 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) c ^= 0x20;
  }
  return s;
}

// `longZeros`: leading zeros up to a few blocks long, now and then.
std::string IntegerSpelling(std::int64_t v, std::mt19937& r, bool longZeros = false) {
  const std::uint64_t magnitude =
      v < 0 ? static_cast<std::uint64_t>(-(v + 1)) + 1 : static_cast<std::uint64_t>(v);
  const std::string digits = std::to_string(magnitude);
  const std::string zeros(longZeros && r() % 8 == 0 ? r() % 200
                          : r() % 4 == 0            ? r() % 3 + 1
                                                    : 0,
                          '0');
  const std::string sign = v < 0 ? "-" : r() % 3 == 0 ? "+" : v == 0 && r() % 4 == 0 ? "-" : "";
  return sign + zeros + digits;
}

std::int64_t RandomInteger(std::mt19937_64& r) {
  switch (r() % 6) {
    case 0: return static_cast<std::int64_t>(r() % 10);
    case 1: return static_cast<std::int64_t>(r() % 2000) - 1000;
    case 2: return static_cast<std::int64_t>(r());  // up to 19 digits
    case 3: return r() % 2 ? INT64_MAX : INT64_MIN;
    default: return static_cast<std::int64_t>(r() % 1000000000000000000) * (r() % 2 ? 1 : -1);
  }
}

// A real as a decimal of `digits` after the point, then as a writing of that decimal: with
// trailing zeros, without them, in exponent form.
std::string RealSpelling(std::int64_t units, int digits, std::mt19937& r) {
  const bool negative = units < 0;
  std::string s = std::to_string(negative ? -units : units);
  if (static_cast<int>(s.size()) <= digits) s.insert(0, digits + 1 - s.size(), '0');
  std::string whole = s.substr(0, s.size() - digits), fraction = s.substr(s.size() - digits);
  switch (r() % 5) {
    case 0: fraction += std::string(r() % 5, '0'); break;
    case 1:
      while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
      break;
    case 2: {  // exponent form: digits moved behind the point
      const int shift = static_cast<int>(r() % 3);
      std::string all = whole + fraction;
      const std::size_t point =
          whole.size() > static_cast<std::size_t>(shift) ? whole.size() - shift : 0;
      const int exponent = static_cast<int>(whole.size() - point);
      std::string text = all.substr(0, point);
      if (text.empty()) text = "0";
      text += "." + all.substr(point);
      return (negative  ? "-"
              : r() % 2 ? "+"
                        : "") +
             text + (r() % 2 ? "e" : "E") + (r() % 2 ? "+" : "") + std::to_string(exponent);
    }
    case 3:
      if (whole == "0" && !fraction.empty() && r() % 2) whole.clear();  // ".5"
      break;
    default: break;
  }
  std::string text = whole + (fraction.empty() ? (r() % 2 ? "." : "") : "." + fraction);
  if (text == "." || text.empty()) text = "0";
  return (negative ? "-" : "") + text;
}

std::string Word(std::mt19937& r) {
  static const char kLetters[] = "abcdefXYZ0123456789.-+e";
  std::string w(r() % 30 == 0 ? 250 + r() % 20 : 1 + r() % 12, 'a');
  for (char& c : w) c = kLetters[r() % (sizeof kLetters - 1)];
  return w;
}

// A token of the output that the check does not read as a value of the kind: a presentation
// error where a difference is planted, one time in three.
const char* Malformed(Kind kind, std::mt19937& r) {
  static const char* const kIntegers[] = {"9223372036854775808",
                                          "-9223372036854775809",
                                          "99999999999999999999",
                                          "1x",
                                          "+",
                                          "-",
                                          "0x10",
                                          "$"};
  static const char* const kReals[] = {".",   "e5",  "1e",  "-",     "1.2.3",  "inf",
                                       "+-1", "1e+", "--1", "0x1p3", "1e99999"};
  static const char* const kYesNo[] = {"yess", "n", "y", "nO!", "ye"};
  switch (kind) {
    case Kind::kIntegers: return kIntegers[r() % (sizeof kIntegers / sizeof *kIntegers)];
    case Kind::kReals: return kReals[r() % (sizeof kReals / sizeof *kReals)];
    case Kind::kYesNo: return kYesNo[r() % (sizeof kYesNo / sizeof *kYesNo)];
    default: return nullptr;
  }
}

// How a case's integers are spelled: as any, mostly of at most 12 digits (so that long
// stretches are canonical strings of the same values), and the same with long leading zeros.
enum class Integers { kAny, kShort, kLongZeros };

Pair MakePair(Kind kind, std::mt19937& r, std::mt19937_64& r64, bool differ,
              Integers integers = Integers::kAny) {
  if (differ && Malformed(kind, r) != nullptr && r() % 3 == 0) {
    const Pair p = MakePair(kind, r, r64, false, integers);
    return {p.answer, Malformed(kind, r)};
  }
  switch (kind) {
    case Kind::kIntegers: {
      std::int64_t v = RandomInteger(r64);
      if (integers != Integers::kAny && r() % 256 != 0) v %= 1000000000000;
      const std::int64_t w = differ ? (v == INT64_MAX ? v - 1 : v + 1) : v;
      const bool longZeros = integers == Integers::kLongZeros;
      return {IntegerSpelling(v, r, longZeros), IntegerSpelling(w, r, longZeros)};
    }
    case Kind::kReals: {
      const int digits = static_cast<int>(r() % 7);
      const auto units = static_cast<std::int64_t>(r64() % 20000000) - 10000000;
      const std::int64_t scale = static_cast<std::int64_t>(std::pow(10, digits));
      // A difference past both tolerances: twice the value, one more unit of the whole part.
      const std::int64_t other = differ ? 2 * units + (units < 0 ? -scale : scale) : units;
      if (r() % 40 == 0 && !differ) {
        static const char* const kOdd[][2] = {
            {"1.", "1"},
            {".5", "+0.50"},
            {"-0", "0.0e0"},
            {"1e+0005", "100000"},
            {"5E-3", ".005"},
            {"1.e1", "10"},
            {"0.1e-320", "0e0"},
            {"12345678901234567890123456789012345678901234567890123456789012345678901234.5",
             "1.23456789012345678901234567890123456789012345678901234567890123456789012345e73"}};
        const auto& odd = kOdd[r() % (sizeof kOdd / sizeof kOdd[0])];
        return {odd[0], odd[1]};
      }
      return {RealSpelling(units, digits, r), RealSpelling(other, digits, r)};
    }
    case Kind::kRoundTrip: {
      const std::uint64_t m = r64() % 1000000000000000;  // up to 15 digits
      const int power = static_cast<int>(r() % 45) - 22;
      const std::string answer = std::to_string(m) + "e" + std::to_string(power);
      const double v = *ParseReal(answer);
      char text[40];
      std::snprintf(text, sizeof text, "%.17g", differ ? std::nextafter(v, 1e300) : v);
      return {answer, text};
    }
    case Kind::kYesNo: {
      const bool yes = r() % 2;
      const bool other = differ ? !yes : yes;
      return {Cased(yes ? "yes" : "no", r), Cased(other ? "yes" : "no", r)};
    }
    case Kind::kTokens:
    case Kind::kFoldedTokens: {
      const std::string w = Word(r);
      std::string o = kind == Kind::kFoldedTokens ? Cased(w, r) : w;
      if (differ) o[r() % o.size()] = '#';
      return {w, o};
    }
    case Kind::kLines: {
      std::string line;
      const int words = static_cast<int>(r() % 8);
      for (int i = 0; i < words; ++i) line += (i ? (r() % 9 ? " " : "\r") : "") + Word(r);
      std::string o = line;
      if (differ) o += r() % 2 || o.empty() ? "#" : "";
      if (differ && o == line) o[r() % o.size()] = '#';
      return {line, o};
    }
  }
  return {};
}

struct Case {
  std::string name;
  std::string answer;
  std::string output;
  std::int64_t planted = 0;  // the number of the value planted to differ, or 0
  std::int64_t values = 0;   // values before the planted one, or in all
  std::string malformed;     // the output's token planted, when it is no value
};

// `values` values; when `plantAt` is not 0, the output's value there starts at that offset and
// differs.
Case MakeCase(Kind kind, std::uint32_t seed, std::size_t values, std::size_t plantAt,
              Integers integers = Integers::kAny) {
  std::mt19937 r(seed);
  std::mt19937_64 r64(seed);
  const bool folded = kind == Kind::kFoldedTokens;
  const bool lines = kind == Kind::kLines;
  Case c;
  for (std::size_t n = 1; n <= values; ++n) {
    // (No value before is longer than the reach, so none starts past the offset.)
    const std::size_t reach = lines ? 2000 : 300;
    const bool plant = plantAt != 0 && c.planted == 0 && c.output.size() + reach >= plantAt;
    if (plant && !lines) {
      while (c.output.size() < plantAt) c.output += ' ';
    }
    Pair p = MakePair(kind, r, r64, plant, integers);
    if (plant && lines) {  // a line that differs at the offset
      p.answer = std::string(plantAt - c.output.size() + 10, 'x');
      p.output = p.answer;
      p.output[plantAt - c.output.size()] = '#';
    }
    if (plant) c.planted = static_cast<std::int64_t>(n);
    if (plant && Malformed(kind, r) != nullptr) c.malformed = p.output;
    if (c.planted == 0) c.values = static_cast<std::int64_t>(n);
    if (lines) {
      c.answer += p.answer + "\n";
      c.output += p.output + (r() % 2 ? "\r\n" : "\n");
    } else {
      c.answer += p.answer + SomeBlanks(r, folded);
      c.output += p.output + SomeBlanks(r, folded);
    }
  }
  return c;
}

// ---- the reading of a check ---------------------------------------------------------------

// Reads the two files value by value as the check of `kind` does, taking the fast path before
// each when `fast`, and writes where it stopped to standard output.
void Read(Kind kind, bool fast, const std::string& answerPath, const std::string& outputPath) {
  static CheckStream answer, output;
  answer.Open(answerPath, skAnswer);
  output.Open(outputPath, skOutput);
  const TokenRules rules =
      kind == Kind::kFoldedTokens ? TokenRules{ValidatorBlanks, false} : ExactRules;
  const HeldScanSet blanks = PreparedScan(rules.Blanks);
  const double tolerance = kind == Kind::kReals ? kTolerance : 0;
  std::int64_t answerLines = 1, outputLines = 1;
  std::int64_t passed = 0;  // values passed by the fast paths, written to standard error
  auto note = [&] {
    if (!fast) return;
    const std::string text = std::to_string(passed);
    if (write(2, text.data(), text.size()) < 0) _exit(97);
  };
  auto stop = [&](std::int64_t n, const std::string& what) {
    note();
    tests::Note("value " + std::to_string(n) + " at " + std::to_string(answer.Offset()) + "/" +
                std::to_string(output.Offset()) + " lines " + std::to_string(answerLines) + "/" +
                std::to_string(outputLines) + ": " + what + "\n");
  };
  for (std::int64_t n = 1;; ++n) {
    if (kind == Kind::kLines) {
      if (fast) {
        const std::int64_t common = SkipCommonRun(answer, output, CharSet("\n")).LineFeeds;
        const std::int64_t spelled = SkipSpelledLines(answer, output);
        n += common + spelled;
        passed += common + spelled;
      }
      if (answer.AtEnd() || output.AtEnd()) return stop(n, "end");
      const Comparison c = CompareLines(answer, output);
      if (!c.Same)
        return stop(n, std::string(c.Expected.View()) + "|" + std::string(c.Received.View()));
      continue;
    }
    if (kind == Kind::kTokens || kind == Kind::kFoldedTokens) {
      if (fast) {
        const WalkedPairs w = SkipSpelledTokens(answer, output, *blanks, rules.CaseSensitive);
        n += w.Pairs;
        passed += w.Pairs;
        answerLines += w.FirstLineFeeds;
        outputLines += w.SecondLineFeeds;
      }
      answerLines += SkipCountingLineFeeds(answer, rules.Blanks);
      outputLines += SkipCountingLineFeeds(output, rules.Blanks);
      if (answer.AtEnd() || output.AtEnd()) return stop(n, "end");
      const Comparison c = CompareTokens(answer, output, rules.Blanks, rules.CaseSensitive);
      if (!c.Same)
        return stop(n, std::string(c.Expected.View()) + "|" + std::string(c.Received.View()));
      continue;
    }
    if (fast) {
      const ValueKind k = kind == Kind::kIntegers ? vkInteger64
                          : kind == Kind::kYesNo  ? vkYesNo
                                                  : vkReal;
      const std::int64_t common = SkipCommonValues(answer, output, k).Tokens;
      const std::int64_t spelled = SkipSpelledValues(answer, output, k, tolerance).Pairs;
      n += common + spelled;
      passed += common + spelled;
    }
    const bool answerEnded = answer.SeekEnd();
    if (output.SeekEnd() || answerEnded) return stop(n, "end");
    if (kind == Kind::kIntegers) {
      const std::int64_t e = answer.ReadInteger64(), g = output.ReadInteger64();
      if (e != g) return stop(n, std::to_string(e) + "|" + std::to_string(g));
    } else if (kind == Kind::kReals || kind == Kind::kRoundTrip) {
      const double e = answer.ReadReal(), g = output.ReadReal();
      if (!WithinTolerance(e, g, tolerance, tolerance)) {
        char text[80];
        std::snprintf(text, sizeof text, "%.17g|%.17g", e, g);
        return stop(n, text);
      }
    } else {
      // As the yes/no check reads them: any other token ends the reading.
      auto read = [](CheckStream& stream) {
        const Text t = stream.ReadToken(Blanks, Blanks);
        std::string folded(t.View());
        for (char& c : folded) c = static_cast<char>(c | 0x20);
        if (folded != "yes" && folded != "no") {
          stream.StreamError(Text("no yes or no: ") + t, rcPresentationError);
        }
        return t;
      };
      const Text e = read(answer), g = read(output);
      if ((e.View()[0] | 0x20) != (g.View()[0] | 0x20)) {
        return stop(n, std::string(e.View()) + "|" + std::string(g.View()));
      }
    }
  }
}

class SpelledTest : public ::testing::TestWithParam<Kind> {
 protected:
  // Both readings of the case, with every variant, end alike; the one-at-a-time reading stops
  // at the planted value.
  void Check(const Case& c) {
    if (HasFailure()) return;
    const std::string a = dir_.Write("answer.txt", c.answer);
    const std::string o = dir_.Write("output.txt", c.output);
    const Kind kind = GetParam();
    const ChildResult expected = RunInChild([&] {
      UseScanVariant(ScanVariant::kScalar);
      Read(kind, false, a, o);
    });
    // A malformed token planted ends the process with a presentation error.
    const bool ended = c.planted != 0 && expected.exitCode != tests::kReturned;
    if (!ended) {
      ASSERT_EQ(expected.exitCode, tests::kReturned) << c.name << "\n"
                                                     << testing::PrintToString(expected);
    }
    const std::string at = "value " + std::to_string(c.planted) + " ";
    if (ended) {
      ASSERT_NE(expected.err.find(c.malformed), std::string::npos)
          << c.name << ": " << expected.err;
    } else if (c.planted != 0) {
      ASSERT_EQ(expected.out.rfind(at, 0), 0u) << c.name << ": " << expected.out;
    } else {
      ASSERT_NE(expected.out.find(": end"), std::string::npos) << c.name << ": " << expected.out;
    }
    for (ScanVariant v : kVariants) {
      if (!ScanVariantAvailable(v)) continue;
      const ChildResult fast = RunInChild([&] {
        UseScanVariant(v);
        Read(kind, true, a, o);
      });
      ASSERT_EQ(fast.exitCode, expected.exitCode) << static_cast<int>(v) << ": " << c.name;
      ASSERT_EQ(fast.out, expected.out) << "variant " << static_cast<int>(v) << ": " << c.name;
      if (ended) {
        ASSERT_EQ(fast.err, expected.err) << static_cast<int>(v) << ": " << c.name;
      }
      // Most values of a long case pass through the fast paths (which shows that they ran).
      if (c.planted == 0) {
        ASSERT_GT(std::stoll(fast.err), c.values / 2) << static_cast<int>(v) << ": " << c.name;
      }
      // Every real converted on the fast path is the double ParseReal gives: none is left to
      // the check but those that a buffer's end cuts, and the one after each.
      if (c.planted == 0 && kind == Kind::kRoundTrip) {
        const auto cut =
            static_cast<std::int64_t>(2 * (c.answer.size() + c.output.size()) / kBuffer);
        ASSERT_GE(std::stoll(fast.err), c.values - cut - 2)
            << static_cast<int>(v) << ": " << c.name;
      }
    }
  }

  tests::ScratchDir dir_{"spelled"};
};

TEST_P(SpelledTest, TheSameValuesSpelledAtRandomAcrossBufferEnds) {
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    Case c = MakeCase(GetParam(), seed, 30000, 0);
    c.name = "seed " + std::to_string(seed);
    Check(c);
  }
}

TEST_P(SpelledTest, ADifferenceAtEveryOffsetOfABlock) {
  for (std::size_t block : {std::size_t{640}, kBuffer - 64}) {
    for (std::size_t offset = 0; offset < 64; ++offset) {
      Case c =
          MakeCase(GetParam(), static_cast<std::uint32_t>(100 + offset), 14000, block + offset);
      c.name = "difference at " + std::to_string(block + offset);
      Check(c);
    }
  }
}

// Values the common values leave to the check (19 digits, more than 18 with leading zeros, a
// real of more than a block), written alike in both but for the blanks, among short ones, and
// then a token written alike that the check does not read as a value: the walk passes their
// tokens, the values it passed are judged after it, and it is walked again up to the first one
// left, so that the check reads that token itself and ends.
class LongValuesTest : public SpelledTest {};

TEST_P(LongValuesTest, ValuesLeftToTheCheckAmongTokensWrittenAlike) {
  static const char* const kIntegers[] = {"1234567890123456789", "-9223372036854775808",
                                          "0000000000000000000042", "+000000000000000000007"};
  static const char* const kReals[] = {
      "0.000000000000000000000000000000000000000000000000000000000000000000001234",
      "-1.0000000000000000000000000000000000000000000000000000000000000000000000000e-3",
      "123456789012345678901234567890123456789012345678901234567890123456789"};
  static const char* const kNoIntegers[] = {"99999999999999999999", "1x", "-"};
  static const char* const kNoReals[] = {"1.2.3", "inf", "1e99999"};
  const bool integers = GetParam() == Kind::kIntegers;
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    std::mt19937 r(seed);
    std::mt19937_64 r64(seed);
    Case c;
    c.name = "seed " + std::to_string(seed);
    // With the first three seeds no token of the check's own, so that the case ends alike.
    const std::size_t last = seed <= 3 ? 20000 : 4000 * seed + r() % 500;
    for (std::size_t n = 1; n <= last; ++n) {
      std::string value;
      if (n == last && seed > 3) {
        value = integers ? kNoIntegers[seed % 3] : kNoReals[seed % 3];
        c.planted = static_cast<std::int64_t>(n);
        c.malformed = value;
      } else if (r() % (seed * 20) == 0) {
        value = integers ? kIntegers[r() % 4] : kReals[r() % 3];
      } else {
        value = MakePair(GetParam(), r, r64, false).answer;
      }
      c.answer += value + SomeBlanks(r, false);
      c.output += value + SomeBlanks(r, false);
      if (c.planted == 0) c.values = static_cast<std::int64_t>(n);
    }
    for (int n = 0; n < 200; ++n) {  // values after the one left, for the walk to see
      const std::string value = MakePair(GetParam(), r, r64, false).answer;
      c.answer += value + " ";
      c.output += value + "\n";
    }
    Check(c);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, LongValuesTest, ::testing::Values(Kind::kIntegers, Kind::kReals),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                           return std::string(KindName(info.param));
                         });

// Integers with leading zeros up to a few blocks long, '+', "-0", 19 digits and tokens of more
// than 255 bytes among them, the same in both or one planted to differ at every offset of a
// block: the canonical strings and the walk after them against the one-at-a-time reading.
class LongZerosTest : public SpelledTest {};

TEST_P(LongZerosTest, LeadingZerosAcrossBlocksAndBufferEnds) {
  for (std::uint32_t seed = 1; seed <= 3; ++seed) {
    Case c = MakeCase(GetParam(), 500 + seed, 20000, 0, Integers::kLongZeros);
    c.name = "seed " + std::to_string(500 + seed);
    Check(c);
  }
  for (std::size_t block : {std::size_t{1280}, kBuffer - 64}) {
    for (std::size_t offset = 0; offset < 64; ++offset) {
      Case c = MakeCase(GetParam(), static_cast<std::uint32_t>(700 + offset), 9000, block + offset,
                        Integers::kLongZeros);
      c.name = "difference at " + std::to_string(block + offset);
      Check(c);
    }
  }
}

// The same, and short zeros, with the answer written as a jury's often is: no '+' or leading
// zero, single blanks.
TEST_P(LongZerosTest, AnAnswerWithoutSignsOrZeros) {
  const auto plainly = [](const std::string& answer) {
    std::string out;
    std::size_t i = 0, n = 0;
    for (;;) {
      while (i < answer.size() && Blanks.Contains(static_cast<unsigned char>(answer[i]))) ++i;
      if (i == answer.size()) return out;
      const std::size_t start = i;
      while (i < answer.size() && !Blanks.Contains(static_cast<unsigned char>(answer[i]))) ++i;
      std::string token = answer.substr(start, i - start);
      const bool minus = token[0] == '-';
      if (token[0] == '-' || token[0] == '+') token.erase(0, 1);
      const std::size_t first = token.find_first_not_of('0');
      token = first == std::string::npos ? "0" : token.substr(first);
      out += (minus ? "-" : "") + token + (++n % 10 == 0 ? "\n" : " ");
    }
  };
  for (std::size_t block : {std::size_t{1280}, kBuffer - 64}) {
    for (std::size_t offset = 0; offset < 64; offset += 3) {
      Case c = MakeCase(GetParam(), static_cast<std::uint32_t>(900 + offset), 9000, block + offset,
                        offset % 2 ? Integers::kShort : Integers::kLongZeros);
      c.answer = plainly(c.answer);
      c.name = "plain answer, difference at " + std::to_string(block + offset);
      Check(c);
    }
  }
  Case c = MakeCase(GetParam(), 999, 30000, 0, Integers::kShort);
  c.answer = plainly(c.answer);
  c.name = "plain answer";
  Check(c);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LongZerosTest, ::testing::Values(Kind::kIntegers),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                           return std::string(KindName(info.param));
                         });

INSTANTIATE_TEST_SUITE_P(Kinds, SpelledTest,
                         ::testing::Values(Kind::kIntegers, Kind::kReals, Kind::kRoundTrip,
                                           Kind::kYesNo, Kind::kTokens, Kind::kFoldedTokens,
                                           Kind::kLines),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                           return std::string(KindName(info.param));
                         });

// ---- the parts of the fast paths, against plain models --------------------------------------

// A token of random bytes drawn mostly from `alphabet`, `length` long.
std::string RandomToken(std::mt19937& r, std::size_t length, std::string_view alphabet) {
  std::string t(length, '0');
  for (char& c : t) c = alphabet[r() % alphabet.size()];
  return t;
}

// The bytes before a token: random digits and letters (the loads may read them), and a space.
std::string Before(std::mt19937& r) {
  const std::size_t n = r() % 4 == 0 ? r() % 30 : 24 + r() % 10;
  return RandomToken(r, n, "0123456789.e-") + " ";
}

// A plain reading of an integer token: an optional sign, 1 to 18 digits.
bool PlainInteger(const std::string& t, std::int64_t& value) {
  std::size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
  if (t.size() - i < 1 || t.size() - i > 18) return false;
  std::int64_t v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + (t[i] - '0');
  }
  value = t[0] == '-' ? -v : v;
  return true;
}

TEST(ShortValuesTest, IntegersAreThoseOfAPlainReading) {
  std::mt19937 r(7);
  int fast = 0;
  for (int n = 0; n < 200000; ++n) {
    const std::size_t length = 1 + r() % 21;
    std::string t = RandomToken(r, length, r() % 4 ? "0123456789" : "0123456789+-/:x ");
    if (r() % 3 == 0) t[0] = "+-"[r() % 2];
    const std::string before = Before(r),
                      text = before + t + " " + RandomToken(r, 30, "0123456789");
    std::int64_t value = 0, expected = 0;
    const bool plain = PlainInteger(t, expected);
    const std::size_t start = before.size(), stop = start + t.size();
    if (ShortIntegerValue(text, start, stop, value)) {
      ++fast;
      ASSERT_TRUE(plain) << t;
      ASSERT_EQ(value, expected) << t;
    } else {
      // Only a token too near the start of the bytes is left to the plain reading.
      ASSERT_FALSE(plain && stop >= 24) << t;
    }
  }
  EXPECT_GT(fast, 50000);
}

// An integer token for a pair: mostly a spelling of `v` (signs, leading zeros), else random bytes
// of the integers' alphabet and a few others.
std::string IntegerToken(std::mt19937& r, std::int64_t v) {
  if (r() % 4 != 0) {
    std::string t = IntegerSpelling(v, r);
    if (r() % 3 == 0) t.insert(t[0] == '-' || t[0] == '+', std::string(r() % 12, '0'));
    return t;
  }
  std::string t = RandomToken(r, 1 + r() % 18, r() % 2 ? "0123456789" : "0123456789+-/:x ");
  if (r() % 3 == 0) t[0] = "+-"[r() % 2];
  return t;
}

// Whether SameShortIntegers judges with vectors in this build (else it refuses every pair).
#if defined(__SSE2__)
constexpr bool kIntegerVectors = true;
#else
constexpr bool kIntegerVectors = false;
#endif

TEST(ShortValuesTest, SameIntegersAreThoseOfAPlainReading) {
  std::mt19937 r(11);
  std::mt19937_64 r64(11);
  int fast = 0;
  for (int n = 0; n < 200000; ++n) {
    const std::int64_t v = r() % 2 ? static_cast<std::int64_t>(r() % 2000) - 1000
                                   : RandomInteger(r64) / static_cast<std::int64_t>(1 + r() % 1000);
    const std::int64_t w = r() % 3 == 0 ? v + 1 - static_cast<std::int64_t>(r() % 3) : v;
    const std::string t = IntegerToken(r, v), u = r() % 8 == 0 ? t : IntegerToken(r, w);
    const std::string a = Before(r) + t + " 12", b = Before(r) + u + "\n";
    const std::size_t as = a.size() - 3 - t.size(), bs = b.size() - 1 - u.size();
    std::int64_t x = 0, y = 0;
    const bool same = PlainInteger(t, x) && PlainInteger(u, y) && x == y;
    // Promised: tokens of at most 16 bytes, ending 16 bytes or more in, both with a '-' or neither.
    const bool promised = same && t.size() <= 16 && u.size() <= 16 && as + t.size() >= 16 &&
                          bs + u.size() >= 16 && (t[0] == '-') == (u[0] == '-');
    const bool judged = SameShortIntegers(a, as, as + t.size(), b, bs, bs + u.size());
    ASSERT_TRUE(!judged || same) << t << " " << u;
    ASSERT_TRUE(judged || !promised || !kIntegerVectors) << t << " " << u;
    fast += judged;
  }
  EXPECT_GT(fast, kIntegerVectors ? 40000 : -1);
}

// A plain reading of a real token: an optional sign, digits, optionally a point and digits (at
// least one digit in all), optionally an exponent of an optional sign and digits; the value is
// strtod's.
bool PlainReal(const std::string& t, double& value) {
  std::size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0, digits = 0;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) ++digits;
  if (i < t.size() && t[i] == '.') {
    for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) ++digits;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    const std::size_t from = i;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
    }
    if (i == from) return false;
  }
  if (i != t.size()) return false;
  value = std::strtod(t.c_str(), nullptr);
  return true;
}

// Whether the token is one that ShortRealValue promises to convert: digits and a point of at
// most 15 bytes, digits on both sides of a point, 1 to 4 exponent digits, a power of ten from -22
// to 22.
bool PromisedReal(const std::string& t) {
  std::size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
  const std::size_t from = i;
  int whole = 0, fraction = 0, exponent = 0, power = 0;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) ++whole;
  if (whole == 0) return false;
  if (i < t.size() && t[i] == '.') {
    for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) ++fraction;
    if (fraction == 0) return false;
  }
  if (i - from > 15) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    const bool down = i < t.size() && t[i] == '-';
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
      if (++exponent <= 4) power = power * 10 + (t[i] - '0');
    }
    if (exponent == 0 || exponent > 4) return false;
    if (down) power = -power;
  }
  power -= fraction;
  return i == t.size() && power >= -22 && power <= 22;
}

std::string RandomReal(std::mt19937& r) {
  std::string t = r() % 3 == 0 ? std::string(1, "+-"[r() % 2]) : "";
  t += RandomToken(r, r() % 10 == 0 ? r() % 18 : 1 + r() % 6, "0123456789");
  if (r() % 4 != 0) t += "." + RandomToken(r, r() % 10 == 0 ? r() % 18 : r() % 11, "0123456789");
  if (r() % 3 == 0) {
    t += r() % 2 ? "e" : "E";
    if (r() % 2) t += "+-"[r() % 2];
    t += RandomToken(r, r() % 6, r() % 2 ? "0" : "0123456789");
  }
  if (r() % 5 == 0 && !t.empty()) {  // a byte changed
    static const char kOthers[] = "+-.eE/:aZ 0\x80\xff\x1a";
    t[r() % t.size()] = kOthers[r() % (sizeof kOthers - 1)];
  }
  return t.empty() ? "." : t;
}

TEST(ShortValuesTest, RealsAreThoseOfAPlainReading) {
  std::mt19937 r(11);
  int fast = 0;
  for (int n = 0; n < 300000; ++n) {
    const std::string t = RandomReal(r);
    const std::string before = Before(r);
    std::string text = before + t + " ";
    text += RandomToken(r, r() % 4 == 0 ? r() % 16 : 20, "0123456789");
    const std::size_t start = before.size(), stop = start + t.size();
    double value = 0, expected = 0;
    const bool plain = PlainReal(t, expected);
    if (ShortRealValue(text, start, stop, value)) {
      ++fast;
      ASSERT_TRUE(plain) << t;
      ASSERT_EQ(std::memcmp(&value, &expected, sizeof value), 0)
          << t << ": " << value << " against " << expected;
    } else {
#ifdef __SIZEOF_INT128__
      // Only a token too near the end of the bytes is left to the plain reading.
      ASSERT_FALSE(PromisedReal(t) && stop + 16 <= text.size()) << t;
#endif
    }
  }
#ifdef __SIZEOF_INT128__
  EXPECT_GT(fast, 100000);
#endif
}

// Every length of digits a real may have on the eight-byte conversion's promise (1 to 15 digits,
// the point at every place between two of them, or none), every length of exponent from none to
// 5 digits, and every number of bytes before the token from 0 to 24: the bytes before decide
// whether the digits are read by one vector from 17 bytes before their end, or from the words
// that end at them. Each value is strtod's, bit for bit; each token promised is taken.
TEST(ShortValuesTest, EveryLengthOfDigitsAndExponentAtEveryDistanceFromTheStart) {
  static const char* const kExponents[] = {"",       "e0",     "E7",     "e-3",     "e+22", "E-022",
                                           "e+0019", "e-0021", "e12345", "e-00001", "e"};
  std::mt19937 r(29);
  int fast = 0;
  for (std::size_t count = 1; count <= 15; ++count) {
    for (std::size_t point = 0; point < count; ++point) {  // digits before it; 0: no point
      for (const char* exponent : kExponents) {
        for (std::size_t before = 0; before <= 24; ++before) {
          std::string digits = RandomToken(r, count, "0123456789");
          if (r() % 3 == 0) digits[0] = '0';
          if (point != 0) digits.insert(point, ".");
          const std::string t = std::string(r() % 3 == 0 ? "-" : "") + digits + exponent;
          const std::string text = RandomToken(r, before, "9.e-") + t + " " + std::string(20, '7');
          double value = 0, expected = 0;
          ASSERT_EQ(PlainReal(t, expected), std::string_view(exponent) != "e") << t;
          if (ShortRealValue(text, before, before + t.size(), value)) {
            ++fast;
            ASSERT_EQ(std::memcmp(&value, &expected, sizeof value), 0)
                << t << " after " << before << ": " << value << " against " << expected;
          } else {
#ifdef __SIZEOF_INT128__
            ASSERT_FALSE(PromisedReal(t)) << t << " after " << before;
#endif
          }
        }
      }
    }
  }
#ifdef __SIZEOF_INT128__
  EXPECT_GT(fast, 15000);
#endif
}

// A plain model of two real tokens that write the same decimal: both of the syntax with no
// exponent, the same sign, and the same digits once the fractions are made as long and the
// leading zeros dropped.
bool PlainSameDecimal(const std::string& x, const std::string& y) {
  auto parts = [](const std::string& t, bool& negative, std::string& digits, std::size_t& scale) {
    double ignored = 0;
    if (t.find_first_of("eE") != std::string::npos || !PlainReal(t, ignored)) return false;
    negative = t[0] == '-';
    const std::size_t from = t[0] == '-' || t[0] == '+' ? 1 : 0;
    const std::size_t point = t.find('.');
    digits = t.substr(from);
    scale = 0;
    if (point != std::string::npos) {
      digits.erase(point - from, 1);
      scale = t.size() - point - 1;
    }
    return true;
  };
  bool nx = false, ny = false;
  std::string dx, dy;
  std::size_t sx = 0, sy = 0;
  if (!parts(x, nx, dx, sx) || !parts(y, ny, dy, sy) || nx != ny) return false;
  dx += std::string(std::max(sx, sy) - sx, '0');
  dy += std::string(std::max(sx, sy) - sy, '0');
  dx.erase(0, std::min(dx.find_first_not_of('0'), dx.size()));
  dy.erase(0, std::min(dy.find_first_not_of('0'), dy.size()));
  return dx == dy;
}

// A real token with no exponent, and what may follow it to make another: more zeros (the same
// decimal, after a point), or a tail that makes another value or no real.
std::string ShortDecimal(std::mt19937& r) {
  std::string t = r() % 3 == 0 ? std::string(1, "+-"[r() % 2]) : "";
  t += RandomToken(r, r() % 8, r() % 3 ? "0123456789" : "0");
  if (r() % 3 != 0) t += "." + RandomToken(r, r() % 7, r() % 3 ? "0123456789" : "0");
  return t;
}

std::string Tail(std::mt19937& r, const std::string& shorter) {
  const bool pointed = shorter.find('.') != std::string::npos;
  const std::string zeros(r() % 8, '0');
  switch (r() % 8) {
    case 0: return "";
    case 1: return pointed ? zeros : "." + zeros;
    case 2: return pointed ? zeros + zeros : "." + zeros + zeros;
    case 3: return zeros + "1";               // another value
    case 4: return pointed ? "." : "0";       // no real, or ten times the value
    case 5: return "e" + zeros.substr(0, 2);  // an exponent
    case 6: return zeros + "\x80" + zeros;    // another byte
    default: return std::string(1, "0.+-eE9a"[r() % 8]);
  }
}

TEST(SameDecimalsTest, PairsWrittenByHand) {
  struct Row {
    const char* x;
    const char* y;
    bool same;
  };
  const Row rows[] = {
      {"1.5", "1.500000000", true},
      {"4", "4.0", true},
      {"8.000", "8", true},
      {"-0.25", "-0.25", true},
      {"+7", "+7.00", true},
      {"12", "12.", true},
      {"12.", "12.000", true},
      {".5", ".50", true},
      {"0", "0.", true},
      {"1", "1.00000000000000", true},    // 16 bytes
      {"1", "1.000000000000000", false},  // 17 bytes
      {"12", "120", false},
      {"1.5", "1.5000001", false},
      {"1", "1.000001", false},
      {"1", "1.0000010", false},        // at the tolerance 1e-6
      {"1.000001", "1.0000010", true},  // the same value at it
      {"1", "0.999999", false},
      {"1e0", "1e00", false},
      {"3e2", "3.0e+02", false},
      {"0.6", "6e-1", false},
      {"-0", "0", false},
      {"0", "-0", false},
      {".5", "0.5", false},
      {"1.5", "1.5.", false},
      {"1.5.", "1.5.0", false},
      {"-", "-.0", false},
      {".", ".0", false},
      {"+", "+0", false},
      {"5", "5.0x", false},
      {"1..", "1..0", false},
      {"0x1", "0x10", false},
      {"1", "1\x80", false},
  };
  for (const Row& row : rows) {
    for (bool swap : {false, true}) {
      const std::string x = swap ? row.y : row.x, y = swap ? row.x : row.y;
      const std::string tx = "9 " + x + " " + std::string(20, '7');
      const std::string ty = "-e " + y + " " + std::string(20, '7');
      const bool fast = SameDecimals(tx, 2, 2 + x.size(), ty, 3, 3 + y.size());
      if (row.same) {  // the checks read the same double
        const std::optional<double> vx = ParseReal(x), vy = ParseReal(y);
        ASSERT_TRUE(vx && vy && *vx == *vy) << x << " | " << y;
      }
#if defined(__SSE2__)
      EXPECT_EQ(fast, row.same) << x << " | " << y;
#else
      EXPECT_FALSE(fast) << x << " | " << y;
#endif
    }
  }
}

TEST(SameDecimalsTest, OnlyTheSameDecimalsAndEveryOneOfThem) {
  std::mt19937 r(23);
  int same = 0;
  for (int n = 0; n < 300000; ++n) {
    std::string shorter = ShortDecimal(r);
    if (r() % 8 == 0 && !shorter.empty()) shorter[r() % shorter.size()] = "0.-+e5"[r() % 6];
    std::string longer = shorter + Tail(r, shorter);
    if (r() % 8 == 0 && !longer.empty()) longer[r() % longer.size()] = "0.-+e5 "[r() % 7];
    if (longer.find(' ') != std::string::npos || shorter.empty() || longer.empty()) continue;
    const bool swap = r() % 2 != 0;
    const std::string& x = swap ? longer : shorter;
    const std::string& y = swap ? shorter : longer;
    // Each token in a string of its own, with bytes before and after it (too few, at times,
    // for the loads).
    const std::string bx = Before(r), by = Before(r);
    const std::string tx = bx + x + " " + RandomToken(r, r() % 20, "0123456789. ");
    const std::string ty = by + y + " " + RandomToken(r, r() % 20, "0123456789. ");
    const bool fast =
        SameDecimals(tx, bx.size(), bx.size() + x.size(), ty, by.size(), by.size() + y.size());
    const bool plain = PlainSameDecimal(x, y);
    if (fast) {
      ++same;
      ASSERT_TRUE(plain) << x << " | " << y;
      ASSERT_LE(std::max(x.size(), y.size()), 16u) << x << " | " << y;
      // The same double as the checks read it.
      const std::optional<double> vx = ParseReal(x), vy = ParseReal(y);
      ASSERT_TRUE(vx && vy) << x << " | " << y;
      ASSERT_EQ(std::memcmp(&*vx, &*vy, sizeof(double)), 0) << x << " | " << y;
#if defined(__SSE2__)
    } else {
      // Every pair promised is taken: one a copy of the other with zeros after its fraction,
      // both of at most 16 bytes with their 16 bytes inside their strings.
      const std::string tail = longer.rfind(shorter, 0) == 0 ? longer.substr(shorter.size()) : "?";
      const bool zeros = tail.empty() || (shorter.find('.') != std::string::npos
                                              ? tail.find_first_not_of('0') == std::string::npos
                                              : tail[0] == '.' && tail.find_first_not_of('0', 1) ==
                                                                      std::string::npos);
      const bool promised = plain && zeros && longer.size() <= 16 && bx.size() + 16 <= tx.size() &&
                            by.size() + 16 <= ty.size();
      ASSERT_FALSE(promised) << x << " | " << y;
#endif
    }
  }
#if defined(__SSE2__)
  EXPECT_GT(same, 20000);
#endif
}

// The tokens of a plain split: separated by blanks, each followed by one, none past a byte 26.
std::vector<std::pair<std::size_t, std::size_t>> PlainTokens(const std::string& s) {
  std::vector<std::pair<std::size_t, std::size_t>> tokens;
  const std::size_t end = std::min(s.find('\x1a'), s.size());
  std::size_t i = 0;
  for (;;) {
    while (i < end && Blanks.Contains(static_cast<unsigned char>(s[i]))) ++i;
    const std::size_t start = i;
    while (i < end && !Blanks.Contains(static_cast<unsigned char>(s[i]))) ++i;
    if (i >= end) return tokens;
    tokens.emplace_back(start, i);
  }
}

TEST(TokenBatchesTest, TheTokensOfAPlainSplitWithEveryVariant) {
  std::mt19937 r(5);
  std::vector<std::string> texts = {
      "", " ", "a", "a ", std::string(64, 'x') + " ", std::string(1024, ' ') + "b\n"};
  std::string many;  // more tokens than a batch holds, in many windows
  for (int i = 0; i < 3000; ++i) many += i % 7 ? "a " : "bcd\t\r\n";
  texts.push_back(many);
  texts.push_back(many + "tail");
  texts.push_back(many.substr(0, 64 * 40));
  std::string dense;  // a start or an end at every byte: as many as a window can hold
  for (int i = 0; i < 40 * 64; ++i) dense += "a ";
  texts.push_back(dense);
  texts.push_back(" " + dense);
  for (int n = 0; n < 300; ++n) {
    std::string s;
    const std::size_t length = r() % 4 == 0 ? r() % 200 : r() % 5000;
    while (s.size() < length) {
      s += r() % 2 ? RandomToken(r, 1 + r() % (r() % 8 == 0 ? 150 : 9), "abc01")
                   : RandomToken(r, 1 + r() % 3, " \n\t\r");
    }
    if (r() % 5 == 0 && !s.empty()) s[r() % s.size()] = '\x1a';
    texts.push_back(s);
  }
  for (ScanVariant v : kVariants) {
    if (!ScanVariantAvailable(v)) continue;
    UseScanVariant(v);
    for (const std::string& s : texts) {
      std::vector<std::pair<std::size_t, std::size_t>> found;
      TokenBatches batches(s, BlankScan);
      while (const std::size_t count = batches.Fill()) {
        for (std::size_t i = 0; i < count; ++i)
          found.emplace_back(batches.Start(i), batches.Stop(i));
      }
      ASSERT_EQ(found, PlainTokens(s)) << "variant " << static_cast<int>(v) << ": " << s;
    }
  }
  UseScanVariant(ScanVariant::kScalar);
}

// The canonical string of integer tokens, written a byte at a time: each well formed token
// followed by a blank, its '+' and leading zeros dropped, and a space; up to the first token that
// is not so, or holds a whole block of 64 bytes. Where each space's blank is in the bytes, too.
struct PlainCanonical {
  std::string text;
  std::vector<std::size_t> blanks;
};
PlainCanonical PlainCanonicalOf(const std::string& s) {
  const auto blank = [&](std::size_t i) {
    return Blanks.Contains(static_cast<unsigned char>(s[i]));
  };
  PlainCanonical plain;
  std::size_t i = 0;
  for (;;) {
    while (i < s.size() && blank(i)) ++i;
    const std::size_t start = i;
    while (i < s.size() && !blank(i)) ++i;
    // (A token that holds a whole block of 64 bytes is left to the check.)
    if (i >= s.size() || (start + 63) / 64 * 64 + 64 <= i) return plain;
    std::string token = s.substr(start, i - start);
    const bool minus = token[0] == '-';
    if (token[0] == '-' || token[0] == '+') token.erase(0, 1);
    if (token.empty() || token.find_first_not_of("0123456789") != std::string::npos) return plain;
    const std::size_t first = token.find_first_not_of('0');
    token = first == std::string::npos ? "0" : token.substr(first);
    if (token.size() > 18) return plain;
    plain.text += (minus ? "-" : "") + token + " ";
    plain.blanks.push_back(i);
  }
}

// Random integer tokens for the canonical strings: signs, zeros, digits, now and then another
// byte, a lone sign, a byte 26 or a long run.
std::string CanonicalText(std::mt19937& r) {
  static const char* const kBlanks[] = {" ", "\n", "\t", "\r\n", "  ", " \r\n", "\t \n"};
  static const char* const kOdd[] = {"x", "$1", "+", "-", "+-1", "1-", "\x1a", "--2", "\f"};
  std::string s;
  const std::size_t length = r() % 4 == 0 ? r() % 200 : r() % 3000;
  while (s.size() < length) {
    if (r() % 60 == 0) {
      s += kOdd[r() % (sizeof kOdd / sizeof *kOdd)];
    } else {
      s += r() % 3 == 0 ? (r() % 2 ? "+" : "-") : "";
      s += std::string(r() % 5 == 0 ? r() % (r() % 10 == 0 ? 300 : 8) : 0, '0');
      const std::size_t digits = r() % 12 == 0 ? 15 + r() % 6 : 1 + r() % 6;
      for (std::size_t d = 0; d < digits; ++d) s += static_cast<char>('0' + r() % 10);
    }
    s += kBlanks[r() % (sizeof kBlanks / sizeof *kBlanks)];
  }
  return s;
}

TEST(CanonicalIntegersTest, TheStringsOfAPlainModelWithEveryVariant) {
  std::mt19937 r(11);
  std::vector<std::string> texts = {"", " ", "7", "7 ", "-0 +0 00 -00 +000 ", "- ", "+ 5 "};
  std::string kept;  // single spaces and no sign or zero to drop: every byte kept
  while (kept.size() < 64 * 30) kept += std::to_string(kept.size() % 977 + 1) + " ";
  texts.push_back(kept);
  // Blocks of which nothing is kept: leading zeros, blanks after a blank.
  texts.push_back("1 +" + std::string(64 * 3 + 5, '0') + "42 " + std::string(64 * 4, '\n') + "9 ");
  texts.push_back("-" + std::string(250, '0') + "1 " + "+" + std::string(255, '0') + " 3 ");
  texts.push_back(std::string(64 * 3, '0') + " " + std::string(64 * 5, '8') + " ");
  texts.push_back("123456789012345678 -123456789012345678 1234567890123456789 1 ");
  for (std::size_t n = 60; n < 70; ++n) texts.push_back(std::string(n, '1') + " 2 ");
  for (int n = 0; n < 400; ++n) texts.push_back(CanonicalText(r));
  GuardedTail guarded(8000);
  for (ScanVariant v : kVariants) {
    if (!ScanVariantAvailable(v)) continue;
    UseScanVariant(v);
    for (const std::string& s : texts) {
      const PlainCanonical plain = PlainCanonicalOf(s);
      CanonicalIntegers c(guarded.Place(s));
      while (!c.Stopped()) c.Extend(1 + r() % 5);
      const std::string made(reinterpret_cast<const char*>(c.Data()), c.Size());
      ASSERT_EQ(made, plain.text) << VariantName(v) << ": " << s;
      // The bytes as their own string: blanks made spaces, from the first token on.
      SpacedBytes spaced(guarded.Place(s));
      while (!spaced.Stopped()) spaced.Extend(1 + r() % 5);
      const std::size_t from = std::min(s.find_first_not_of(" \t\r\n"), s.size());
      std::string expected = s.substr(from);
      for (char& b : expected) b = b == '\t' || b == '\n' || b == '\r' ? ' ' : b;
      ASSERT_EQ(std::string(reinterpret_cast<const char*>(spaced.Data()), spaced.Size()), expected)
          << VariantName(v) << ": " << s;
      std::size_t k = 0;
      for (std::size_t at = 0; at < made.size(); ++at) {
        if (made[at] != ' ') continue;
        std::size_t byte = 0;
        std::int64_t tokens = 0;
        c.Separator(at, byte, tokens);
        ASSERT_EQ(byte, plain.blanks[k]) << VariantName(v) << ": space " << at << " of " << s;
        ASSERT_EQ(tokens, static_cast<std::int64_t>(++k)) << VariantName(v) << ": " << s;
      }
    }
  }
  UseScanVariant(ScanVariant::kScalar);
}

}  // namespace
