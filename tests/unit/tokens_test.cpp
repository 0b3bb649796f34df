// Tokens and integers read from a stream: blanks before them, the look-ahead after them, the
// 255-character limit, and every error judged as the output file (a presentation error) and as
// the answer file (a failure naming the file).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/cp866.h"
#include "support/protocols/original.h"
#include "support/startup.h"
#include "support/stream.h"
#include "tests/support/child.h"
#include "tests/support/scratch.h"
#include "tests/support/texts.h"

namespace unit {
namespace {

using namespace ::tests;

struct IntegersCase {
  std::string bytes;
  std::vector<std::int32_t> values;
  int lookAhead;  // after the last value; EndMarker for the end
};

TEST(ReadInteger, SkipsBlanksAndStopsOnTheBlankAfterTheToken) {
  // clang-format off
  const std::vector<IntegersCase> cases = {
      {"\t\r\n42\n7", {42}, '\n'},
      {"\t\r\n42\n7", {42, 7}, EndMarker},
      {"42", {42}, EndMarker},
      {"  -7\t+8 ", {-7, 8}, ' '},
      {"$ff\x1A" "1", {255}, EndMarker},
      {"-$80000000\r\n", {-2147483647 - 1}, '\r'},
      {std::string(254, '0') + "1 ", {1}, ' '},
      {"1 2\r\n3", {1, 2, 3}, EndMarker},
  };
  // clang-format on
  for (const IntegersCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    ScratchDir dir;
    const std::string path = dir.Write("out.txt", c.bytes);
    auto stream = std::make_unique<CheckStream>();
    stream->Open(path, skOutput);
    for (const std::int32_t value : c.values) EXPECT_EQ(stream->ReadInteger(), value);
    EXPECT_EQ(stream->Current, c.lookAhead);
  }
}

struct TokenCase {
  std::string bytes;
  CharSet before;
  CharSet after;
  std::string token;
  int lookAhead;
};

TEST(ReadToken, TakesUpToTheFirstCharacterOfAfter) {
  const std::string longest(255, 'z');
  // clang-format off
  const std::vector<TokenCase> cases = {
      {"  abc def", Blanks, Blanks, "abc", ' '},
      {";;a b,c", CharSet(";"), CharSet(","), "a b", ','},
      {"abc", CharSet(), CharSet(), "abc", EndMarker},
      {" ;x", Blanks, CharSet(";"), "", ';'},
      {"", Blanks, Blanks, "", EndMarker},
      {"\n\n", Blanks, Blanks, "", EndMarker},
      {longest + "\t", Blanks, Blanks, longest, '\t'},
      {longest, Blanks, Blanks, longest, EndMarker},
      {std::string("x\0y\fz w", 7), Blanks, Blanks, std::string("x\0y\fz", 5), ' '},
      {"ab\x1A" "cd", CharSet(), Blanks, "ab", EndMarker},
  };
  // clang-format on
  for (const TokenCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    ScratchDir dir;
    const std::string path = dir.Write("in.txt", c.bytes);
    auto stream = std::make_unique<CheckStream>();
    stream->Open(path, skInput);
    EXPECT_EQ(stream->ReadToken(c.before, c.after).View(), c.token);
    EXPECT_EQ(stream->Current, c.lookAhead);
  }
}

// Reads integers from `name` (of `kind`) in a child whose working directory is `dir`, noting
// each value followed by a blank, until the process ends.
ChildResult ReadAllIntegers(const ScratchDir& dir, const std::string& name, StreamKind kind,
                            const std::string& resultName = "") {
  return RunInChild([&] {
    if (::chdir(dir.Path().c_str()) != 0) return;
    if (!resultName.empty()) UseResultFile(resultName);
    CheckStream stream;
    stream.Open(name, kind);
    for (;;) Note(std::to_string(stream.ReadInteger()) + " ");
  });
}

struct ErrorCase {
  const char* what;
  std::string bytes;
  std::string read;     // the values read before the error, each followed by a blank
  std::string message;  // StreamError's message, before any suffix
};

TEST(ReadInteger, ErrorsJudgedByWhoseFileItIs) {
  const std::string zeros(255, '0');
  // clang-format off
  const std::vector<ErrorCase> cases = {
      {"empty file", "", "", std::string(kUnexpectedEnd)},
      {"only blanks", " \t\r\n \n", "", std::string(kUnexpectedEnd)},
      {"blanks then a byte 26", "\r\n\x1A" "5", "", std::string(kUnexpectedEnd)},
      {"byte 26 right after a number", "42\x1A" "7", "42 ", std::string(kUnexpectedEnd)},
      {"second number missing", "5\n", "5 ", std::string(kUnexpectedEnd)},
      {"letters", "abc\n", "", NotInteger("abc")},
      {"NUL right after digits", std::string("12\0 5", 5), "", NotInteger(std::string("12\0", 3))},
      {"form feed right after digits", "12\f\n", "", NotInteger("12\f")},
      {"decimal point in the second", "1 2.5", "1 ", NotInteger("2.5")},
      {"beyond 32 bits", "4294967296", "", NotInteger("4294967296")},
      {"token of 255, not an integer", zeros.substr(1) + "x", "",
       NotInteger(zeros.substr(1) + "x")},
      {"token of 256", zeros + "1", "", std::string(kTooLong)},
      {"token of 300", Letters(300) + " 1", "", std::string(kTooLong)},
      {"token of 224", Letters(224), "", NotInteger(Letters(224))},
      {"token of 247", Letters(247), "", NotInteger(Letters(247))},
  };
  // clang-format on
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    dir.Write("out.txt", c.bytes);
    dir.Write("ans.txt", c.bytes);

    const ChildResult output = ReadAllIntegers(dir, "out.txt", skOutput);
    EXPECT_EQ(output.exitCode, 2) << ::testing::PrintToString(output);
    EXPECT_EQ(output.out, c.read);
    EXPECT_EQ(output.err, ConsoleText(kPresentation, c.message));

    const ChildResult answer = ReadAllIntegers(dir, "ans.txt", skAnswer);
    EXPECT_EQ(answer.exitCode, 5) << ::testing::PrintToString(answer);
    EXPECT_EQ(answer.out, c.read);
    EXPECT_EQ(answer.err, ConsoleText(kFailure, Cut(c.message + " (ans.txt)", 255)));
  }
}

// The same errors with a missing answer file: an empty stream, so the unexpected end, named.
TEST(ReadInteger, MissingAnswerFileEndsUnexpectedly) {
  ScratchDir dir;
  const ChildResult r = ReadAllIntegers(dir, "ans.txt", skAnswer);
  EXPECT_EQ(r.exitCode, 5) << ::testing::PrintToString(r);
  EXPECT_EQ(r.err, ConsoleText(kFailure, std::string(kUnexpectedEnd) + " (ans.txt)"));
}

// The not-an-integer message is 31 + L bytes for a token of L: cut at 255, it loses first its
// own end, then the closing quote, then the token's end. The result file shows the output file's
// message whole.
TEST(ReadInteger, LongTokenMessageCutInTheResultFile) {
  struct CutCase {
    std::size_t length;  // of the token
    std::size_t kept;    // token characters in the message
    std::string tail;    // what follows them
  };
  const std::vector<CutCase> cases = {
      {223, 223, std::string(kExpectedInteger)},
      {224, 224, std::string(kExpectedInteger)},
      {225, 225, std::string(kExpectedInteger.substr(0, kExpectedInteger.size() - 1))},
      {246, 246, "\""},
      {247, 247, ""},
      {248, 247, ""},
      {255, 247, ""},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "token of " << c.length);
    ScratchDir dir;
    const std::string token = Letters(c.length);
    dir.Write("out.txt", token + "\n");
    const ChildResult r = ReadAllIntegers(dir, "out.txt", skOutput, dir.PathOf("res.txt"));
    EXPECT_EQ(r.exitCode, 0) << ::testing::PrintToString(r);
    EXPECT_EQ(ReadFile(dir.PathOf("res.txt")),
              ".Result Number = 2\r\n.Result Description = " + std::string(kPresentation) +
                  "\r\n.Check Comments = " + std::string(kInstead) + Cut(token, c.kept) + c.tail +
                  "\r\n");
  }
}

