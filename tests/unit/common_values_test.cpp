// Common values: the block validation of the stretch two streams hold alike, against a plain
// model that walks it one token at a time, under every scan variant; and the stream-level runs
// between which a check reads a value itself.
#include "support/common_values.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include "support/scan/blank_scan.h"
#include "tests/unit/reading.h"

namespace unit {
namespace {

// ---- the model: one token at a time ----------------------------------------------------------

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }

bool ModelInteger(std::string_view t) {
  std::size_t i = t[0] == '+' || t[0] == '-';
  const std::size_t digits = t.size() - i;
  if (digits < 1 || digits > 18) return false;
  for (; i < t.size(); ++i) {
    if (!Digit(t[i])) return false;
  }
  return true;
}

bool ModelReal(std::string_view t) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < t.size() && Digit(t[i])) ++i;
    return i - from;
  };
  if (t[i] == '+' || t[i] == '-') ++i;
  std::size_t mantissa = digits();
  if (i < t.size() && t[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const std::size_t exponent = digits();
    if (exponent == 0 || exponent > 2) return false;
  }
  return i == t.size();
}

bool ModelYesNo(std::string_view t) {
  std::string lower(t);
  for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
  return lower == "yes" || lower == "no";
}

bool ModelValue(ValueKind kind, std::string_view t) {
  switch (kind) {
    case vkInteger64: return ModelInteger(t);
    case vkReal: return ModelReal(t);
    case vkYesNo: return ModelYesNo(t);
  }
  return false;
}

// Whether the token from `start` to `stop` holds one of the blocks of 64 bytes that start
// 60 bytes apart, the first 4 bytes before the string: a real that does is too long to pass (so
// that one of fewer than 64 bytes always passes, and one of more than 122 never).
bool HoldsAChunk(std::size_t start, std::size_t stop) {
  const std::size_t k = (start + 4 + 59) / 60;  // the first block that starts at `start` or after
  return 60 * k + 60 <= stop;
}

// Blanks, then whole valid values each followed by a blank that both hold alike, as far as
// they go.
ValuesPrefix ModelPrefix(std::string_view a, std::string_view b, ValueKind kind) {
  const std::size_t size = std::min(a.size(), b.size());
  std::size_t equal = 0;
  while (equal < size && a[equal] == b[equal]) ++equal;
  ValuesPrefix prefix;
  for (std::size_t i = 0;;) {
    while (i < equal && Blank(a[i])) ++i;
    prefix.Bytes = i;
    if (i == equal) break;
    std::size_t stop = i;
    while (stop < equal && !Blank(a[stop])) ++stop;
    if (stop == equal || !ModelValue(kind, a.substr(i, stop - i))) break;
    if (kind == vkReal && HoldsAChunk(i, stop)) break;
    ++prefix.Values;
    i = stop;
  }
  return prefix;
}

// ---- random stretches that stress the grammar -------------------------------------------------

class Stretches {
 public:
  explicit Stretches(unsigned seed) : random_(seed) {}

  // Tokens mostly of `kind`, most of them valid, between runs of blanks.
  std::string Make(ValueKind kind, std::size_t size) {
    std::string s;
    while (s.size() < size) {
      s += Blanks();
      s += Pick(20)              ? Garbage()
           : kind == vkInteger64 ? Integer()
           : kind == vkReal      ? Real()
                                 : YesNo();
    }
    return s;
  }

 private:
  bool Pick(unsigned oneIn) { return random_() % oneIn == 0; }
  std::size_t Upto(std::size_t n) { return random_() % (n + 1); }
  char From(std::string_view alphabet) { return alphabet[random_() % alphabet.size()]; }
  std::string Repeat(std::string_view alphabet, std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += From(alphabet);
    return s;
  }

