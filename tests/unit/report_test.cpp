// FinishCheck judged from outside through a child process: the console bytes (standard error is
// a pipe, so no colour codes), the result file and the exit code, for every kind of code.
#include "support/report.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/cp866.h"
#include "support/protocols/original.h"
#include "support/startup.h"
#include "tests/support/child.h"
#include "tests/support/scratch.h"
#include "tests/support/texts.h"

namespace unit {
namespace {

using namespace ::tests;

// Ends a child in FinishCheck; the output file is opened first when `output` holds its bytes,
// and a result file is named when `resultName` is not empty.
ChildResult Finish(ResultCode code, const std::string& comment,
                   const std::optional<std::string>& output, const std::string& resultName,
                   const ScratchDir& dir) {
  const std::string outputPath = output ? dir.Write("out.txt", *output) : "";
  return RunInChild([&] {
    if (output) OutputFile.Open(outputPath, skOutput);
    if (!resultName.empty()) UseResultFile(resultName);
    FinishCheck(code, Text(comment));
  });
}

struct ConsoleCase {
  int code;
  std::string comment;
  std::optional<std::string> output;  // the output file's bytes; nothing: not open
  std::string console;
  int exitCode;
};

TEST(FinishCheck, ConsoleVerdictForEveryKindOfCode) {
  const std::string comment = Cp866("Комментарий");
  // clang-format off
  const std::vector<ConsoleCase> cases = {
      // Code 0 with the output file never opened: nothing is left in it, so it is accepted.
      {0, "", std::nullopt, ConsoleText(kOk, ""), 0},
      {0, comment, std::nullopt, ConsoleText(kOk, comment), 0},
      // Code 0 with only a line end and a byte 26 left, and with a number left.
      {0, comment, "\r\n\x1A" "9", ConsoleText(kOk, comment), 0},
      {0, comment, " 3\n", ConsoleText(kPresentation, kExtra), 2},
      {0, comment, "\f", ConsoleText(kPresentation, kExtra), 2},
      {1, comment, std::nullopt, ConsoleText(kWrongAnswer, comment), 1},
      {2, comment, std::nullopt, ConsoleText(kPresentation, comment), 2},
      // Codes 3 and 4 are invalid: a failure, and the caller's comment is lost.
      {3, comment, std::nullopt, ConsoleText(kFailure, kBadCode), 5},
      {4, comment, std::nullopt, ConsoleText(kFailure, kBadCode), 5},
      {5, comment, std::nullopt, ConsoleText(kFailure, comment), 5},
      // Partial credit: no number for 6, code - 6 on the signed code otherwise.
      {6, comment, std::nullopt, ConsoleText(PartialText(""), comment), 6},
      {7, comment, std::nullopt, ConsoleText(PartialText("1"), comment), 7},
      {8, comment, std::nullopt, ConsoleText(PartialText("2"), comment), 8},
      {16, comment, std::nullopt, ConsoleText(PartialText("10"), comment), 16},
      {127, comment, std::nullopt, ConsoleText(PartialText("121"), comment), 127},
      {-1, comment, std::nullopt, ConsoleText(PartialText("-7"), comment), 255},
      {-6, comment, std::nullopt, ConsoleText(PartialText("-12"), comment), 250},
      {-128, comment, std::nullopt, ConsoleText(PartialText("-134"), comment), 128},
  };
  // clang-format on
  for (const ConsoleCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "code " << c.code << ", output " << ::testing::PrintToString(c.output));
    ScratchDir dir;
    const ChildResult r = Finish(static_cast<ResultCode>(c.code), c.comment, c.output, "", dir);
    EXPECT_EQ(r.exitCode, c.exitCode) << ::testing::PrintToString(r);
    EXPECT_EQ(r.err, c.console);
    EXPECT_EQ(r.out, "") << "standard output is never written";
  }
}

struct ResultFileCase {
  int code;
  std::string comment;
  std::optional<std::string> output;
  std::string number;
  std::string description;
  std::string shownComment;
};

// With a result file the console stays silent, the file holds exactly three lines ending in
// CR LF (an older, longer file is truncated) and the exit code is 0.
TEST(FinishCheck, ResultFileHoldsThreeLines) {
  const std::string onlyA = Cp866("Верен только пункт А");
  const std::vector<ResultFileCase> cases = {
      {0, "", std::nullopt, "0", "ok", ""},
      {0, "", "\n\n", "0", "ok", ""},
      {0, "", "5 7 9", "2", std::string(kPresentation), std::string(kExtra)},
      {1, onlyA, std::nullopt, "1", std::string(kWrongAnswer), onlyA},
      {2, onlyA, std::nullopt, "2", std::string(kPresentation), onlyA},
      {6, onlyA, std::nullopt, "6", PartialText(""), onlyA},
      {7, onlyA, std::nullopt, "7", PartialText("1"), onlyA},
      {-1, onlyA, std::nullopt, "-1", PartialText("-7"), onlyA},
      {-128, onlyA, std::nullopt, "-128", PartialText("-134"), onlyA},
  };
  for (const ResultFileCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "code " << c.code);
    ScratchDir dir;
    const std::string resultPath = dir.Write("res.txt", std::string(1000, '#') + "\r\n");
    const ChildResult r =
        Finish(static_cast<ResultCode>(c.code), c.comment, c.output, resultPath, dir);
    EXPECT_EQ(r.exitCode, 0) << ::testing::PrintToString(r);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadFile(resultPath), ".Result Number = " + c.number + "\r\n" +
                                        ".Result Description = " + c.description + "\r\n" +
                                        ".Check Comments = " + c.shownComment + "\r\n");
  }
}

