// The stream's block-at-a-time fast path against a plain reading of the same bytes one at a time.
//
// Every case is a file and a script of stream operations. The script runs in a child process on
// a real CheckStream, once with each scan variant, and once on ByteAtATime below, which applies
// the rules to one byte at a time. Both must end with the same exit code and the same console
// bytes: the verdict and message when the script ends in an error, otherwise what every
// operation returned and the look-ahead after it, and the bytes left after the script. Some files
// fail to read after their last byte, so that a read error shows exactly when the stream fetches.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "support/char_set.h"
#include "support/cp866.h"
#include "support/integer_syntax.h"
#include "support/report.h"
#include "support/scan/blank_scan.h"
#include "support/scan/line_scan.h"
#include "support/stream.h"
#include "tests/support/child.h"
#include "tests/support/scan_variants.h"
#include "tests/support/scratch.h"

namespace {

constexpr std::size_t kBlock = CheckStream::kBufferSize;

// ---- the searches alone -------------------------------------------------------------------

// Bytes between two pages nobody may read: a search that looks past its end, or before its
// start, crashes.
class GuardedBytes {
 public:
  GuardedBytes() {
    page_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    void* area =
        mmap(nullptr, 3 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    base_ = static_cast<unsigned char*>(area);
    mprotect(base_, page_, PROT_NONE);
    mprotect(base_ + 2 * page_, page_, PROT_NONE);
  }
  ~GuardedBytes() { munmap(base_, 3 * page_); }
  // Room for `n` bytes (at most a page) that end at the guard page after them.
  unsigned char* Last(std::size_t n) { return base_ + 2 * page_ - n; }
  // Room for `n` bytes (at most a page) that start at the guard page before them.
  unsigned char* First(std::size_t) { return base_ + page_; }

 private:
  std::size_t page_ = 0;
  unsigned char* base_ = nullptr;
};

const unsigned char* FirstNonBlank(const unsigned char* p, const unsigned char* end) {
  while (p < end && (*p == '\t' || *p == '\n' || *p == '\r' || *p == ' ')) ++p;
  return p;
}

const unsigned char* FirstBlankOr26(const unsigned char* p, const unsigned char* end) {
  while (p < end && *p != 26 && *p != '\t' && *p != '\n' && *p != '\r' && *p != ' ') ++p;
  return p;
}

const unsigned char* FirstLineStop(const unsigned char* p, const unsigned char* end) {
  while (p < end && *p != '\n' && *p != '\r' && *p != 26) ++p;
  return p;
}

TEST(BlankScan, EveryVariantFindsTheFirstStopAndReadsNothingPastTheEnd) {
  GuardedBytes guarded;
  std::mt19937 random(1);
  // Blanks, and the bytes next to them that are not blanks.
  const unsigned char near[] = {'\t', '\n', '\r', ' ',  0,    8,    11,   12,   14, 26,
                                31,   33,   0x80, 0x89, 0x8A, 0x8D, 0xA0, 0xFF, '5'};
  for (ScanVariant v : kVariants) {
    if (!ScanVariantAvailable(v)) continue;
    UseScanVariant(v);
    for (std::size_t length = 0; length <= 300; ++length) {
      for (int trial = 0; trial < 40; ++trial) {
        unsigned char* p = guarded.Last(length);
        // Mostly one kind of byte, so that long runs reach the end or stop late.
        const bool blanks = trial % 2 == 0;
        for (std::size_t i = 0; i < length; ++i) {
          const bool odd = random() % (trial < 20 ? 400 : 8) == 0;
          p[i] = blanks != odd ? " \t\r\n"[random() % 4] : near[random() % sizeof near];
        }
        ASSERT_EQ(SkipBlankBytes(p, p + length), FirstNonBlank(p, p + length))
            << VariantName(v) << " length " << length;
        ASSERT_EQ(FindBlankOrEnd(p, p + length), FirstBlankOr26(p, p + length))
            << VariantName(v) << " length " << length;
        ASSERT_EQ(FindLineStop(p, p + length), FirstLineStop(p, p + length))
            << VariantName(v) << " length " << length;
      }
    }
    ASSERT_EQ(ActiveScanVariant(), v) << "chose " << VariantName(v);
  }
  UseScanVariant(ScanVariant::kScalar);
}

// A set as a list of its members, tested one by one.
struct ListedSet {
  std::string members;
  bool Has(unsigned char c) const {
    return members.find(static_cast<char>(c)) != std::string::npos;
  }
};

const unsigned char* FirstOutside(const ListedSet& set, const unsigned char* p,
                                  const unsigned char* end) {
  while (p < end && *p != 26 && set.Has(*p)) ++p;
  return p;
}

const unsigned char* FirstInsideOr26(const ListedSet& set, const unsigned char* p,
                                     const unsigned char* end) {
  while (p < end && *p != 26 && !set.Has(*p)) ++p;
  return p;
}

// Sets of every shape the prepared tables tell apart, and random ones.
std::vector<std::string> TestSets() {
  std::mt19937 random(6);
  std::vector<std::string> sets = {
      "", " ", "\x1A", " \x1A", "\t\n\r ", " \x0C\n\r\t\x0B", "0123456789", "-0123456789",
      std::string("\0\x80\xFF", 3), "\x0A\x1A\x2A\x3A\x4A", "\x0A\x8A", "\x7F\x80",
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz",
      // Seven, eight and nine runs of members.
      "ACEGIKM", "ACEGIKMO", "ACEGIKMOQ", "\x01\x03\x05\x07\x09\x0B\x0D\xF0\xF1\xF2\xFF",
      "\x01\x03\x05\x07\x09\x0B\x0D\x0F\xF0\xF1\xF2\xFF"};
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  sets.push_back(all);
  for (int n = 0; n < 40; ++n) {
    // Random sets, from a few members to most bytes, in runs or scattered.
    std::string members;
    const unsigned density = 1 + random() % 255;
    const unsigned run = 1 + random() % (n % 2 == 0 ? 1 : 40);
    for (int c = 0; c < 256;) {
      const bool in = random() % 256 < density;
      for (unsigned i = 0; i < run && c < 256; ++i, ++c) {
        if (in) members += static_cast<char>(c);
      }
    }
    sets.push_back(members);
  }
  return sets;
}

// The bytes of `set`, and the others, for drawing bytes.
struct Pools {
  explicit Pools(const ListedSet& listed) {
    for (int c = 0; c < 256; ++c) (listed.Has(c) ? inside : outside) += static_cast<char>(c);
  }
  // Mostly members, or mostly others, so that long runs reach the end or stop late; fewer 26s.
  void Fill(unsigned char* p, std::size_t length, bool mostlyMembers, unsigned oddOneIn,
            std::mt19937& random) const {
    for (std::size_t i = 0; i < length; ++i) {
      const bool odd = random() % oddOneIn == 0;
      const std::string& from = mostlyMembers != odd ? inside : outside;
      p[i] = from.empty() ? static_cast<unsigned char>(random())
                          : static_cast<unsigned char>(from[random() % from.size()]);
      if (p[i] == 26 && random() % 4 != 0) p[i] = static_cast<unsigned char>(from[0]);
    }
  }
  std::string inside, outside;
};

TEST(SetScan, EveryVariantFindsTheFirstStopForAnySetAndReadsNothingPastTheEnd) {
  GuardedBytes guarded;
  std::mt19937 random(6);
  const std::vector<std::string> sets = TestSets();
  for (const std::string& members : sets) {
    const ListedSet listed{members};
    const ScanSet scan{CharSet(members)};
    const Pools pools(listed);
    for (ScanVariant v : kVariants) {
      if (!ScanVariantAvailable(v)) continue;
      UseScanVariant(v);
      for (std::size_t length = 0; length <= 200; ++length) {
        for (int trial = 0; trial < 8; ++trial) {
          unsigned char* p = guarded.Last(length);
          pools.Fill(p, length, trial % 2 == 0, trial < 4 ? 300 : 8, random);
          ASSERT_EQ(SkipSetBytes(scan, p, p + length), FirstOutside(listed, p, p + length))
              << VariantName(v) << " length " << length << " set of " << members.size();
          ASSERT_EQ(FindSetOrEnd(scan, p, p + length), FirstInsideOr26(listed, p, p + length))
              << VariantName(v) << " length " << length << " set of " << members.size();
        }
      }
    }
  }
  UseScanVariant(ScanVariant::kScalar);
}

// The counts, the shared prefix and the backward search, one byte at a time.
const unsigned char* PlainSkipCounting(const ListedSet& set, const unsigned char* p,
                                       const unsigned char* end, std::int64_t& lineFeeds) {
  for (; p < end && *p != 26 && set.Has(*p); ++p) lineFeeds += *p == '\n';
  return p;
}

StretchCount PlainCount(const ListedSet& set, const unsigned char* p, const unsigned char* end,
                        bool afterMember) {
  StretchCount count;
  for (bool before = afterMember; p < end; ++p) {
    const bool member = *p != 26 && set.Has(*p);
    count.LineFeeds += *p == '\n';
    count.Starts += before && !member;
    before = member;
  }
  return count;
}

std::size_t PlainSamePrefix(const ListedSet& set, const unsigned char* a, const unsigned char* b,
                            std::size_t n) {
  std::size_t i = 0;
  while (i < n && a[i] == b[i] && a[i] != 26 && set.Has(a[i])) ++i;
  return i;
}

const unsigned char* PlainFindLast(const ListedSet& set, const unsigned char* p,
                                   const unsigned char* end) {
  for (const unsigned char* q = end; q > p;) {
    --q;
    if (*q != 26 && set.Has(*q)) return q;
  }
  return nullptr;
}

TEST(SetScan, EveryVariantCountsComparesAndSearchesBackAsOneByteAtATime) {
  GuardedBytes after, before, other;
  std::mt19937 random(8);
  std::vector<std::string> sets = TestSets();
  sets.push_back("\n");
  std::string allBut26;
  for (int c = 0; c < 256; ++c) allBut26 += c == 26 ? '\0' : static_cast<char>(c);
  sets.push_back(allBut26);
  for (const std::string& members : sets) {
    const ListedSet listed{members};
    const ScanSet scan{CharSet(members)};
    const Pools pools(listed);
    for (ScanVariant v : kVariants) {
      if (!ScanVariantAvailable(v)) continue;
      UseScanVariant(v);
      for (std::size_t length = 0; length <= 300; length += 1 + length / 64) {
        for (int trial = 0; trial < 8; ++trial) {
          const std::string where =
              std::string(VariantName(v)) + " length " + std::to_string(length) + " set of " +
              std::to_string(members.size()) + " trial " + std::to_string(trial);
          // Line feeds among the members, where the set has them.
          unsigned char* p = after.Last(length);
          pools.Fill(p, length, trial % 2 == 0, trial < 4 ? 300 : 8, random);
          for (std::size_t i = 0; i < length; ++i) {
            if (random() % 5 == 0 && listed.Has('\n')) p[i] = '\n';
          }
          std::int64_t fast = 7, plain = 7;
          ASSERT_EQ(SkipSetBytesCountingLineFeeds(scan, p, p + length, fast),
                    PlainSkipCounting(listed, p, p + length, plain))
              << where;
          ASSERT_EQ(fast, plain) << where;
          // The counts look one byte back: the stretch starts at a guard page too.
          unsigned char* q = before.First(length);
          std::memcpy(q, p, length);
          for (bool afterMember : {false, true}) {
            const StretchCount got = CountStretch(scan, q, q + length, afterMember);
            const StretchCount want = PlainCount(listed, q, q + length, afterMember);
            ASSERT_EQ(got.LineFeeds, want.LineFeeds) << where;
            ASSERT_EQ(got.Starts, want.Starts) << where << " after a member: " << afterMember;
          }
          ASSERT_EQ(FindLastSet(scan, q, q + length), PlainFindLast(listed, q, q + length))
              << where;
          // A second side equal up to a random place, then different or the same to the end.
          unsigned char* r = other.Last(length);
          std::memcpy(r, p, length);
          if (length > 0 && trial % 4 != 3) r[random() % length] ^= 1 + random() % 255;
          ASSERT_EQ(SameSetPrefix(scan, p, r, length), PlainSamePrefix(listed, p, r, length))
              << where;
        }
      }
    }
  }
  UseScanVariant(ScanVariant::kScalar);
}

// Long stretches where every lane counts at every step, so that the counts held a byte a lane
// must be emptied before they overflow.
TEST(SetScan, EveryVariantCountsLongStretchesWhole) {
  const ListedSet listed{"\n"};
  const ScanSet scan{CharSet("\n")};
  for (const std::string& bytes : {std::string(70001, '\n'), [] {
                                     std::string s;
                                     while (s.size() < 70001) s += "\nx";
                                     return s;
                                   }()}) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = p + bytes.size();
    for (ScanVariant v : kVariants) {
      if (!ScanVariantAvailable(v)) continue;
      UseScanVariant(v);
      std::int64_t fast = 0, plain = 0;
      EXPECT_EQ(SkipSetBytesCountingLineFeeds(scan, p, end, fast),
                PlainSkipCounting(listed, p, end, plain));
      EXPECT_EQ(fast, plain) << VariantName(v);
      const StretchCount got = CountStretch(scan, p, end, true);
      const StretchCount want = PlainCount(listed, p, end, true);
      EXPECT_EQ(got.LineFeeds, want.LineFeeds) << VariantName(v);
      EXPECT_EQ(got.Starts, want.Starts) << VariantName(v);
    }
  }
  UseScanVariant(ScanVariant::kScalar);
}

// A variant chosen before the first search is the one the searches use: the first search does
// not choose again. Each choice is made in a process of its own, started afresh (a death test in
// the "threadsafe" style runs the test binary again), where nothing has chosen before.
// Under qemu-user (the arm64 stage sets $CHECK_EMULATOR for the whole suite) a process cannot
// start an executable of the emulated machine again without the emulator.
TEST(BlankScanDeathTest, TheVariantChosenFirstStaysInForce) {
  if (const char* emulator = std::getenv("CHECK_EMULATOR"); emulator != nullptr && *emulator) {
    GTEST_SKIP() << "not under an emulator: a death test starts the test executable again";
  }
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (ScanVariant v : kVariants) {
    if (!ScanVariantAvailable(v)) continue;
    EXPECT_EXIT(
        {
          UseScanVariant(v);
          const unsigned char bytes[] = "  x y";
          const bool found = SkipBlankBytes(bytes, bytes + 5) == bytes + 2 &&
                             FindBlankOrEnd(bytes + 2, bytes + 5) == bytes + 3;
          std::fprintf(stderr, "%s in force\n", VariantName(ActiveScanVariant()));
          std::exit(found ? 0 : 1);
        },
        testing::ExitedWithCode(0), std::string("^") + VariantName(v) + " in force")
        << "chose " << VariantName(v);
  }
}

TEST(BlankScan, TheVectorVariantsRunHere) {
#if defined(__x86_64__)
  EXPECT_TRUE(ScanVariantAvailable(ScanVariant::kSse2));
  if (!ScanVariantAvailable(ScanVariant::kAvx2)) GTEST_SKIP() << "this processor has no AVX2";
#elif defined(__aarch64__)
  EXPECT_TRUE(ScanVariantAvailable(ScanVariant::kNeon));
#else
  GTEST_SKIP() << "no vector variant in this build: only the scalar one is tested";
#endif
}

// ---- the stream against one byte at a time ------------------------------------------------

enum class OpKind { kSeekEnd, kReadInteger, kReadToken, kSkipChars, kNextChar };

struct Op {
  OpKind kind;
  CharSet first{};   // ReadToken's `before`, SkipChars's set
  CharSet second{};  // ReadToken's `after`
};

struct Case {
  std::string description;
  std::string bytes;
  bool failsAfterBytes = false;  // a read after the last byte fails instead of ending the file
  std::vector<Op> script;
};

// The rules of the stream, one byte of the file at a time.
class ByteAtATime {
 public:
  ByteAtATime(const std::string& bytes, bool failsAfterBytes)
      : bytes_(bytes), fails_(failsAfterBytes) {
    Current = ' ';
    NextChar();  // the first look-ahead
  }

