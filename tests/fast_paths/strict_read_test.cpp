// The strict reader's fast paths against its plain reading of the same bytes.
//
// Each case is a file of lines of integers and a shape of reads (ReadIntegers a line at a time,
// or ReadInteger and ReadSpace value by value). The reads run in a child process on a real
// StrictReader, once with the fast paths off and once with them on under each scan variant, and
// note every value they return. All runs must end alike: the same exit code, the same console
// (the one line of an invalid file, with its line and column) and the same values. The files
// hold at most one fault each, of every kind, and cross 64-byte blocks and the buffer's end at
// every place the random lines put them.

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "support/char_set.h"
#include "support/internal/integer_line.h"
#include "support/scan/blank_scan.h"
#include "support/strict_reader.h"
#include "tests/support/child.h"
#include "tests/support/scan_variants.h"
#include "tests/support/scratch.h"

namespace {

struct Shape {
  const char* name;
  bool line;  // ReadIntegers a line at a time, or value by value
  std::size_t count;
  std::int64_t low, high;
  SequenceOrder order;
};

constexpr Shape kShapes[] = {
    {"rows of 20 in [0, 10^9]", true, 20, 0, 1'000'000'000, soAny},
    {"rows of 3 in [-1000, 1000]", true, 3, -1000, 1000, soAny},
    {"rows of 1 in [1, 99999999]", true, 1, 1, 99'999'999, soAny},
    {"rows of 40 in [-10^12, 10^12]", true, 40, -1'000'000'000'000, 1'000'000'000'000, soAny},
    {"rows of 17 non-decreasing in [0, 500]", true, 17, 0, 500, soNonDecreasing},
    {"rows of 9 increasing in [-99, 10^6]", true, 9, -99, 1'000'000, soIncreasing},
    // More values than the reader's own room: written straight into the vector.
    {"rows of 1500 in [0, 999]", true, 1500, 0, 999, soAny},
    {"pairs in [0, 10^5]", false, 2, 0, 100'000, soAny},
    {"rows of 5 one by one in [-10^9, 10^9]", false, 5, -1'000'000'000, 1'000'000'000, soAny},
    {"singles in [0, 9]", false, 1, 0, 9, soAny},
    {"pairs in [0, 99999999]", false, 2, 0, 99'999'999, soAny},
    {"pairs in [10, 99999]", false, 2, 10, 99'999, soAny},
};

void PrintTo(const Shape& shape, std::ostream* os) { *os << shape.name; }

// A value in [low, high], mostly of few digits, sometimes at a bound.
std::int64_t Value(const Shape& shape, std::mt19937_64& random) {
  const auto pick = random() % 16;
  if (pick == 0) return shape.low;
  if (pick == 1) return shape.high;
  const int digits =
      pick < 12 ? 1 + static_cast<int>(random() % 3) : 1 + static_cast<int>(random() % 13);
  std::uint64_t bound = 1;
  for (int i = 0; i < digits; ++i) bound *= 10;
  auto v = static_cast<std::int64_t>(random() % bound);
  if (shape.low < 0 && random() % 2 == 0) v = -v;
  return std::clamp(v, shape.low, shape.high);
}

std::string Line(const Shape& shape, std::mt19937_64& random) {
  std::vector<std::int64_t> values(shape.count);
  for (std::int64_t& v : values) v = Value(shape, random);
  if (shape.order != soAny) std::sort(values.begin(), values.end());
  if (shape.order == soIncreasing) {
    for (std::size_t i = 1; i < values.size(); ++i) {
      if (values[i] <= values[i - 1]) values[i] = values[i - 1] + 1;
    }
  }
  std::string line;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) line += ' ';
    line += std::to_string(values[i]);
  }
  return line + '\n';
}

// One fault at `at`, or none: a byte replaced, taken out or put in, or the file cut there.
void Break(std::string& file, std::size_t at, std::mt19937_64& random) {
  static constexpr std::string_view kBytes = " \t\r\n0-+x95";
  const char byte = kBytes[random() % kBytes.size()];
  switch (random() % 6) {
    case 0: break;
    case 1:
    case 2: file[at] = byte; break;
    case 3: file.erase(at, 1); break;
    case 4: file.insert(at, 1, byte); break;
    case 5: file.resize(at); break;
  }
}

// The reads of `shape` to the file's end, each line's values noted on standard output. Lines of
// ReadIntegers are read into a new vector and into one kept for every other line, in turn.
void Read(const Shape& shape, const std::string& path) {
  auto* in = new StrictReader;  // its buffer is too big for the stack
  in->Open(path.c_str());
  std::vector<std::int64_t> kept;
  for (bool odd = false; !in->AtEnd(); odd = !odd) {
    std::string seen;
    if (shape.line) {
      if (odd) {
        in->ReadIntegers(kept, shape.count, shape.low, shape.high, "a", shape.order);
      } else {
        kept = in->ReadIntegers(shape.count, shape.low, shape.high, "a", shape.order);
      }
      for (const std::int64_t v : kept) seen += std::to_string(v) + ' ';
    } else {
      for (std::size_t i = 0; i < shape.count; ++i) {
        if (i > 0) in->ReadSpace();
        seen += std::to_string(in->ReadInteger(shape.low, shape.high, "b")) + ' ';
      }
      in->ReadLineEnd();
    }
    tests::Note(seen + '\n');
  }
  in->ReadEnd();
}

tests::ChildResult ReadInChild(const Shape& shape, const std::string& path, bool fast,
                               ScanVariant v) {
  return tests::RunInChild([&] {
    strict::UseFastPaths(fast);
    UseScanVariant(v);
    Read(shape, path);
  });
}

// Reads `path` the plain way, then fast under every variant the processor has: each must end the
// same way, with the same console. `context` names the case in a failure.
void ExpectVariantsReadAsPlain(const Shape& shape, const std::string& path,
                               const std::string& context) {
  const tests::ChildResult plain = ReadInChild(shape, path, false, ScanVariant::kScalar);
  ASSERT_EQ(plain.signal, 0) << plain.err;
  for (const ScanVariant v : kVariants) {
    if (!ScanVariantAvailable(v)) continue;
    ASSERT_EQ(ReadInChild(shape, path, true, v), plain)
        << context << ", variant " << VariantName(v);
  }
}

class StrictFastPaths : public testing::TestWithParam<Shape> {};

TEST_P(StrictFastPaths, EveryVariantReadsAsThePlainReading) {
  const tests::ScratchDir dir("strict");
  const Shape& shape = GetParam();
  std::mt19937_64 random(shape.count * 1000 + static_cast<std::uint64_t>(shape.order));
  for (int trial = 0; trial < 24; ++trial) {
    // Small files, and files that go on past the buffer's end with the fault near it.
    const bool big = trial % 2 == 1;
    const std::size_t size = big ? StrictReader::kBufferSize + 1000 : 600 + random() % 600;
    std::string file;
    while (file.size() < size) file += Line(shape, random);
    const std::size_t from = big ? StrictReader::kBufferSize - 300 : 0;
    Break(file, from + random() % (file.size() - from), random);
    const std::string path = dir.Write("input", file);
    ExpectVariantsReadAsPlain(shape, path,
                              std::string(shape.name) + ", trial " + std::to_string(trial));
    if (HasFatalFailure()) return;
  }
}

// What a validator may do right after an integer instead of reading its separator: ReadInteger
// takes a space or a line end after the value ahead of the ReadSpace or ReadLineEnd that asks
// for it, and every other read, and the place it reports, must see that byte as not yet read.
enum AfterInteger {
  aiPlace,     // note Line() and Column()
  aiAtEnd,     // note AtEnd()
  aiEmpty,     // ReadToken of 0 to 5 digits, which takes nothing before a separator
  aiInvalid,   // Invalid("stop")
  aiEnd,       // ReadEnd()
  aiInteger,   // ReadInteger again
  aiReal,      // ReadReal
  aiToken,     // ReadToken of 1 to 5 digits
  aiWord,      // ReadWord
  aiIntegers,  // ReadIntegers of one value
  aiReals,     // ReadReals of one value
  aiCount,
};

// Pairs read value by value, Line() and Column() noted after each integer; at integer `odd`
// (from 0), `what` comes before its separator is read.
void ReadPairsWithOneOddRead(const std::string& path, std::size_t odd, AfterInteger what) {
  auto* in = new StrictReader;
  in->Open(path.c_str());
  std::size_t integer = 0;
  while (!in->AtEnd()) {
    for (int i = 0; i < 2; ++i) {
      if (i > 0) in->ReadSpace();
      std::string seen = std::to_string(in->ReadInteger(0, 100'000, "b"));
      seen += " at " + std::to_string(in->Line()) + ":" + std::to_string(in->Column());
      if (integer++ == odd) {
        switch (what) {
          case aiPlace:
          case aiCount: break;
          case aiAtEnd: seen += in->AtEnd() ? " end" : " more"; break;
          case aiEmpty:
            seen += " [" + std::string(in->ReadToken(CharSet{"0123456789"}, 0, 5, "e")) + "]";
            break;
          case aiInvalid: in->Invalid("stop");
          case aiEnd: in->ReadEnd(); break;
          case aiInteger: seen += ' ' + std::to_string(in->ReadInteger(0, 9, "c")); break;
          case aiReal: seen += ' ' + std::to_string(in->ReadReal(0, 9, "r")); break;
          case aiToken: in->ReadToken(CharSet{"0123456789"}, 1, 5, "t"); break;
          case aiWord: in->ReadWord({"yes", "no"}, "w"); break;
          case aiIntegers: in->ReadIntegers(1, 0, 9, "v"); break;
          case aiReals: in->ReadReals(1, 0, 9, "x"); break;
        }
        seen += " at " + std::to_string(in->Line()) + ":" + std::to_string(in->Column());
      }
      tests::Note(seen + '\n');
    }
    in->ReadLineEnd();
  }
  in->ReadEnd();
}

TEST(StrictFastPaths, EveryReadAfterAnIntegerSeesItsSeparatorUnread) {
  const tests::ScratchDir dir("strict");
  const Shape shape{"", false, 2, 0, 100'000, soAny};
  std::mt19937_64 random(11);
  for (int what = aiPlace; what < aiCount; ++what) {
    for (int trial = 0; trial < 9; ++trial) {
      // Files that end at a line end, and files cut after a value or its space.
      const bool big = trial % 2 == 1;
      const std::size_t size = big ? StrictReader::kBufferSize + 1000 : 600 + random() % 600;
      std::string file;
      while (file.size() < size) file += Line(shape, random);
      if (trial % 3 == 2) file.resize(file.size() - 1 - random() % 2);
      const std::size_t integers =
          2 * static_cast<std::size_t>(std::count(file.begin(), file.end(), '\n'));
      // The first or the last integers, or those near the buffer's end.
      std::size_t odd = random() % 4;
      if (trial % 3 == 1) odd = integers - 1 - random() % 2;
      if (big && trial % 3 != 1)
        odd = integers * (StrictReader::kBufferSize - 16) / file.size() + random() % 8;
      // Among the first 128 integers, between the fast path's masks.
      if (trial >= 6) odd = 4 + random() % 120;
      const std::string path = dir.Write("input", file);
      const auto run = [&](bool fast, ScanVariant v) {
        return tests::RunInChild([&] {
          strict::UseFastPaths(fast);
          UseScanVariant(v);
          ReadPairsWithOneOddRead(path, odd, static_cast<AfterInteger>(what));
        });
      };
      const tests::ChildResult plain = run(false, ScanVariant::kScalar);
      ASSERT_EQ(plain.signal, 0) << plain.err;
      for (const ScanVariant v : kVariants) {
        if (!ScanVariantAvailable(v)) continue;
        ASSERT_EQ(run(true, v), plain) << "read " << what << " after integer " << odd << ", trial "
                                       << trial << ", variant " << static_cast<int>(v);
      }
    }
  }
}

// A line's fast path reads nothing past the bytes it is given: each valid line ends at a page
// nobody may read, with 0 to 80 bytes after its line end, and with as many as the reader fills
// before it asks again, under every variant. A line not taken is one that needs more bytes, and
// with as many as the reader fills it is taken; a line taken has its own values.
TEST(StrictFastPaths, ALineReadsNothingPastItsBytes) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  void* area = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(area, MAP_FAILED);
  auto* const end = static_cast<unsigned char*>(area) + page;
  ASSERT_EQ(mprotect(end, page, PROT_NONE), 0);
  std::mt19937_64 random(7);
  for (const ScanVariant v : kVariants) {
    if (!ScanVariantAvailable(v)) continue;
    UseScanVariant(v);
    for (std::size_t count = 1; count <= 40; count += 3) {
      const Shape shape{"", true, count, -1'000'000, 1'000'000, soAny};
      const std::size_t enough = count * 10 + 72;  // what ReadIntegers fills before it asks again
      std::vector<std::size_t> afters(81);
      std::iota(afters.begin(), afters.end(), 0);
      afters.push_back(enough);
      for (const std::size_t after : afters) {
        const std::string line = Line(shape, random);
        const std::size_t size = line.size() + after;
        unsigned char* const first = end - size;
        std::memcpy(first, line.data(), line.size());
        std::memset(first + line.size(), '7', after);
        std::int64_t values[40 + strict::kLineRoom];
        const strict::LineTake taken =
            strict::TakeIntegerLine(first, size, count, shape.low, shape.high, values);
        if (taken.Bytes != 0) {
          EXPECT_EQ(taken.Bytes, line.size()) << line;
          std::string seen;
          for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) seen += ' ';
            seen += std::to_string(values[i]);
          }
          EXPECT_EQ(seen + '\n', line);
        } else {
          EXPECT_TRUE(taken.More) << line;
          EXPECT_LT(size, enough) << line;
        }
      }
    }
  }
  munmap(area, 2 * page);
}

// A plain model of a line of `count` integers in [low, high]: its values, or none when it is not
// one (a fault, a leading zero, "-0", a value out of range, more than 18 digits).
std::optional<std::vector<std::int64_t>> ModelLine(const std::string& line, std::size_t count,
                                                   std::int64_t low, std::int64_t high) {
  if (line.empty() || line.back() != '\n') return std::nullopt;
  std::vector<std::int64_t> values;
  std::size_t at = 0;
  while (true) {
    const bool negative = line[at] == '-';
    std::size_t i = at + negative;
    std::int64_t v = 0;
    const std::size_t digits = i;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) v = v * 10 + (line[i] - '0');
    const std::size_t length = i - digits;
    if (length == 0 || length > 18 || (length > 1 && line[digits] == '0')) return std::nullopt;
    if (negative && v == 0) return std::nullopt;
    v = negative ? -v : v;
    if (v < low || v > high) return std::nullopt;
    values.push_back(v);
    if (line[i] == '\n') break;
    if (line[i] != ' ') return std::nullopt;
    at = i + 1;
  }
  if (values.size() != count) return std::nullopt;
  return values;
}

// A line's fast path against the plain model on lines that put a token of each length from 1 to
// 9 digits (or a fault) at each offset of a 16-byte window: after fillers of 1 and 2 digits, and
// before tokens of 1 to 4 digits, with the range's ends and the values just past them. A line
// the model takes whose tokens have at most 8 digits must be taken, with the model's values;
// one the model refuses must not be.
TEST(StrictFastPaths, ALineTakesEveryTokenLengthAtEveryOffset) {
  struct Range {
    std::int64_t low, high;
  };
  static constexpr Range kRanges[] = {{0, 1'000'000'000}, {0, 999}, {1, 1000},
                                      {10, 9999},         {-5, 5},  {5, 99'999'999},
                                      {-99'999'999, -3}};
  static constexpr std::string_view kFaults[] = {"0", "00", "012", "-0", "-", "1-", "", "9x"};
  std::mt19937_64 random(5);
  for (const ScanVariant v : kVariants) {
    if (!ScanVariantAvailable(v)) continue;
    UseScanVariant(v);
    for (const Range range : kRanges) {
      for (std::size_t offset = 0; offset < 16 + 8; ++offset) {
        for (int kind = 0; kind < 9 + 4 + static_cast<int>(std::size(kFaults)); ++kind) {
          std::string token;
          if (kind < 9) {
            // A value of kind + 1 digits, clamped into the range where it can be.
            std::int64_t x = 1;
            for (int d = 0; d < kind; ++d) x *= 10;
            x += static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(9 * x));
            if (range.high < 0) x = -x;
            token = std::to_string(x);
          } else if (kind < 13) {
            const std::int64_t ends[] = {range.low, range.high, range.low - 1, range.high + 1};
            token = std::to_string(ends[kind - 9]);
          } else {
            token = kFaults[kind - 13];
          }
          const std::int64_t filler = std::clamp<std::int64_t>(7, range.low, range.high);
          const std::string one = std::to_string(filler) + ' ';
          const std::string two = std::to_string(std::clamp<std::int64_t>(filler < 0 ? -17 : 17,
                                                                          range.low, range.high)) +
                                  ' ';
          std::string line;
          std::size_t count = 0;
          for (std::size_t left = offset; left >= one.size(); left = offset - line.size()) {
            line += left % one.size() != 0 && left >= two.size() ? two : one;
            ++count;
          }
          line += token;
          ++count;
          for (std::size_t more = random() % 12; more > 0; --more, ++count) {
            const auto x =
                std::clamp(static_cast<std::int64_t>(random() % 10000), range.low, range.high);
            line += ' ' + std::to_string(x);
          }
          line += '\n';
          // As many bytes after as ReadIntegers fills before it asks again.
          std::string bytes = line + std::string(count * 10 + 72, '7');
          std::vector<std::int64_t> values(count + strict::kLineRoom);
          const strict::LineTake taken =
              strict::TakeIntegerLine(reinterpret_cast<const unsigned char*>(bytes.data()),
                                      bytes.size(), count, range.low, range.high, values.data());
          const auto model = ModelLine(line, count, range.low, range.high);
          const std::string where = "line \"" + line.substr(0, line.size() - 1) + "\", variant " +
                                    std::to_string(static_cast<int>(v));
          if (!model) {
            EXPECT_EQ(taken.Bytes, 0u) << where;
            continue;
          }
          std::size_t longest = 0;
          for (std::int64_t x : *model) {
            longest = std::max(longest, std::to_string(x < 0 ? -x : x).size());
          }
          if (longest > 8) continue;
          ASSERT_EQ(taken.Bytes, line.size()) << where;
          values.resize(count);
          EXPECT_EQ(values, *model) << where;
        }
      }
    }
  }
}

// ReadInteger's mask of non-digits, inline and by the scan variant, against a byte's own test:
// random blocks of digits and the bytes next to them, 0x80 apart too.
TEST(StrictFastPaths, TheMaskOfNonDigitsIsEveryByteNotADigit) {
  static constexpr unsigned char kNear[] = {'/', ':', 0xAF, 0xB0, 0xB9, 0xBA, 0x00, 0xFF, ' '};
  std::mt19937_64 random(3);
  for (int trial = 0; trial < 2000; ++trial) {
    unsigned char block[64];
    std::uint64_t expected = 0;
    for (int i = 0; i < 64; ++i) {
      block[i] = random() % 2 == 0 ? static_cast<unsigned char>('0' + random() % 10)
                                   : kNear[random() % std::size(kNear)];
      if (block[i] < '0' || block[i] > '9') expected |= std::uint64_t{1} << i;
    }
    ASSERT_EQ(strict::NonDigits(block), expected) << trial;
    for (const ScanVariant v : kVariants) {
      if (!ScanVariantAvailable(v)) continue;
      UseScanVariant(v);
      ASSERT_EQ(strict::NonDigitsByScan(block), expected)
          << trial << ", variant " << static_cast<int>(v);
    }
  }
}

// One fault at every byte of the first 1100 (some 17 blocks of 64 bytes), each of a kind the
// fast path must leave to the plain reading: read value by value, every variant as the plain
// reading.
TEST(StrictFastPaths, AFaultAtEveryByteOfTheFirstBlocksIsThePlainReadings) {
  const tests::ScratchDir dir("strict");
  const Shape shape{"", false, 2, 0, 100'000, soAny};
  std::mt19937_64 random(23);
  std::string lines;
  while (lines.size() < 1200) lines += Line(shape, random);
  static constexpr std::string_view kTokens[] = {"123456789", "012", "100001", "99999999",
                                                 "-5",        "00",  "0",      "100000"};
  for (std::size_t at = 0; at < 1100; ++at) {
    std::string file = lines;
    if (at % 3 == 0) {
      // A token in place of the one at `at` (or the next): longer, led by a zero, out of range,
      // at the range's end.
      std::size_t start = at;
      while (start < file.size() && (file[start] == ' ' || file[start] == '\n')) ++start;
      while (start > 0 && file[start - 1] != ' ' && file[start - 1] != '\n') --start;
      std::size_t end = start;
      while (end < file.size() && file[end] != ' ' && file[end] != '\n') ++end;
      file.replace(start, end - start, kTokens[random() % std::size(kTokens)]);
    } else {
      Break(file, at, random);
    }
    const std::string path = dir.Write("input", file);
    ExpectVariantsReadAsPlain(shape, path, "fault at " + std::to_string(at));
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, StrictFastPaths, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<Shape>& info) {
                           return "Shape" + std::to_string(info.index);
                         });

}  // namespace
