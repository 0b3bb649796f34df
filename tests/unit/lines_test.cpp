// Lines read from a stream: both line ends, a last line without one, lone carriage returns, the
// 255-byte limit, a line end split across the buffer's end, and the faults of each file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/stream.h"
#include "tests/support/texts.h"
#include "tests/unit/reading.h"

namespace unit {
namespace {

using namespace ::tests;

const std::string kNoLine = Cp866("Неожиданный конец файла, ожидалась строка");

TEST(ReadLine, EachLineWithoutItsEnd) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;  // every line of the file, after which it has ended
  };
  const std::string longest = Letters(255);
  // clang-format off
  const std::vector<Case> cases = {
      {"abc\ndef", {"abc", "def"}},
      {"abc\r\ndef\r\n", {"abc", "def"}},
      {"\n\r\n\n", {"", "", ""}},
      {"  x \t\n", {"  x \t"}},
      {"a\rb\n", {"a\rb"}},
      {"a\r", {"a\r"}},
      {"a\r\r\n", {"a\r"}},
      {"\r", {"\r"}},
      {std::string("a\0b\fc\n", 6), {std::string("a\0b\fc", 5)}},
      {"ab\x1A" "cd\n", {"ab"}},
      {"ab\r\x1A\n", {"ab\r"}},
      {longest + "\r\n" + longest, {longest, longest}},
      {longest + "\n", {longest}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    OpenedFile file(c.bytes);
    for (const std::string& line : c.lines) EXPECT_EQ(file->ReadLine().View(), line);
    EXPECT_TRUE(file->AtEnd());
  }
}

// A carriage return as the last byte of one buffer and its line feed the first of the next.
TEST(ReadLine, LineEndAcrossTheBufferEnd) {
  for (std::size_t first = 0; first < 24; ++first) {
    SCOPED_TRACE(::testing::Message() << "first line of " << first);
    std::string bytes = std::string(first, 'y') + "\n";
    std::vector<std::string> lines = {std::string(first, 'y')};
    while (bytes.size() < 2 * CheckStream::kBufferSize) {
      const std::string line = std::to_string(bytes.size()) + "abc";
      bytes += line + "\r\n";
      lines.push_back(line);
    }
    OpenedFile file(bytes);
    for (const std::string& line : lines) ASSERT_EQ(file->ReadLine().View(), line);
    EXPECT_TRUE(file->AtEnd());
  }
}

TEST(SeekLineEnd, SkipsSpacesAndTabsOnly) {
  struct Case {
    std::string bytes;
    bool lineEnd;
    int lookAhead;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {" \t\n1", true, '\n'},
      {" \t\r\n1", true, '\r'},
      {"\r\n", true, '\r'},
      {"  ", true, EndMarker},
      {"", true, EndMarker},
      {" \t\x1A" "x", true, EndMarker},
      {" x\n", false, 'x'},
      {" \r x", false, '\r'},
      {" \r", false, '\r'},
      {" \f\n", false, '\f'},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    OpenedFile file(c.bytes);
    EXPECT_EQ(file->SeekLineEnd(), c.lineEnd);
    EXPECT_EQ(file->Current, c.lookAhead);
    EXPECT_EQ(file->AtLineEnd(), c.lineEnd);  // and the test moved nothing
    EXPECT_EQ(file->Current, c.lookAhead);
  }
}

TEST(ReadLine, FaultsJudgedByWhoseFileItIs) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string read;  // the lines read before the fault, each followed by a blank
    std::string message;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"empty file", "", "", kNoLine},
      {"after the last line", "ab\ncd\r\n", "ab cd ", kNoLine},
      {"a byte 26 first", "\x1A" "ab\n", "", kNoLine},
      {"256 bytes", Letters(256) + "\n", "", kTooLong},
      {"255 bytes and a lone carriage return", Letters(255) + "\rx\n", "", kTooLong},
      {"a long second line", "x\n" + Letters(300), "x ", kTooLong},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto read = [](CheckStream& s) { return std::string(s.ReadLine().View()); };
    const ChildResult output = ReadAll(c.bytes, skOutput, read);
    EXPECT_EQ(output.exitCode, 2) << ::testing::PrintToString(output);
    EXPECT_EQ(output.out, c.read);
    EXPECT_EQ(output.err, ConsoleText(kPresentation, c.message));
    const ChildResult answer = ReadAll(c.bytes, skAnswer, read);
    EXPECT_EQ(answer.exitCode, 5) << ::testing::PrintToString(answer);
    EXPECT_EQ(answer.out, c.read);
    EXPECT_EQ(answer.err, ConsoleText(kFailure, c.message + " (ans.txt)"));
  }
}

}  // namespace
}  // namespace unit