  bool AtEnd() const { return Current == 26; }

  unsigned char NextChar() {
    if (AtEnd()) FinishCheck(rcFail, "Чтение после конца файла"_cp866);
    const unsigned char r = Current;
    if (next_ < bytes_.size()) {
      Current = static_cast<unsigned char>(bytes_[next_++]);  // a byte 26 is the end itself
    } else if (fails_) {
      FinishCheck(rcFail, "Ошибка чтения файла"_cp866);
    } else {
      Current = 26;
    }
    return r;
  }

  void SkipChars(const CharSet& set) {
    while (!AtEnd() && set.Contains(Current)) NextChar();
  }

  bool SeekEnd() {
    SkipChars(Blanks);
    return AtEnd();
  }

  Text ReadToken(const CharSet& before, const CharSet& after) {
    SkipChars(before);
    std::string token;
    while (!AtEnd() && !after.Contains(Current)) {
      if (token.size() == 255) {
        FinishCheck(rcPresentationError, "Слишком длинная строка во входном файле"_cp866);
      }
      token += static_cast<char>(NextChar());
    }
    return Text(token);
  }

  std::int32_t ReadInteger() {
    SkipChars(Blanks);
    if (AtEnd()) {
      FinishCheck(rcPresentationError, "Неожиданный конец файла, ожидалось целое число"_cp866);
    }
    const Text token = ReadToken(CharSet(), Blanks);
    const std::optional<std::int32_t> value = ParseInteger(token.View());
    if (!value) {
      FinishCheck(rcPresentationError,
                  Text("Вместо \""_cp866) + token.View() + "\" ожидалось целое число"_cp866);
    }
    return *value;
  }

