// The formatted verdicts of a real check (formatted_check.cpp) in every protocol and way: the
// exit code, the console and every file as each protocol's model shows the code page 866
// verdict, and the English builds' lines written out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/protocols.h"
#include "tests/support/runner.h"
#include "tests/support/texts.h"

namespace {

using namespace ::tests;

// The builds, in the order of e2e::Protocol; the English ones have no original protocol.
const char* const kChecks[] = {FORMATTED_CHECK, FORMATTED_CHECK_KATTIS, FORMATTED_CHECK_POLYGON,
                               FORMATTED_CHECK_EJUDGE};
const char* const kEnglishChecks[] = {"", FORMATTED_CHECK_EN_KATTIS, FORMATTED_CHECK_EN_POLYGON,
                                      FORMATTED_CHECK_EN_EJUDGE};

struct FormattedCase {
  const char* name;
  std::string output;
  e2e::Verdict verdict;
};

const std::vector<FormattedCase>& Cases() {
  static const std::vector<FormattedCase> cases = {
      {"Accepted", "ok\n", e2e::Ok()},
      {"AcceptedWithComment", "noted\n", {kOk, Cp866("Принято № 5"), 0}},
      {"AcceptedButExtra", "ok 1\n", e2e::Presentation(kExtra)},
      {"PresentationError", "pe",
       e2e::Presentation(Cp866("Вместо \"pe\" ожидалось слово √ ░▒▓ {}"))},
      {"PartiallyCorrect", "pc\n", {PartialText("3"), Cp866("Частично: 2 из 5"), 9}},
      {"JuryWorse", "jury\n",
       e2e::Failure(Cp866("Ответ участника лучше ответа жюри: ожидалось 5, получено -0.5"))},
      {"FailCheck", "fail\n", e2e::Failure(Cp866("Сбой 1.5° · ■"))},
      // The contestant's word as its bytes: a control byte and a byte that is a letter.
      {"WrongAnswer",
       "x\x01\xE0y\n",
       {kWrongAnswer, Cp866("Слово 1: ожидалось 5, получено \"") + "x\x01\xE0y\"", 1}},
  };
  return cases;
}

TEST(Formatted, EveryVerdictInEveryProtocol) {
  for (const FormattedCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    for (const e2e::ProtocolRun& run : e2e::AllRuns()) {
      SCOPED_TRACE(e2e::RunName(run));
      e2e::Sandbox box;
      box.Add({e2e::File("in.txt", "1\n"), e2e::File("ans.txt", "5\n"),
               e2e::File("out.txt", c.output)});
      e2e::ExpectRun(box, run, c.output, e2e::Model(c.verdict, run),
                     {.executable = kChecks[static_cast<int>(run.protocol)]});
    }
  }
}

// The English builds take the English form of a pair; a single literal is the same in both.
struct EnglishCase {
  const char* name;
  e2e::ProtocolRun run;
  std::string output;
  int exitCode;
  std::string err;
  std::string file;  // fb/judgemessage.txt; empty: none
};

TEST(Formatted, EnglishForms) {
  using e2e::Protocol;
  using e2e::Way;
  const std::vector<EnglishCase> cases = {
      {"WrongKattis",
       {Protocol::kKattis, Way::kStdinFile},
       "abc\n",
       43,
       "",
       "WA Wrong answer Word 1: expected 5, received \"abc\"\n"},
      {"PartialPolygon",
       {Protocol::kPolygon, Way::kConsole},
       "pc\n",
       1,
       "wrong answer PC3 Partially correct answer Partly: 2 of 5\n",
       ""},
      {"JuryWorseEjudge",
       {Protocol::kEjudge, Way::kConsole},
       "jury\n",
       6,
       "ERROR The contestant's answer is better than the jury's: expected 5, received -0.5\n",
       ""},
      {"SingleLiteralKattis",
       {Protocol::kKattis, Way::kStdinPipe},
       "pe\n",
       43,
       "",
       "PE Wrong output format Вместо \"pe\" ожидалось слово √ ░▒▓ {}\n"},
  };
  for (const EnglishCase& c : cases) {
    SCOPED_TRACE(c.name);
    e2e::Sandbox box;
    box.Add(
        {e2e::File("in.txt", "1\n"), e2e::File("ans.txt", "5\n"), e2e::File("out.txt", c.output)});
    e2e::ExpectRun(box, c.run, c.output,
                   {c.exitCode, c.err, c.file.empty() ? "" : "fb/judgemessage.txt",
                    c.file.empty() ? std::nullopt : std::optional(c.file)},
                   {.executable = kEnglishChecks[static_cast<int>(c.run.protocol)]});
  }
}

}  // namespace
