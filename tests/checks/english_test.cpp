// The standard checks as installed for the protocols but the original: in English, each check's
// own words and the library's, with the protocols' words as ever. One row per phrase, each run in
// the protocol named; the expected bytes are the judge's UTF-8 lines, written out here.
#include <gtest/gtest.h>

#include "tests/checks/check_runs.h"

namespace e2e {
namespace {

// Runs the installed English builds over a table of situations and checks the exact bytes each
// reports. A row fixes the check, the protocol run, the answer and output texts, the exit code and
// the one line expected. The test writes the files into a sandbox, works out from the run and the
// exit code where that line must appear, and passes the whole expectation to ExpectRun.
struct EnglishCase {
  const char* name;
  const char* check;
  ProtocolRun run;
  std::string answer;
  std::string output;
  // The number depends on the protocol: a wrong answer is 43 in the kKattis rows, 5 in the kEjudge
  // ones and 1 in the kPolygon ones.
  int exitCode;
  std::string line;  // the judge message, report file or standard error
  std::vector<std::string> arguments = {};
  // fb/diffposition.txt in the problem-package protocol; none: not written.
  std::optional<std::string> diffPosition = std::nullopt;
};

// The table below copies these runs, so they must be defined first: objects in one file are
// initialized in order of definition.
const ProtocolRun kKattis = {Protocol::kKattis, Way::kStdinFile};
const ProtocolRun kPolygon = {Protocol::kPolygon, Way::kConsole};
const ProtocolRun kPolygonReport = {Protocol::kPolygon, Way::kFile};
const ProtocolRun kEjudge = {Protocol::kEjudge, Way::kConsole};

// In TokensDiffer "c" and "d" both stand at byte 4, hence "4 4\n". In TokensBlanks byte 2 is "b"
// in the answer but a second blank in the output, hence "2 2\n".
const std::vector<EnglishCase> kEnglish = {
    {"TokensDiffer",
     "tokens-check",
     kKattis,
     "a b\nc\n",
     "a b\nd\n",
     43,
     "WA Wrong answer Token 3, line 2 (line 2 in the answer): expected \"c\", received \"d\"\n",
     {},
     "4 4\n"},
    {"TokensOutputEnded", "tokens-check", kEjudge, "a b\n", "a\n", 5,
     "WA Wrong answer Token 2, line 2 (line 1 in the answer): expected \"b\", the output ended\n"},
    {"TokensBlanks",
     "tokens-check",
     kKattis,
     "a b\n",
     "a  b\n",
     43,
     "WA Wrong answer Token 2, line 1 (line 1 in the answer): the blanks differ\n",
     {"space_change_sensitive"},
     "2 2\n"},
    {"TokensBadTolerance",
     "tokens-check",
     kKattis,
     "1\n",
     "1\n",
     1,
     "ERROR Instead of \"-x\" a tolerance expected\n",
     {"float_tolerance", "-x"}},
    {"LinesDiffer", "lines-check", kPolygon, "one\ntwo\n", "one\nto\n", 1,
     "wrong answer Line 2: expected \"two\", received \"to\"\n"},
    {"IntegersDiffer", "integers-check", kPolygonReport, "1 2 3\n", "1 2 4\n", 1,
     "wrong answer Integer 3: expected 3, received 4\n"},
    {"IntegersAnswerEnded", "integers-check", kEjudge, "1\n", "1 2\n", 5,
     "WA Wrong answer Integer 2: received \"2\", the answer ended\n"},
    {"IntegersMalformed", "integers-check", kKattis, "1\n", "x\n", 43,
     "PE Wrong output format An integer was expected instead of \"x\"\n"},
    {"RealsDiffer", "reals-check-6", kPolygon, "1\n", "1.5\n", 1,
     "wrong answer Real 1: expected 1, received 1.5, error 0.5\n"},
    {"RealsMalformed", "reals-check-4", kEjudge, "1.5\n", "one\n", 4,
     "PE Wrong output format A real number was expected instead of \"one\"\n"},
    {"YesNoDiffers", "yesno-check", kKattis, "YES\n", "no\n", 43,
     "WA Wrong answer Answer 1: expected \"YES\", received \"no\"\n"},
    {"YesNoMalformed", "yesno-check", kPolygon, "YES\n", "maybe\n", 2,
     "wrong output format Answer 1: YES or NO expected instead of \"maybe\"\n"},
    {"BigIntegerDiffers", "bigint-check", kEjudge, "123456789012345678901234567890\n",
     "123456789012345678901234567899\n", 5,
     "WA Wrong answer The integers differ at character 30: expected \"...45678901234567890\", "
     "received \"...45678901234567899\"\n"},
    {"MissingAnswer", "integers-check", kPolygon, "", "1\n", 3, "FAIL Missing file ans.txt\n"},
};

class StandardChecksInEnglish : public ::testing::TestWithParam<EnglishCase> {};
TEST_P(StandardChecksInEnglish, Judges) {
  const EnglishCase& row = GetParam();
  Sandbox box;
  box.Add(File("in.txt", "1\n"));
  box.Add(File("out.txt", row.output));
  // The row is picked by its name, so renaming it would create an empty ans.txt instead of none.
  // The std::string makes this a comparison of text, not of pointers.
  if (row.name != std::string("MissingAnswer")) box.Add(File("ans.txt", row.answer));
  const std::string file = OwnFile(row.run);
  // The exit code alone does not tell a failure: 1 is also a wrong answer in the kPolygon rows.
  const bool failure = row.run.protocol == Protocol::kKattis && row.exitCode == 1;
  // A failure's line is expected on standard error even where the run has a file of its own.
  const bool toFile = !file.empty() && !failure;
  // The expectation is filled by position, so its order matters. The line goes either to standard
  // error or to the run's file, and a failure repeats it in the last place, for the judge error
  // file.
  ExpectRun(
      box, row.run, row.output,
      {row.exitCode, toFile ? "" : row.line, toFile ? file : "",
       toFile ? std::optional(row.line) : std::nullopt, row.diffPosition,
       failure ? std::optional(row.line) : std::nullopt},
      {.executable = StandardCheck(row.check, row.run.protocol, true), .arguments = row.arguments});
}
// Row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, StandardChecksInEnglish, ::testing::ValuesIn(kEnglish),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