  unsigned char Current = 26;

 private:
  const std::string& bytes_;
  bool fails_;
  std::size_t next_ = 0;
};

// Runs the script and writes what it saw to the console (standard error), then ends the process.
template <typename Stream>
[[noreturn]] void RunScript(Stream& s, const std::vector<Op>& script) {
  std::string seen;
  for (const Op& op : script) {
    switch (op.kind) {
      case OpKind::kSeekEnd: seen += s.SeekEnd() ? "end? yes" : "end? no"; break;
      case OpKind::kReadInteger: seen += "integer " + std::to_string(s.ReadInteger()); break;
      case OpKind::kReadToken:
        seen += "token [" + std::string(s.ReadToken(op.first, op.second).View()) + "]";
        break;
      case OpKind::kSkipChars:
        s.SkipChars(op.first);
        seen += "skipped";
        break;
      case OpKind::kNextChar: seen += "char " + std::to_string(s.NextChar()); break;
    }
    seen += s.AtEnd() ? ", at the end\n" : ", look-ahead " + std::to_string(s.Current) + "\n";
  }
  std::uint64_t sum = 0;
  std::size_t left = 0;
  while (!s.AtEnd()) {
    sum = sum * 1000003 + s.NextChar();
    ++left;
  }
  seen += std::to_string(left) + " bytes left, sum " + std::to_string(sum) + "\n";
  [[maybe_unused]] const ssize_t written = write(2, seen.data(), seen.size());
  _exit(0);
}

using tests::ChildResult;
using tests::RunInChild;

// A temporary directory holding the file of the case being run. Each test is run in kParts
// parts, so that a parallel run is never left waiting for one long test: every part makes the
// whole sequence of the test's cases, drawn alike, and part k checks cases k, k + kParts,
// k + 2 kParts, …, so that the parts together check exactly the test's cases.
constexpr int kParts = 8;

class FastPathTest : public testing::TestWithParam<int> {
 protected:
  // The stream opens the file; for a failing file, every read after the first buffer comes from
  // a socket that holds the remaining bytes and then fails (its peer went away unread).
  [[noreturn]] void RunFast(const Case& c, ScanVariant variant) const {
    UseScanVariant(variant);
    const int expectedFd = open("/dev/null", O_RDONLY);
    close(expectedFd);
    static CheckStream stream;
    stream.Open(path_.c_str(), skOutput);
    if (c.failsAfterBytes) {
      struct stat opened {
      }, named{};
      if (fstat(expectedFd, &opened) != 0 || stat(path_.c_str(), &named) != 0 ||
          opened.st_ino != named.st_ino) {
        _exit(97);  // the stream's file is not where this test looks for it
      }
      int pair[2];
      if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) _exit(96);
      const int room = 1 << 22;
      setsockopt(pair[1], SOL_SOCKET, SO_SNDBUF, &room, sizeof room);
      fcntl(pair[1], F_SETFL, O_NONBLOCK);
      const std::size_t taken = std::min(c.bytes.size(), kBlock);
      const std::size_t rest = c.bytes.size() - taken;
      if (rest > 0 && write(pair[1], c.bytes.data() + taken, rest) != static_cast<ssize_t>(rest)) {
        _exit(95);
      }
      if (write(pair[0], "x", 1) != 1) _exit(94);
      close(pair[1]);
      dup2(pair[0], expectedFd);
      close(pair[0]);
    }
    RunScript(stream, c.script);
  }

