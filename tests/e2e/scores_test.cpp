// Scores in every judging protocol: the two-part check, whose parts are worth half the test each,
// and a check that ends with whatever score its answer file names (score_check.cpp), so that every
// way a score ends is run: the full score, a fraction, zero, a full score that extra output turns
// into a rejection, numbered partial credit with a value, and the scores refused. The bytes each
// judge is shown are written here from the judges' protocols: the problem package's score file
// (one real and a line feed) only when the package asks for it, the Polygon family's points line,
// ejudge's score on standard output, CMS's score line and message.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/protocols.h"

namespace e2e {
namespace {

using ::e2e::PrintTo;

const ProtocolRun kCmsRun = {Protocol::kCms, Way::kConsole};
const ProtocolRun kKattisRun = {Protocol::kKattis, Way::kStdinFile};

// What CMS is shown: exit code, the score line, the message line.
struct CmsShown {
  int exitCode;
  std::string out;
  std::string err;
};

Expected CmsExpected(const CmsShown& shown) {
  Expected expected{shown.exitCode, shown.err, "", std::nullopt};
  expected.out = shown.out;
  return expected;
}

// The problem package asking for scores by `argument` (score_multiplier or score): the verdict as
// it is without scores, but accepted with `score` in the file of that name when it has one.
Expected AskedExpected(const Verdict& verdict, const ProtocolRun& run, const std::string& argument,
                       const std::string& score) {
  Expected expected = Model(verdict, run);
  if (!score.empty()) {
    expected.exitCode = 42;
    expected.otherFiles = {{"fb/" + argument + ".txt", score}};
  }
  return expected;
}

// The two-part check.
struct TwoPartCase {
  const char* name;
  std::string output;      // the answer is "5 7"
  Verdict verdict;         // as every protocol but CMS shows it (protocols.h's model)
  std::string multiplier;  // score_multiplier.txt where asked for; empty: none, a rejection
  std::string value;       // score.txt where asked for
  CmsShown cms;
};

const std::vector<TwoPartCase> kTwoPart = {
    {"Both", "5 7\n", Ok(), "1\n", "1\n", {0, "1\n", "translate:success\n"}},
    {"PartA", "5 8\n", PartialA(), "0.5\n", "0.5\n", {0, "0.5\n", "Only part A is correct\n"}},
    {"PartB", "4 7\n", PartialB(), "0.5\n", "0.5\n", {0, "0.5\n", "Only part B is correct\n"}},
    {"Neither", "4 8\n", WrongAnswer(), "", "", {0, "0\n", "translate:wrong\n"}},
    // Both right, then more: a presentation error, and no score with it.
    {"BothThenExtra",
     "5 7 9\n",
     Presentation(kExtra),
     "",
     "",
     {0, "0\n", "Extra information in the output file\n"}},
    {"Malformed",
     "5 x\n",
     Presentation(NotInteger("x")),
     "",
     "",
     {0, "0\n", "An integer was expected instead of \"x\"\n"}},
};

class TwoPartScores : public ::testing::TestWithParam<TwoPartCase> {};

// Without the argument a partial answer stays a rejection: the other tables run it so.
TEST_P(TwoPartScores, ProblemPackageAsked) {
  const TwoPartCase& row = GetParam();
  const struct {
    std::string argument;
    std::string score;
    std::vector<std::string> arguments;
  } asks[] = {
      {"score_multiplier", row.multiplier, {"score_multiplier"}},
      {"score", row.value, {"score"}},
      // Packages join their arguments, so one may come twice.
      {"score_multiplier", row.multiplier, {"score_multiplier", "score_multiplier"}},
  };
  for (const auto& ask : asks) {
    for (const Way way : {Way::kStdinFile, Way::kStdinPipe}) {
      SCOPED_TRACE(ask.arguments.size() == 1 ? ask.argument : ask.argument + " twice");
      Sandbox box;
      box.Add(Files(row.output));
      const ProtocolRun run = {Protocol::kKattis, way};
      ExpectRun(box, run, row.output, AskedExpected(row.verdict, run, ask.argument, ask.score),
                {.arguments = ask.arguments});
    }
  }
}

TEST_P(TwoPartScores, Cms) {
  const TwoPartCase& row = GetParam();
  Sandbox box;
  box.Add(Files(row.output));
  ExpectRun(box, kCmsRun, row.output, CmsExpected(row.cms));
}
INSTANTIATE_TEST_SUITE_P(Table, TwoPartScores, ::testing::ValuesIn(kTwoPart),
                         [](const auto& info) { return std::string(info.param.name); });

// The problem package's arguments for scores: both at once, or a word the check does not know,
// is a failure of the check, which writes no score file.
struct ArgumentCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string comment;  // code page 866
};

const std::vector<ArgumentCase> kArguments = {
    {"BothFiles",
     {"score", "score_multiplier"},
     Cp866("Аргументы score и score_multiplier исключают друг друга")},
    {"BothFilesApart",
     {"score_multiplier", "score_multiplier", "score"},
     Cp866("Аргументы score и score_multiplier исключают друг друга")},
    // The usage, whose program name is the executable's (with ".exe" on Windows).
    {"Unknown",
     {"score", "scores"},
     Cp866("Тестирующая программа должна вызываться со следующими параметрами:") +
         " {} <input file> <answer file> <feedback directory> < <output>"},
};

class ScoreArguments : public ::testing::TestWithParam<ArgumentCase> {};
TEST_P(ScoreArguments, Refused) {
  const ArgumentCase& row = GetParam();
  Sandbox box;
  box.Add(Files("5 8\n"));
  std::string comment = row.comment;
  if (const std::size_t name = comment.find("{}"); name != std::string::npos) {
    comment.replace(name, 2,
                    std::filesystem::path(ProtocolChecker(Protocol::kKattis)).filename().string());
  }
  ExpectRun(box, kKattisRun, "5 8\n", Model(Failure(comment), kKattisRun),
            {.arguments = row.arguments});
}
INSTANTIATE_TEST_SUITE_P(Table, ScoreArguments, ::testing::ValuesIn(kArguments),
                         [](const auto& info) { return std::string(info.param.name); });

// A file of the feedback directory as messages name it: the platform's separator after fb.
std::string FeedbackShown(const std::string& name) {
  return (ProtocolChecker(Protocol::kKattis).ends_with(".exe") ? "fb\\" : "fb/") + name;
}

// A score file that cannot be written (a directory of its name is in the way) or that is one of
// the judged files: a failure of the check on standard error, after the judge message, and the
// judged file untouched.
TEST(ScoreFile, CannotBeWritten) {
  for (const std::string argument : {"score_multiplier", "score"}) {
    SCOPED_TRACE(argument);
    Sandbox box;
    box.Add(Files("5 8\n"));
    box.Add(std::vector{Dir("fb"), Dir("fb/" + argument + ".txt")});
    Expected expected = Model(Failure(CannotCreate(FeedbackShown(argument + ".txt"))), kKattisRun);
    expected.otherFiles = {
        {"fb/judgemessage.txt", Glyphs(kPartialA) + " " + Glyphs(kOnlyA) + "\n"}};
    ExpectRun(box, kKattisRun, "5 8\n", expected, {.arguments = {argument}});
  }
}

TEST(ScoreFile, IsTheAnswer) {
  Sandbox box;
  box.Add(std::vector{File("in.txt", "2 3\n"), File("out.txt", "5 7\n"), Dir("fb"),
                      File("fb/score.txt", "5 7\n")});
  Expected expected = Model(Failure(CannotCreate(FeedbackShown("score.txt"))), kKattisRun);
  expected.otherFiles = {{"fb/judgemessage.txt", "ok\n"}};
  ExpectRun(box, kKattisRun, "5 7\n", expected,
            {.names = {.answer = "fb/score.txt"}, .arguments = {"score"}});
  EXPECT_EQ(box.Read("fb/score.txt").value_or("(none)"), "5 7\n");
}

// The check that ends as its answer says, built for every protocol (the original, the problem
// package, the Polygon family and ejudge in Russian, CMS in English).
std::string ScoreCheck(Protocol protocol) {
  static const char* const kBuilt[] = {SCORE_CHECK, SCORE_CHECK_RU_KATTIS, SCORE_CHECK_RU_POLYGON,
                                       SCORE_CHECK_RU_EJUDGE, SCORE_CHECK_CMS};
  return kBuilt[static_cast<int>(protocol)];
}

struct ScoreCase {
  const char* name;
  std::string answer;  // score_check.cpp's words
  std::string output;
  Verdict shown;           // where no score is reported: the original protocol, an unasked package
  Verdict scored;          // where it is: the Polygon family, ejudge, an asking package
  std::string multiplier;  // score_multiplier.txt; empty: none
  std::string value;       // score.txt
  CmsShown cms;
};

const std::string kPartial = PartialText("");
Verdict BadScore(const std::string& score) { return Failure(Cp866("Неверная оценка ") + score); }

const std::vector<ScoreCase> kScores = {
    {"Full", "score 0 3 3 -", "\n", Ok(), Ok(), "1\n", "3\n", {0, "1\n", "translate:success\n"}},
    {"FullWithComment",
     "score 0 2 2 fine",
     "",
     {kOk, "fine", 0},
     {kOk, "fine", 0},
     "1\n",
     "2\n",
     {0, "1\n", "fine\n"}},
    {"Third",
     "score 0 1 3 well",
     "",
     {kPartial, "well " + Cp866("оценка 1/3"), 6},
     {kPartial, "well", 6, "1"},
     "0.3333333333333333\n",
     "1\n",
     {0, "0.3333333333333333\n", "well\n"}},
    {"QuarterNoComment",
     "score 0 2.5 10 -",
     "",
     {kPartial, Cp866("оценка 2.5/10"), 6},
     {kPartial, "", 6, "2.5"},
     "0.25\n",
     "2.5\n",
     {0, "0.25\n", "translate:partial\n"}},
    {"Zero",
     "score 0 0 3 -",
     "",
     WrongAnswer(),
     WrongAnswer(),
     "",
     "",
     {0, "0\n", "translate:wrong\n"}},
    {"ZeroWithComment",
     "score 0 0 5 nothing",
     "",
     {kWrongAnswer, "nothing", 1},
     {kWrongAnswer, "nothing", 1},
     "",
     "",
     {0, "0\n", "nothing\n"}},
    // A full score that extra output makes a rejection: no score goes with it.
    {"FullThenExtra",
     "score 0 3 3 -",
     "x\n",
     Presentation(kExtra),
     Presentation(kExtra),
     "",
     "",
     {0, "0\n", "Extra information in the output file\n"}},
    // Numbered partial credit: its code and texts unchanged where nothing scores.
    {"Numbered",
     "partial 9 1 4 -",
     "",
     {PartialText("3"), "", 9},
     {PartialText("3"), "", 9, "1"},
     "0.25\n",
     "1\n",
     {0, "0.25\n", "translate:partial\n"}},
    {"NumberedWithComment",
     "partial 7 3 4 most",
     "x\n",  // partial credit has no test for extra output
     {kPartialA, "most", 7},
     {kPartialA, "most", 7, "3"},
     "0.75\n",
     "3\n",
     {0, "0.75\n", "most\n"}},
    {"Unnumbered",
     "partial 6 1 2 -",
     "",
     {kPartial, "", 6},
     {kPartial, "", 6, "1"},
     "0.5\n",
     "1\n",
     {0, "0.5\n", "translate:partial\n"}},
    // The scores refused: failures of the check.
    {"OverTotal",
     "score 0 4 3 -",
     "",
     BadScore("4/3"),
     BadScore("4/3"),
     "",
     "",
     {1, "", "ERROR Invalid score 4/3\n"}},
    {"NegativeEarned",
     "score 0 -1 3 -",
     "",
     BadScore("-1/3"),
     BadScore("-1/3"),
     "",
     "",
     {1, "", "ERROR Invalid score -1/3\n"}},
    {"ZeroTotal",
     "score 0 0 0 -",
     "",
     BadScore("0/0"),
     BadScore("0/0"),
     "",
     "",
     {1, "", "ERROR Invalid score 0/0\n"}},
    {"PartialWorthAll",
     "partial 7 4 4 -",
     "",
     BadScore("4/4"),
     BadScore("4/4"),
     "",
     "",
     {1, "", "ERROR Invalid score 4/4\n"}},
    {"PartialWorthNothing",
     "partial 8 0 4 -",
     "",
     BadScore("0/4"),
     BadScore("0/4"),
     "",
     "",
     {1, "", "ERROR Invalid score 0/4\n"}},
    // A score never goes with a rejecting code.
    {"PartialOfWrongAnswer",
     "partial 1 1 2 -",
     "",
     Failure(kBadCode),
     Failure(kBadCode),
     "",
     "",
     {1, "", "ERROR Invalid check result code\n"}},
    {"PartialOfAccepted",
     "partial 0 1 2 -",
     "",
     Failure(kBadCode),
     Failure(kBadCode),
     "",
     "",
     {1, "", "ERROR Invalid check result code\n"}},
};

class Scores : public ::testing::TestWithParam<ScoreCase> {
 protected:
  void SetUp() override { SKIP_WHEN_EMULATED("the score check is built for this machine only"); }
  static void Judge(const ProtocolRun& run, const Expected& expected,
                    std::vector<std::string> arguments = {}) {
    const ScoreCase& row = GetParam();
    Sandbox box;
    box.Add(std::vector{File("in.txt", "1\n"), File("ans.txt", row.answer + "\n"),
                        File("out.txt", row.output)});
    ExpectRun(box, run, row.output, expected,
              {.executable = ScoreCheck(run.protocol), .arguments = std::move(arguments)});
  }
};

TEST_P(Scores, Unreported) {
  for (const ProtocolRun& run : AllRuns()) {
    if (run.protocol == Protocol::kOriginal || run.protocol == Protocol::kKattis) {
      Judge(run, Model(GetParam().shown, run));
    }
  }
}

TEST_P(Scores, Reported) {
  for (const ProtocolRun& run : AllRuns()) {
    if (run.protocol == Protocol::kPolygon || run.protocol == Protocol::kEjudge) {
      Judge(run, Model(GetParam().scored, run));
    }
  }
}

TEST_P(Scores, ProblemPackageAsked) {
  const ScoreCase& row = GetParam();
  Judge(kKattisRun, AskedExpected(row.scored, kKattisRun, "score_multiplier", row.multiplier),
        {"score_multiplier"});
  Judge(kKattisRun, AskedExpected(row.scored, kKattisRun, "score", row.value), {"score"});
}

TEST_P(Scores, Cms) { Judge(kCmsRun, CmsExpected(GetParam().cms)); }

INSTANTIATE_TEST_SUITE_P(Table, Scores, ::testing::ValuesIn(kScores),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
