// The example check for a one-integer answer, run as a real process on files in a temporary
// directory: exit code, console bytes and result-file bytes.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/protocols.h"
#include "tests/support/runner.h"
#include "tests/support/texts.h"

namespace {

using namespace ::tests;

// Judges `output` against `answer` (none: no answer file) with the example check.
e2e::Outcome Judge(const std::optional<std::string>& answer, const std::string& output,
                   bool resultFile = false) {
  e2e::Sandbox sandbox;
  sandbox.Add({e2e::File("input.txt", "3 4\r\n"), e2e::File("output.txt", output)});
  if (answer) sandbox.Add(e2e::File("answer.txt", *answer));
  e2e::Invocation run{.args = {"input.txt", "output.txt", "answer.txt"},
                      .executable = SINGLE_INTEGER_CHECK};
  if (resultFile) {
    run.args.push_back("result.txt");
    run.resultName = "result.txt";
  }
  return sandbox.Run(run);
}

struct ConsoleCase {
  const char* name;
  std::optional<std::string> answer;  // none: no answer file
  std::string output;
  int exitCode;
  std::string console;
};

TEST(SingleIntegerTest, ConsoleVerdicts) {
  const std::string wrong =
      ConsoleText(kWrongAnswer, Cp866("Ожидалось -2147483648, получено 2147483647"));
  const ConsoleCase cases[] = {
      {"accepted, blanks after", "7\r\n", "\t$7\r\n\r\n", 0, "ok  \r\n"},
      {"wrong, the widest numbers in the comment", "-2147483648", "2147483647", 1, wrong},
      {"extra output", "7", "7 7", 2, ConsoleText(kPresentation, kExtra)},
      {"no integer", "7", "seven", 2, ConsoleText(kPresentation, NotInteger("seven"))},
      {"missing answer", std::nullopt, "7", 5, FailureText(Named(kUnexpectedEnd, "answer.txt"))},
  };
  for (const ConsoleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const e2e::Outcome outcome = Judge(c.answer, c.output);
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    EXPECT_EQ(outcome.err, c.console);
  }
}

TEST(SingleIntegerTest, ResultFileHoldsWrongAnswerWithItsComment) {
  const e2e::Outcome outcome = Judge("7", "8", /*resultFile=*/true);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.result, ResultFile(1, kWrongAnswer, Cp866("Ожидалось 7, получено 8")));
}

// The same check built for every judging protocol: each row once, with the verdict the library
// reaches, shown by each protocol's model; a byte 26 ends the output only in the original one.
struct ProtocolCase {
  const char* name;
  std::optional<std::string> answer;  // none: no answer file
  std::string output;
  e2e::Verdict verdict;
  std::optional<e2e::Verdict> original;  // where the original protocol judges otherwise
};

const ProtocolCase kProtocolCases[] = {
    {"Accepted", "7\r\n", "\t$7\r\n\r\n", e2e::Ok()},
    {"Wrong",
     "-2147483648",
     "2147483647",
     {kWrongAnswer, Cp866("Ожидалось -2147483648, получено 2147483647"), 1}},
    {"ExtraOutput", "7", "7 7", e2e::Presentation(kExtra)},
    {"NoInteger", "7", "seven", e2e::Presentation(NotInteger("seven"))},
    {"MissingAnswer", std::nullopt, "7", e2e::Failure(Named(kUnexpectedEnd, "answer.txt"))},
    {"EndMarker", "7",
     "7\x1a"
     "8",
     e2e::Presentation(NotInteger("7\x1a"
                                  "8")),
     e2e::Ok()},
};

std::string ExampleCheck(e2e::Protocol protocol) {
  static const char* const kBuilt[] = {SINGLE_INTEGER_CHECK, SINGLE_INTEGER_CHECK_KATTIS,
                                       SINGLE_INTEGER_CHECK_POLYGON, SINGLE_INTEGER_CHECK_EJUDGE};
  return kBuilt[static_cast<int>(protocol)];
}

TEST(SingleIntegerTest, EveryProtocol) {
  for (const ProtocolCase& c : kProtocolCases) {
    SCOPED_TRACE(c.name);
    for (const e2e::ProtocolRun& run : e2e::AllRuns()) {
      e2e::Sandbox box;
      box.Add({e2e::File("input.txt", "3 4\r\n"), e2e::File("output.txt", c.output)});
      if (c.answer) box.Add(e2e::File("answer.txt", *c.answer));
      const e2e::Verdict& verdict =
          run.protocol == e2e::Protocol::kOriginal && c.original ? *c.original : c.verdict;
      e2e::ExpectRun(box, run, c.output, e2e::Model(verdict, run),
                     {.executable = ExampleCheck(run.protocol),
                      .names = {"input.txt", "output.txt", "answer.txt"}});
    }
  }
}

// The English build (for the Polygon family's protocol): the check's own comment and the
// library's texts in English, the protocol's words as ever.
struct EnglishCase {
  const char* name;
  e2e::Way way;
  std::optional<std::string> answer;  // none: no answer file
  std::string output;
  int exitCode;
  std::string line;  // on standard error, or in the report file rep.txt
};

const EnglishCase kEnglishCases[] = {
    {"WrongOnConsole", e2e::Way::kConsole, "-2147483648", "2147483647", 1,
     "wrong answer Expected -2147483648, received 2147483647\n"},
    {"WrongInReport", e2e::Way::kFile, "7", "8", 1, "wrong answer Expected 7, received 8\n"},
    {"NoInteger", e2e::Way::kConsole, "7", "seven", 2,
     "wrong output format An integer was expected instead of \"seven\"\n"},
    {"MissingAnswer", e2e::Way::kFile, std::nullopt, "7", 3,
     "FAIL Unexpected end of file, an integer was expected (answer.txt)\n"},
};

TEST(SingleIntegerTest, EnglishComments) {
  for (const EnglishCase& c : kEnglishCases) {
    SCOPED_TRACE(c.name);
    e2e::Sandbox box;
    box.Add({e2e::File("input.txt", "3 4\r\n"), e2e::File("output.txt", c.output)});
    if (c.answer) box.Add(e2e::File("answer.txt", *c.answer));
    const bool toFile = c.way == e2e::Way::kFile;
    e2e::ExpectRun(box, {e2e::Protocol::kPolygon, c.way}, c.output,
                   {c.exitCode, toFile ? "" : c.line, toFile ? "rep.txt" : "",
                    toFile ? std::optional(c.line) : std::nullopt},
                   {.executable = SINGLE_INTEGER_CHECK_EN_POLYGON,
                    .names = {"input.txt", "output.txt", "answer.txt"}});
  }
}

}  // namespace