  // Cases are checked as they are made, so that each child copies a small parent. After the
  // first difference the remaining cases are passed over.
  void Check(const Case& c) {
    if (made_++ % kParts != GetParam()) return;
    if (HasFailure()) return;
    ASSERT_TRUE(!c.failsAfterBytes || (!c.bytes.empty() && c.bytes.size() < 3 * kBlock))
        << c.description;
    dir_.Write("output.txt", c.bytes);
    const ChildResult expected = RunInChild([&] {
      ByteAtATime reference(c.bytes, c.failsAfterBytes);
      RunScript(reference, c.script);
    });
    ASSERT_LT(expected.exitCode, 90) << c.description << "\n" << testing::PrintToString(expected);
    for (ScanVariant v : kVariants) {
      if (!ScanVariantAvailable(v)) continue;
      const ChildResult fast = RunInChild([&] { RunFast(c, v); });
      ASSERT_EQ(fast, expected) << VariantName(v) << ": " << c.description;
    }
  }

  int made_ = 0;  // the cases made so far
  tests::ScratchDir dir_{"fast-path"};
  std::string path_ = dir_.PathOf("output.txt");
};

const CharSet kDigits{"0123456789"};
const std::vector<Op> kTwoIntegersThenEnd = {
    {OpKind::kReadInteger}, {OpKind::kReadInteger}, {OpKind::kSeekEnd}};

