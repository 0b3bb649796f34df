// The reading vocabulary where a byte 26 is an ordinary byte (linked with the problem-package
// build of the library): it belongs to numbers' tokens, lines and compared tokens like any other
// byte, also where a buffer scan stops at it right before the buffer's end, and only the physical
// end ends a file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/compare.h"
#include "support/integer_syntax.h"
#include "support/stream.h"
#include "tests/support/scratch.h"

namespace unit {
namespace {

using namespace ::tests;

constexpr std::size_t kBuffer = 64 * 1024;

class Opened {
 public:
  Opened(const std::string& bytes, StreamKind kind) {
    stream_->Open(dir_.Write("f.txt", bytes), kind);
  }
  CheckStream& operator*() { return *stream_; }
  CheckStream* operator->() { return stream_.get(); }

 private:
  ScratchDir dir_;
  std::unique_ptr<CheckStream> stream_ = std::make_unique<CheckStream>();
};

TEST(OrdinaryByte26Vocabulary, LinesHoldIt) {
  Opened file(
      "ab\x1a"
      "cd\r\n\x1a\n\x1a",
      skOutput);
  EXPECT_EQ(file->ReadLine().View(),
            "ab\x1a"
            "cd");
  EXPECT_FALSE(file->SeekLineEnd());
  EXPECT_EQ(file->ReadLine().View(), "\x1a");
  EXPECT_EQ(file->ReadLine().View(), "\x1a");
  EXPECT_TRUE(file->AtEnd());
}

TEST(OrdinaryByte26Vocabulary, ComparedTokensAndLinesHoldIt) {
  struct Case {
    std::string expected, received;
    bool same;
    std::int64_t position;
  };
  const std::string run(kBuffer - 3, 'x');
  // clang-format off
  const std::vector<Case> tokens = {
      {"ab\x1a" "cd", "ab\x1a" "cd", true, 0},
      {"ab\x1a" "cd", "ab\x1a" "ce", false, 5},
      {"ab\x1a" "cd", "ab", false, 3},
      {"\x1a", "", false, 1},
      {run + "\x1a\x1a" "yz ", run + "\x1a\x1a" "yz\n", true, 0},
      {run + "\x1a\x1a" "yz", run + "\x1a\x1a" "y", false, static_cast<std::int64_t>(kBuffer) + 1},
  };
  // clang-format on
  for (const Case& c : tokens) {
    SCOPED_TRACE(c.expected.size());
    Opened expected(c.expected, skAnswer);
    Opened received(c.received, skOutput);
    const Comparison result = CompareTokens(*expected, *received);
    EXPECT_EQ(result.Same, c.same);
    EXPECT_EQ(result.Position, c.position);
    EXPECT_TRUE(expected->AtEnd() || expected->Current == ' ');
  }
  Opened expected(
      "a\x1a"
      "b\r\nz",
      skAnswer);
  Opened received(
      "a\x1a"
      "b\nz",
      skOutput);
  EXPECT_TRUE(CompareLines(*expected, *received).Same);
  EXPECT_EQ(expected->Current, 'z');
  EXPECT_EQ(received->Current, 'z');
}

TEST(OrdinaryByte26Vocabulary, NumbersEndAtBlanksOnly) {
  Opened file("12 -7.5 99999999999\x1a", skOutput);
  EXPECT_EQ(file->ReadInteger64(), 12);
  EXPECT_EQ(file->ReadReal(), -7.5);
  // The 26 belongs to the token, which is then no integer: the token is what the parser gets.
  EXPECT_EQ(file->ReadToken(Blanks, Blanks).View(), "99999999999\x1a");
  EXPECT_EQ(ParseInteger64("99999999999\x1a"), std::nullopt);
  EXPECT_TRUE(file->AtEnd());
}

}  // namespace
}  // namespace unit