  std::string Blanks() {
    // Now and then a run long enough to fill a chunk of 64 bytes.
    return Repeat(" \t\n\r", Pick(30) ? 60 + Upto(80) : 1 + Upto(Pick(3) ? 2 : 0));
  }
  std::string Sign() { return Pick(3) ? std::string(1, From("+-")) : ""; }
  std::string Digits(std::size_t n) { return Repeat("0123456789", n); }
  std::string Integer() {
    // Lengths around the 18 digits that are the most taken.
    const std::size_t n = Pick(4) ? 15 + Upto(6) : 1 + Upto(5);
    return Sign() + Digits(Pick(40) ? 0 : n);
  }
  std::string Real() {
    std::string s = Sign() + Digits(Pick(15) ? 45 + Upto(25) : Upto(3));
    if (Pick(2)) {
      s += '.';
      s += Digits(Pick(20) ? 50 + Upto(15) : Upto(3));
    }
    if (Pick(3)) {
      s += From("eE");
      s += Sign();
      s += Digits(Upto(3));
    }
    return s.empty() || Pick(30) ? s + From(".eE+-") : s;
  }
  std::string YesNo() {
    static const std::string_view kWords[] = {"yes", "no", "yes", "no", "ye", "yess", "noo",
                                              "yno", "n",  "es",  "o",  "s",  "nyes", "yesno"};
    std::string s(kWords[random_() % std::size(kWords)]);
    for (char& c : s) c = Pick(2) ? static_cast<char>(c - 32) : c;
    return s;
  }
  std::string Garbage() {
    const std::size_t n = Pick(10) ? 60 + Upto(80) : 1 + Upto(5);
    return Repeat("0123456789+-.eEyYsSnNoOx\x1a", n);
  }

  std::mt19937 random_;
};

constexpr ScanVariant kVariants[] = {ScanVariant::kScalar, ScanVariant::kSse2, ScanVariant::kAvx2,
                                     ScanVariant::kNeon};