// What may follow a run of blanks: nothing, or a byte that is not a blank.
const std::vector<std::string> kAfterBlanks = {"",
                                               std::string("\x1A") + "9 trailing",
                                               "x",
                                               "\x80",
                                               "\x0B",
                                               "\x0C",
                                               std::string(1, '\0'),
                                               "\xFF",
                                               "9"};

std::string RandomBlanks(std::size_t n, std::mt19937& random) {
  std::string s(n, ' ');
  for (char& c : s) c = "    \r\n\t"[random() % 7];
  return s;
}

// Offsets at and around the ends of the first buffers.
std::vector<std::size_t> NearBoundaries() {
  std::vector<std::size_t> offsets;
  for (std::size_t block : {kBlock, 2 * kBlock}) {
    const int reach = block == kBlock ? 40 : 4;
    for (int d = -reach; d <= reach; ++d) offsets.push_back(block + d);
  }
  for (std::size_t small : {0, 1, 2, 15, 16, 17, 31, 32, 33, 63, 64, 65, 127, 128, 129}) {
    offsets.push_back(small);
  }
  return offsets;
}

TEST_P(FastPathTest, AnAnswerThenBlanksToEveryOffsetAroundABufferEnd) {
  std::mt19937 random(2);
  for (std::size_t end : NearBoundaries()) {
    if (end < 3) continue;
    for (const std::string& after : kAfterBlanks) {
      Case c;
      c.bytes = "5 7" + RandomBlanks(end - 3, random) + after;
      c.description =
          "\"5 7\", blanks to " + std::to_string(end) + ", then " + std::to_string(after.size()) +
          " bytes from " +
          (after.empty() ? "none" : std::to_string(static_cast<unsigned char>(after[0])));
      c.script = kTwoIntegersThenEnd;
      Check(c);
      if (after.empty()) {
        c.failsAfterBytes = true;
        c.description += ", then a read error";
        Check(c);
      }
    }
  }
}

