// The reads of named values in every judging protocol and both languages: each row is one read
// (the input names it, tests/reads/reads_check.cpp) on an output and an answer, with the verdict
// the library reaches, written once as the original protocol's console would show it, in Russian
// and in English; the protocols' model says what it looks like in each protocol, and every row
// runs against each protocol's build in each of its ways.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/support/protocols.h"

namespace e2e {
namespace {

using ::e2e::PrintTo;

// One row of the table. The name becomes part of the test's name, so it has to be unique and made
// of letters, digits or underscores. The check reads the answer before the output, so a bad value
// in the answer ends the run with code 5 even when the output is bad too. For code 0 VerdictOf
// never looks at the two texts, which is why those rows leave them empty.
struct ReadCase {
  const char* name;
  std::string input;
  std::string output;
  std::string answer;
  int code;             // 0 accepted, 1 wrong answer, 2 presentation error, 5 failure
  std::string russian;  // the comment, UTF-8
  std::string english;
};

// The list of allowed words as the message spells it. kCases and kEndless join it into their texts
// while they are being initialized, so these constants must stay above both tables: within one
// source file such objects are built in order of definition.
const std::string kWords = "\"YES\", \"NO\" или \"IMPOSSIBLE\"";
const std::string kWordsEn = "\"YES\", \"NO\" or \"IMPOSSIBLE\"";
// One token used on both sides of the bound: under "token 300" it is accepted, with an "x" added
// it is 301 bytes and refused, and under "token 299" it is one byte too long as it stands.
const std::string kToken300 = Letters(300);

const std::vector<ReadCase> kCases = {
    {"Integers", "integers 3 -5 9", "-5 9\n0\n", "-5 9 0", 0, "", ""},
    {"IntegersOtherValues", "integers 3 -5 9", "-5 9 1", "-5 9 0", 1, "Ответ другой",
     "Another answer"},
    {"IntegersOutOfRange", "integers 3 1 9", "1 10 3", "1 2 3", 1,
     "Значение a[2] = 10 вне диапазона [1, 9]", "Value a[2] = 10 is out of range [1, 9]"},
    {"IntegersMalformed", "integers 3 1 9", "1 2 x", "1 2 3", 2,
     "Вместо \"x\" ожидалось целое число a[3]", "An integer a[3] was expected instead of \"x\""},
    {"IntegersEnd", "integers 3 1 9", "1 2\n", "1 2 3", 2,
     "Неожиданный конец файла, ожидалось целое число a[3]",
     "Unexpected end of file, an integer a[3] was expected"},
    {"IntegersAnswerOutOfRange", "integers 3 1 9", "1 2 3", "1 0 3", 5,
     "Значение a[2] = 0 вне диапазона [1, 9] (ans.txt)",
     "Value a[2] = 0 is out of range [1, 9] (ans.txt)"},
    {"Reals", "reals 2 0 1", "0.5 1", "0.5 1.0", 0, "", ""},
    {"RealsOutOfRange", "reals 2 0 1", "0.5 1.25", "0.5 1", 1,
     "Значение a[2] = 1.25 вне диапазона [0, 1]", "Value a[2] = 1.25 is out of range [0, 1]"},
    {"RealsMalformed", "reals 2 0 1", "0,5 1", "0.5 1", 2,
     "Вместо \"0,5\" ожидалось вещественное число a[1]",
     "A real number a[1] was expected instead of \"0,5\""},
    {"SetMinusOne", "set 5", "-1", "-1", 0, "", ""},
    {"SetOutside", "set 5", "0", "3", 1, "Значение k = 0 недопустимо, ожидалось -1 или [1, 5]",
     "Value k = 0 is not allowed, expected -1 or [1, 5]"},
    {"SetAnswerOutside", "set 5", "3", "6", 5,
     "Значение k = 6 недопустимо, ожидалось -1 или [1, 5] (ans.txt)",
     "Value k = 6 is not allowed, expected -1 or [1, 5] (ans.txt)"},
    {"Word", "word", "IMPOSSIBLE\n", "IMPOSSIBLE", 0, "", ""},
    {"WordOtherCase", "word", "yes", "YES", 1,
     "Значение answer = \"yes\" недопустимо, ожидалось " + kWords,
     "Value answer = \"yes\" is not allowed, expected " + kWordsEn},
    {"WordAnyCase", "anycase", "yEs", "YES", 0, "", ""},
    {"WordNone", "anycase", "MAYBE", "NO", 1,
     "Значение answer = \"MAYBE\" недопустимо, ожидалось " + kWords,
     "Value answer = \"MAYBE\" is not allowed, expected " + kWordsEn},
    {"WordEnd", "word", "\n", "NO", 2, "Неожиданный конец файла, ожидалось слово answer",
     "Unexpected end of file, a word answer was expected"},
    {"WordAnswerNone", "word", "NO", "N0", 5,
     "Значение answer = \"N0\" недопустимо, ожидалось " + kWords + " (ans.txt)",
     "Value answer = \"N0\" is not allowed, expected " + kWordsEn + " (ans.txt)"},
    // Beyond the 255 bytes of a Text, up to the check's bound.
    {"TokenAtTheBound", "token 300", "\n" + kToken300 + "\n", kToken300, 0, "", ""},
    {"TokenBeyond", "token 300", kToken300 + "x", kToken300, 2, "Слово s длиннее 300 байт",
     "Token s is longer than 300 bytes"},
    {"TokenAnswerBeyond", "token 299", kToken300, kToken300, 5,
     "Слово s длиннее 299 байт (ans.txt)", "Token s is longer than 299 bytes (ans.txt)"},
    {"Line", "line 7", "a  b\tc\r\n", "a  b\tc", 0, "", ""},
    {"LineBeyond", "line 5", "a  b\tc\n", "a  b\t", 2, "Строка s длиннее 5 байт",
     "Line s is longer than 5 bytes"},
    {"LineEnd", "line 5", "", "a", 2, "Неожиданный конец файла, ожидалась строка s",
     "Unexpected end of file, a line s was expected"},
    {"IndexedMalformed", "indexed 3", "x", "1", 2, "Вместо \"x\" ожидалось целое число p[3]",
     "An integer p[3] was expected instead of \"x\""},
    {"IndexedOutOfRange", "indexed 12", "10", "1", 1, "Значение p[12] = 10 вне диапазона [1, 9]",
     "Value p[12] = 10 is out of range [1, 9]"},
};

// Picks the executable for a protocol and language; the names are macros that the build has to
// define. The English switch has no case for kOriginal, which would fall through to the ejudge
// build, so callers must not ask for that pair. Params and EndlessParams keep to this.
std::string ReadsCheck(Protocol protocol, bool english) {
  if (english) {
    switch (protocol) {
      case Protocol::kKattis: return READS_CHECK_EN_KATTIS;
      case Protocol::kPolygon: return READS_CHECK_EN_POLYGON;
      default: return READS_CHECK_EN_EJUDGE;
    }
  }
  switch (protocol) {
    case Protocol::kOriginal: return READS_CHECK;
    case Protocol::kKattis: return READS_CHECK_KATTIS;
    case Protocol::kPolygon: return READS_CHECK_POLYGON;
    default: return READS_CHECK_EJUDGE;
  }
}

// Turns a row into the verdict in the original protocol's form, which the tests then pass to Model
// for the protocol being run. Russian texts are kept in UTF-8 in the tables and converted to CP866
// here; English ones are used unchanged. A code other than 0, 1 or 2 counts as a failure, so a
// mistyped code would be expected as one.
Verdict VerdictOf(const ReadCase& row, bool english) {
  switch (row.code) {
    case 0: return Ok();
    case 1:
      return english ? Verdict{"WA Wrong answer", row.english, 1}
                     : Verdict{kWrongAnswer, Cp866(row.russian), 1};
    case 2:
      return english ? Verdict{"PE Wrong output format", row.english, 2}
                     : Presentation(Cp866(row.russian));
    default: return english ? Verdict{"ERROR", row.english, 5} : Failure(Cp866(row.russian));
  }
}

using ReadParam = std::tuple<ReadCase, ProtocolRun, bool>;

// Crosses each row with each run. A run of the original protocol gives one Russian case, a run of
// another protocol gives a Russian and an English one.
std::vector<ReadParam> Params() {
  std::vector<ReadParam> params;
  for (const ReadCase& row : kCases) {
    for (const ProtocolRun& run : AllRuns()) {
      params.emplace_back(row, run, false);
      if (run.protocol != Protocol::kOriginal) params.emplace_back(row, run, true);
    }
  }
  return params;
}

class Reads : public ::testing::TestWithParam<ReadParam> {};
TEST_P(Reads, Judge) {
  const auto& [row, run, english] = GetParam();
  Sandbox box;
  box.Add(std::vector{File("in.txt", row.input), File("out.txt", row.output),
                      File("ans.txt", row.answer)});
  // The sandbox must already hold its three files here. The same language flag chooses the
  // expected text, the run's option and the executable; if they disagreed, the comment would be
  // compared with one in the other language.
  ExpectRun(box, run, row.output, Model(VerdictOf(row, english), run),
            {.english = english, .executable = ReadsCheck(run.protocol, english)});
}
// Builds names such as Integers_<run>_English. GoogleTest refuses duplicate names, so the row, the
// run and the language all have to take part.
INSTANTIATE_TEST_SUITE_P(Table, Reads, ::testing::ValuesIn(Params()), [](const auto& info) {
  return std::string(std::get<0>(info.param).name) + "_" + RunName(std::get<1>(info.param)) +
         (std::get<2>(info.param) ? "_English" : "");
});

// The reads against an output that never ends, /dev/zero (a token and a line of NUL bytes): each
// stops at its bound and judges, with no more memory than the bound, never reading to an end; a
// run still going after the time limit is killed and fails the row.
struct EndlessCase {
  // Used in the test's name, under the same limits as the name in ReadCase.
  const char* name;
  std::string input;
  std::string answer;
  int code;  // 1 or 2
  std::string russian;
  std::string english;
};

// Built by count, because a string made from a literal of NUL characters would end at the first
// one and come out empty.
const std::string kNuls(32, '\0');

// The word is quoted in the message by its first 32 bytes followed by "...", and is a wrong answer
// because it matches none of the words. The token and the line fail on the bound given in the
// input. The integer read has no bound of its own in the input, and its message names neither a
// limit nor the value a[1].
const std::vector<EndlessCase> kEndless = {
    {"Word", "word", "YES", 1,
     "Значение answer = \"" + kNuls + "...\" недопустимо, ожидалось " + kWords,
     "Value answer = \"" + kNuls + "...\" is not allowed, expected " + kWordsEn},
    {"Token", "token 1000000", "x", 2, "Слово s длиннее 1000000 байт",
     "Token s is longer than 1000000 bytes"},
    {"Line", "line 1000000", "x", 2, "Строка s длиннее 1000000 байт",
     "Line s is longer than 1000000 bytes"},
    {"Integers", "integers 3 1 9", "1 2 3", 2, "Слишком длинная строка во входном файле",
     "Too long a string in the input file"},
};

using EndlessParam = std::tuple<EndlessCase, ProtocolRun, bool>;

std::vector<EndlessParam> EndlessParams() {
  std::vector<EndlessParam> params;
  for (const EndlessCase& row : kEndless) {
    for (const ProtocolRun& run : AllRuns()) {
      // The endless output exists only as the out.txt link, while ExpectRun is handed an empty
      // output, so the way that pipes to standard input is left out.
      if (run.protocol == Protocol::kKattis && run.way == Way::kStdinPipe) continue;
      params.emplace_back(row, run, false);
      if (run.protocol != Protocol::kOriginal) params.emplace_back(row, run, true);
    }
  }
  return params;
}

class EndlessReads : public ::testing::TestWithParam<EndlessParam> {};
TEST_P(EndlessReads, StopAtTheirBound) {
  SKIP_ON_WINDOWS("/dev/zero is a file of the system the check runs on");
  const auto& [row, run, english] = GetParam();
  Sandbox box;
  box.Add(std::vector{File("in.txt", row.input), File("ans.txt", row.answer)});
  // The link stands in for the output file, so it is made inside the sandbox before the run. A
  // failure here ends the test, as there would be nothing endless to read.
  ASSERT_EQ(::symlink("/dev/zero", (box.Path() + "/out.txt").c_str()), 0);
  // VerdictOf takes a ReadCase, and only the code and the two texts matter to it, so the output
  // and answer stay empty.
  const ReadCase asRead = {row.name, row.input, "", "", row.code, row.russian, row.english};
  ExpectRun(box, run, "", Model(VerdictOf(asRead, english), run),
            {.english = english, .executable = ReadsCheck(run.protocol, english), .timeLimit = 10});
}
INSTANTIATE_TEST_SUITE_P(Table, EndlessReads, ::testing::ValuesIn(EndlessParams()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  RunName(std::get<1>(info.param)) +
                                  (std::get<2>(info.param) ? "_English" : "");
                         });

}  // namespace
}  // namespace e2e