// Bytes that end just before a page nobody may read: a scan that looks past its end crashes.
class GuardedBytes {
 public:
  GuardedBytes() {
    area_ = static_cast<unsigned char*>(
        mmap(nullptr, kSize + page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    mprotect(area_ + kSize, page_, PROT_NONE);
  }
  ~GuardedBytes() { munmap(area_, kSize + page_); }
  std::string_view Hold(std::string_view bytes) {
    unsigned char* const at = area_ + kSize - bytes.size();
    std::memcpy(at, bytes.data(), bytes.size());
    return {reinterpret_cast<const char*>(at), bytes.size()};
  }
  static constexpr std::size_t kSize = 16 * 4096;

 private:
  std::size_t page_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  unsigned char* area_ = nullptr;
};

// Every variant passes exactly what the model passes: the blanks and whole valid values both
// hold alike, up to the first token refused, differing or cut by the end of either string, and
// reads no byte past either end.
TEST(CommonValues, EveryVariantPassesWhatTheModelPasses) {
  const ScanVariant before = ActiveScanVariant();
  GuardedBytes first, second;
  Stretches stretches(11);
  std::mt19937 random(3);
  std::int64_t passedValues = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    const auto kind = static_cast<ValueKind>(trial % 3);
    std::string a = stretches.Make(kind, 1 + random() % 3000);
    std::string b = a;
    switch (random() % 4) {
      case 0:  // a byte changed: within a token, a blank, or a blank for a token byte
        b[random() % b.size()] = " \n0123456789+-.eEyYsSnNoO"[random() % 25];
        break;
      case 1: b.resize(random() % (b.size() + 1)); break;
      case 2: a.resize(random() % (a.size() + 1)); break;
      default: break;
    }
    const std::string_view heldA = first.Hold(a), heldB = second.Hold(b);
    for (const ValueKind k : {vkInteger64, vkReal, vkYesNo}) {
      // From the start, and then, as a check goes on, after the token that stopped each run.
      for (std::size_t at = 0;;) {
        const ValuesPrefix want = ModelPrefix(heldA.substr(at), heldB.substr(at), k);
        passedValues += want.Values;
        for (ScanVariant v : kVariants) {
          if (!ScanVariantAvailable(v)) continue;
          UseScanVariant(v);
          const ValuesPrefix got = CommonValuesPrefix(heldA.substr(at), heldB.substr(at), k);
          ASSERT_EQ(got.Bytes, want.Bytes)
              << "trial " << trial << " at " << at << " kind " << int(k) << " variant " << int(v);
          ASSERT_EQ(got.Values, want.Values)
              << "trial " << trial << " at " << at << " kind " << int(k) << " variant " << int(v);
        }
        std::size_t next = at + want.Bytes;
        while (next < a.size() && !Blank(a[next])) ++next;
        if (next >= a.size() || next >= b.size() || a[next] != b[next]) break;
        at = next + 1;
      }
    }
  }
  UseScanVariant(before);
  EXPECT_GT(passedValues, 100000) << "the stretches pass many values";
}

// Tokens at the edges of each grammar, each alone and in front of a valid value, at every place
// across a chunk's end: refused ones are never passed, and stop the run before them.
TEST(CommonValues, EdgesOfTheGrammarAtEveryPlace) {
  const ScanVariant before = ActiveScanVariant();
  enum Passes { kNever, kAlways, kByPlace };
  const struct {
    ValueKind kind;
    std::string token;
    int value;  // a Passes
  } cases[] = {
      {vkInteger64, "0", kAlways},
      {vkInteger64, "-0", kAlways},
      {vkInteger64, "+123456789012345678", kAlways},
      {vkInteger64, "1234567890123456789", kNever},
      {vkInteger64, "-", kNever},
      {vkInteger64, "+-1", kNever},
      {vkInteger64, "1-", kNever},
      {vkInteger64, "$FF", kNever},
      {vkInteger64, "1\x1a", kNever},
      {vkReal, ".5", kAlways},
      {vkReal, "5.", kAlways},
      {vkReal, "-.5e-12", kAlways},
      {vkReal, "5.E+1", kAlways},
      {vkReal, "1e99", kAlways},
      {vkReal, "1e100", kNever},
      {vkReal, ".", kNever},
      {vkReal, "-.", kNever},
      {vkReal, ".e1", kNever},
      {vkReal, "e1", kNever},
      {vkReal, "1e", kNever},
      {vkReal, "1e+", kNever},
      {vkReal, "1e.5", kNever},
      {vkReal, "1.2.3", kNever},
      {vkReal, "1.23456789", kAlways},
      {vkReal, "1.23456789.0", kNever},  // the digits between the points cross a chunk's start
      {vkReal, "-12345.678e+12", kAlways},
      {vkReal, "12345.678e+123", kNever},
      {vkReal, "1e5e5", kNever},
      {vkReal, "1e5.", kNever},
      {vkReal, "1-2", kNever},
      {vkReal, "--1", kNever},
      {vkReal, "inf", kNever},
      {vkReal, std::string("1.").append(61, '0'), kAlways},  // 63 bytes
      {vkReal, std::string("1.").append(62, '0'), kByPlace},
      {vkReal, std::string("-").append(62, '9'), kAlways},
      {vkReal, std::string(64, '9'), kByPlace},
      {vkReal, std::string(122, '9'), kByPlace},
      {vkReal, std::string("-").append(121, '9').append("e-99"), kNever},
      {vkYesNo, "yes", kAlways},
      {vkYesNo, "YeS", kAlways},
      {vkYesNo, "nO", kAlways},
      {vkYesNo, "ye", kNever},
      {vkYesNo, "yess", kNever},
      {vkYesNo, "n", kNever},
      {vkYesNo, "on", kNever},
      {vkYesNo, "y\x1as", kNever},
  };
  for (const auto& c : cases) {
    for (std::size_t pad = 0; pad < 130; ++pad) {
      std::string before;  // values ahead of the token, then blanks, to move it along
      const std::string_view one = c.kind == vkInteger64 ? "7" : c.kind == vkReal ? "7.5" : "no";
      while (before.size() + one.size() + 1 <= pad) {
        before += one;
        before += ' ';
      }
      before.append(pad - before.size(), '\n');
      const std::string bytes = before + c.token + " " + std::string(one) + " ";
      for (ScanVariant v : kVariants) {
        if (!ScanVariantAvailable(v)) continue;
        UseScanVariant(v);
        const ValuesPrefix got = CommonValuesPrefix(bytes, bytes, c.kind);
        const ValuesPrefix want = ModelPrefix(bytes, bytes, c.kind);
        ASSERT_EQ(got.Bytes, want.Bytes) << c.token << " at " << pad << " variant " << int(v);
        ASSERT_EQ(got.Values, want.Values) << c.token << " at " << pad;
        if (c.value != kByPlace) {
          ASSERT_EQ(got.Bytes == bytes.size(), c.value == kAlways) << c.token << " at " << pad;
        }
      }
    }
  }
  UseScanVariant(before);
}

// The first token of a run, which follows the blank before the strings: alone, before more
// values in fewer bytes than a chunk, or in more, and with the second string differing at its
// first byte or its second.
TEST(CommonValues, TheFirstTokenOfARun) {
  const ScanVariant before = ActiveScanVariant();
  const struct {
    ValueKind kind;
    std::string_view token;
  } cases[] = {
      {vkInteger64, "7"}, {vkInteger64, "-7"}, {vkInteger64, "+"}, {vkInteger64, "x"},
      {vkReal, "7.5"},    {vkReal, "-.5e-1"},  {vkReal, "e5"},     {vkReal, ".5.5"},
      {vkYesNo, "yes"},   {vkYesNo, "No"},     {vkYesNo, "es"},    {vkYesNo, "o"},
      {vkYesNo, "s"},     {vkYesNo, "nyes"},   {vkYesNo, "YES"},   {vkYesNo, "e"},
  };
  for (const auto& c : cases) {
    const std::string_view one = c.kind == vkInteger64 ? "7" : c.kind == vkReal ? "7.5" : "no";
    for (const std::size_t size : {c.token.size() + 1, std::size_t{40}, std::size_t{200}}) {
      std::string a = std::string(c.token) + ' ';
      while (a.size() + one.size() + 1 <= size) a.append(one).append(" ");
      for (const int differ : {-1, 0, 1}) {
        std::string b = a;
        if (differ >= 0) b[differ] = b[differ] == '7' ? '8' : '7';
        const ValuesPrefix want = ModelPrefix(a, b, c.kind);
        for (ScanVariant v : kVariants) {
          if (!ScanVariantAvailable(v)) continue;
          UseScanVariant(v);
          const ValuesPrefix got = CommonValuesPrefix(a, b, c.kind);
          EXPECT_EQ(got.Bytes, want.Bytes)
              << c.token << " size " << a.size() << " differ " << differ << " variant " << int(v);
          EXPECT_EQ(got.Values, want.Values)
              << c.token << " size " << a.size() << " differ " << differ << " variant " << int(v);
        }
      }
    }
  }
  UseScanVariant(before);
}

std::string Times(std::string_view piece, int n) {
  std::string bytes;
  for (int i = 0; i < n; ++i) bytes += piece;
  return bytes;
}

// Places a fault once slipped through unseen, the same bytes in both strings: every variant
// stops at the start of the refused token, whatever lies after it.
TEST(CommonValues, StopsAtTheRefusedTokenInPlacesOnceMissed) {
  const ScanVariant before = ActiveScanVariant();
  const struct {
    const char* name;
    ValueKind kind;
    std::string bytes;
    ValuesPrefix want;
    std::string refused;  // the token where every variant stops
  } cases[] = {
      // A malformed real whose second point is the last byte judged by the first group of four
      // 64-byte chunks.
      {"SecondPointEndsTheFirstGroup",
       vkReal,
       std::string(294, ' ') + "1.23456789." + Times(" 7", 30),
       {294, 0},
       "1.23456789."},
      {"SecondPointEndsTheFirstGroupAfterLineFeeds",
       vkReal,
       std::string(294, '\n') + "1.23456789." + Times(" 7", 30),
       {294, 0},
       "1.23456789."},
  };
  for (const auto& c : cases) {
    for (ScanVariant v : kVariants) {
      if (!ScanVariantAvailable(v)) continue;
      UseScanVariant(v);
      const ValuesPrefix got = CommonValuesPrefix(c.bytes, c.bytes, c.kind);
      EXPECT_EQ(got.Bytes, c.want.Bytes) << c.name << " variant " << int(v);
      EXPECT_EQ(got.Values, c.want.Values) << c.name << " variant " << int(v);
      // Through the streams, the token the check reads itself next is the refused one.
      OpenedFile a(c.bytes), b(c.bytes, skAnswer);
      std::int64_t passed = 0;
      for (CommonRun run = SkipCommonValues(*a, *b, c.kind); run.Bytes != 0;
           run = SkipCommonValues(*a, *b, c.kind)) {
        passed += run.Tokens;
      }
      EXPECT_EQ(passed, c.want.Values) << c.name << " variant " << int(v);
      EXPECT_EQ(a->ReadToken(Blanks, Blanks).View(), c.refused) << c.name << " variant " << int(v);
      EXPECT_EQ(b->ReadToken(Blanks, Blanks).View(), c.refused) << c.name << " variant " << int(v);
    }
  }
  UseScanVariant(before);
}

// Over the same values, the runs pass only whole values of the kind, each followed by a blank,
// and between runs the check reads one value itself: together they take every value once.
TEST(CommonValues, StreamRunsPassOnlyWholeValues) {
  const ValueKind kinds[] = {vkInteger64, vkReal, vkYesNo};
  for (const ValueKind kind : kinds) {
    SCOPED_TRACE(int(kind));
    std::string bytes = " ";
    std::mt19937 random(5);
    std::int64_t values = 0, refused = 0;
    while (bytes.size() < 300 * 1024) {
      const bool good = random() % 50 != 0;
      const std::string n = std::to_string(random() % 100000);
      bytes += !good                 ? "x" + n
               : kind == vkInteger64 ? n
               : kind == vkReal      ? n + "." + n + "e-5"
               : random() % 2        ? "Yes"
                                     : "no";
      bytes += random() % 3 == 0 ? "\n" : " ";
      ++values;
      refused += !good;
    }
    OpenedFile a(bytes), b(bytes, skAnswer);
    std::int64_t counted = 0, read = 0;
    while (!a->SeekEnd()) {
      // SeekEnd leaves a value as look-ahead: read it here, then the runs go on from its blank.
      const Text value = a->ReadToken(Blanks, Blanks);
      EXPECT_EQ(value, b->ReadToken(Blanks, Blanks));
      ++read;
      for (;;) {
        const CommonRun run = SkipCommonValues(*a, *b, kind);
        EXPECT_EQ(a->Offset(), b->Offset());
        if (run.Bytes == 0) break;
        counted += run.Tokens;
        // What stands next is a blank's successor: a value, or the end.
        EXPECT_TRUE(a->AtEnd() || !Blanks.Contains(a->Current) || run.Tokens == 0);
      }
    }
    EXPECT_TRUE(b->SeekEnd());
    EXPECT_EQ(counted + read, values);
    EXPECT_GE(read, refused) << "every refused value is read by the check itself";
    EXPECT_LT(read, refused + 20) << "one more for each buffer";
  }
}

}  // namespace
}  // namespace unit