TEST_P(FastPathTest, BlanksToEveryOffsetAroundABufferEndThenAnAnswer) {
  std::mt19937 random(3);
  for (std::size_t start : NearBoundaries()) {
    for (const char* answer : {"5 7", "5 7\r\n", "5\x1A 7", "5 7\x0C", "\x80 7"}) {
      Case c;
      c.bytes = RandomBlanks(start, random) + answer;
      c.description = std::to_string(start) + " blanks, then \"" + answer + "\"";
      c.script = kTwoIntegersThenEnd;
      Check(c);
      c.failsAfterBytes = true;
      c.description += ", then a read error";
      Check(c);
    }
  }
  // Only blanks, as far as a buffer end and past it, or up to a byte 26.
  for (std::size_t n : NearBoundaries()) {
    for (bool fails : {false, true}) {
      Case c;
      c.bytes = RandomBlanks(n, random) + (n % 3 == 0 ? "\x1A" : "");
      c.failsAfterBytes = fails && !c.bytes.empty();
      c.description = std::to_string(n) + " blanks only" + (fails ? ", then a read error" : "");
      c.script = {{OpKind::kSeekEnd}, {OpKind::kReadInteger}};
      Check(c);
    }
  }
}

TEST_P(FastPathTest, TokensOfEveryLengthAcrossABufferEnd) {
  std::mt19937 random(4);
  for (std::size_t length : {1, 2, 15, 16, 17, 31, 32, 33, 100, 254, 255, 256, 300}) {
    for (int shift : {-300, -255, -254, -33, -17, -16, -1, 0, 1, 2}) {
      const std::size_t start = static_cast<std::size_t>(static_cast<int>(kBlock) + shift);
      for (const char* after : {"", " ", "\x1A", "\r\n5"}) {
        Case c;
        // 254 zeros and a 1 is the integer 1; one more digit is too long.
        c.bytes = RandomBlanks(start, random) + std::string(length - 1, '0') + "1" + after;
        c.failsAfterBytes = *after == '\0' && shift % 2 == 0;
        c.description = "a token of " + std::to_string(length) + " digits at " +
                        std::to_string(start) + ", then \"" + after + "\"" +
                        (c.failsAfterBytes ? ", then a read error" : "");
        c.script = {{OpKind::kReadInteger}, {OpKind::kSeekEnd}};
        Check(c);
        c.script = {{OpKind::kReadToken, Blanks, Blanks}, {OpKind::kNextChar}};
        Check(c);
        c.script = {{OpKind::kReadToken, Blanks, CharSet{"1"}}, {OpKind::kSkipChars, kDigits}};
        Check(c);
      }
    }
  }
}