// A failure never reaches the result file: a file of that name is neither created nor touched,
// and the console shows the failure with its comment.
TEST(FinishCheck, FailureWithResultFileNamedGoesToTheConsole) {
  const std::string comment = Cp866("Сбой");
  struct FailureCase {
    int code;
    std::string console;
  };
  const std::vector<FailureCase> cases = {
      {5, ConsoleText(kFailure, comment)},
      {3, ConsoleText(kFailure, kBadCode)},
  };
  for (const FailureCase& c : cases) {
    for (const bool existed : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "code " << c.code << ", file existed " << existed);
      ScratchDir dir;
      const std::string resultPath =
          existed ? dir.Write("res.txt", "old content\n") : dir.PathOf("res.txt");
      const ChildResult r =
          Finish(static_cast<ResultCode>(c.code), comment, std::nullopt, resultPath, dir);
      EXPECT_EQ(r.exitCode, 5) << ::testing::PrintToString(r);
      EXPECT_EQ(r.err, c.console);
      EXPECT_EQ(ReadFile(resultPath),
                existed ? std::optional<std::string>("old content\n") : std::nullopt);
    }
  }
}

// The grey piece (a blank, the comment, a blank, CR, LF) is one Text, so a long comment loses
// first the line feed, then the carriage return, then the closing blank, then its own end.
TEST(FinishCheck, ConsoleCommentLineIsCutAt255Bytes) {
  struct CutCase {
    std::size_t length;  // of the comment
    std::size_t kept;    // comment bytes shown
    std::string tail;    // what follows them
  };
  const std::vector<CutCase> cases = {
      {250, 250, " \r\n"}, {251, 251, " \r\n"}, {252, 252, " \r"},
      {253, 253, " "},     {254, 254, ""},      {255, 254, ""},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "comment of " << c.length);
    ScratchDir dir;
    const std::string comment = Letters(c.length);
    const ChildResult r = Finish(rcWrongAnswer, comment, std::nullopt, "", dir);
    EXPECT_EQ(r.exitCode, 1) << ::testing::PrintToString(r);
    EXPECT_EQ(r.err, std::string(kWrongAnswer) + " " + Cut(comment, c.kept) + c.tail);
  }
}

// The verdict text is not part of that Text: a long comment after a long verdict is cut the same.
TEST(FinishCheck, VerdictTextDoesNotShortenTheCommentLine) {
  ScratchDir dir;
  const std::string comment = Letters(251);
  const ChildResult r = Finish(-128, comment, std::nullopt, "", dir);
  EXPECT_EQ(r.exitCode, 128) << ::testing::PrintToString(r);
  EXPECT_EQ(r.err, ConsoleText(PartialText("-134"), comment));
}

TEST(FinishCheck, ResultFileHoldsTheWholeComment) {
  ScratchDir dir;
  const std::string resultPath = dir.PathOf("res.txt");
  const std::string comment = Letters(255);
  const ChildResult r = Finish(rcWrongAnswer, comment, std::nullopt, resultPath, dir);
  EXPECT_EQ(r.exitCode, 0) << ::testing::PrintToString(r);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ReadFile(resultPath),
            ".Result Number = 1\r\n.Result Description = " + std::string(kWrongAnswer) +
                "\r\n.Check Comments = " + comment + "\r\n");
}

}  // namespace
}  // namespace unit