// In the answer file the " (" name ")" suffix fits only while the message is short; the console
// line then shows at most 254 bytes of it.
TEST(ReadInteger, LongTokenMessageCutWithTheNameSuffix) {
  struct CutCase {
    std::size_t length;  // of the token
    std::string shown;   // the console line after the verdict
  };
  const std::string t210 = Letters(210);
  const std::string t220 = Letters(220);
  const std::string t224 = Letters(224);
  const std::string t247 = Letters(247);
  const std::string expected(kExpectedInteger);
  std::string lead(" ");
  lead += kInstead;
  const std::vector<CutCase> cases = {
      {210, lead + t210 + expected + " (ans.txt) \r\n"},
      {220, lead + t220 + expected + " (a"},
      {224, lead + t224 + Cut(expected, expected.size() - 1)},
      {247, lead + Cut(t247, 246)},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "token of " << c.length);
    ScratchDir dir;
    dir.Write("ans.txt", Letters(c.length) + "\n");
    const ChildResult r = ReadAllIntegers(dir, "ans.txt", skAnswer, dir.PathOf("res.txt"));
    EXPECT_EQ(r.exitCode, 5) << ::testing::PrintToString(r);
    EXPECT_EQ(r.err, std::string(kFailure) + c.shown);
    EXPECT_EQ(ReadFile(dir.PathOf("res.txt")), std::nullopt);
  }
}

}  // namespace
}  // namespace unit