// Runs of a set's members, and tokens ended by a set, reaching every offset around a buffer end:
// the whitespace of the problem-package format, digits, and sets that need the general tables.
TEST_P(FastPathTest, RunsOfOtherSetsAcrossABufferEnd) {
  std::mt19937 random(7);
  const std::string sets[] = {" \x0C\n\r\t\x0B", "0123456789", "\x0A\x8A\x1A\xFF",
                              "\x01\x11\x21\x31\x41\x51\x61\x71\x81\x91\xA1\xB1"};
  for (const std::string& members : sets) {
    const CharSet set(members);
    std::string others;
    for (int c = 0; c < 256; ++c) {
      if (c != 26 && !set.Contains(static_cast<unsigned char>(c))) others += static_cast<char>(c);
    }
    auto from = [&](const std::string& pool, std::size_t n) {
      std::string s;
      for (std::size_t i = 0; i < n; ++i) {
        char c = pool[random() % pool.size()];
        s += c == '\x1A' ? pool[0] : c;
      }
      return s;
    };
    for (std::size_t start : NearBoundaries()) {
      for (const char* after : {"", "\x1A", "\x7F"}) {
        Case c;
        // A token of other bytes, members up to `start`, another token, members again.
        c.bytes =
            from(others, 3) + from(members, start) + from(others, 2) + from(members, 40) + after;
        c.failsAfterBytes = *after == '\0' && start % 2 == 0;
        c.description = std::to_string(start) + " bytes of the set [" + members + "], then \"" +
                        after + "\"" + (c.failsAfterBytes ? ", then a read error" : "");
        c.script = {{OpKind::kReadToken, set, set},
                    {OpKind::kSkipChars, set},
                    {OpKind::kReadToken, CharSet(), set},
                    {OpKind::kSkipChars, set},
                    {OpKind::kNextChar}};
        Check(c);
      }
    }
  }
}

TEST_P(FastPathTest, RandomBytesAndRandomScripts) {
  std::mt19937 random(5);
  const CharSet sets[] = {Blanks,
                          CharSet(),
                          kDigits,
                          CharSet{" \r\n\t0123456789"},
                          CharSet{" "},
                          CharSet{"\x80\x1A 0"},
                          CharSet{"\t\n\r \x0B\x0C"}};
  // A known set, or one of random bytes (most often of blanks and digits, as the bytes are).
  auto anySet = [&] {
    if (random() % 4 != 0) return sets[random() % std::size(sets)];
    std::string members;
    for (int i = random() % 20; i > 0; --i) {
      members += random() % 2 == 0 ? " \r\n\t0123456789-$"[random() % 16]
                                   : static_cast<char>(random() % 256);
    }
    return CharSet(members);
  };
  for (int n = 0; n < 300; ++n) {
    Case c;
    const std::size_t length = random() % (n % 3 == 0 ? 200 : 3 * kBlock - 1);
    // Runs of one kind: blanks, digits, or any byte at all.
    while (c.bytes.size() < length) {
      const std::size_t run = 1 + random() % (random() % 4 == 0 ? 40000 : 300);
      const unsigned kind = random() % 10;
      for (std::size_t i = 0; i < run && c.bytes.size() < length; ++i) {
        if (kind < 6) {
          c.bytes += " \r\n\t"[random() % 4];
        } else if (kind < 9) {
          c.bytes += "0123456789-$"[random() % 12];
        } else {
          const unsigned b = random() % 256;
          c.bytes += static_cast<char>(b == 26 && random() % 8 != 0 ? ' ' : b);  // fewer ends
        }
      }
    }
    c.failsAfterBytes = !c.bytes.empty() && random() % 3 == 0;
    const int ops = 1 + random() % 12;
    for (int i = 0; i < ops; ++i) {
      switch (random() % 6) {
        case 0: c.script.push_back({OpKind::kSeekEnd}); break;
        case 1: c.script.push_back({OpKind::kReadInteger}); break;
        case 2: c.script.push_back({OpKind::kReadToken, Blanks, Blanks}); break;
        case 3: c.script.push_back({OpKind::kReadToken, anySet(), anySet()}); break;
        case 4: c.script.push_back({OpKind::kSkipChars, anySet()}); break;
        case 5: c.script.push_back({OpKind::kNextChar}); break;
      }
    }
    c.description = "random case " + std::to_string(n) + " of " + std::to_string(length) +
                    " bytes" + (c.failsAfterBytes ? ", then a read error" : "");
    Check(c);
  }
}

INSTANTIATE_TEST_SUITE_P(AsOneByteAtATime, FastPathTest, testing::Range(0, kParts),
                         [](const testing::TestParamInfo<int>& part) {
                           return "Part" + std::to_string(part.param + 1) + "Of" +
                                  std::to_string(kParts);
                         });

}  // namespace
