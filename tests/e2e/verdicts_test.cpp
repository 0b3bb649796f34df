// The two-part check's own table, judged from outside: the answer file holds 5 and 7, and every
// kind of output a contestant may send, then defects of the jury's answer file, tokens at their
// limits, and the cut of the console line at 255 bytes. Each row is written once with the verdict
// the library reaches for it, and with the original protocol's where that one judges otherwise
// (a byte 26 ends its files); the protocols' model (protocols.h) says what a verdict looks like
// in each protocol. Every row runs against the check built for every protocol in each of its
// ways, and against build/check, the original protocol's check the older tests run, in console
// mode and in result-file mode.
#include <gtest/gtest.h>

#include "tests/support/protocols.h"

namespace e2e {
namespace {

using ::e2e::PrintTo;

struct TwoPartCase {
  const char* name;
  std::vector<Entry> entries;
  Verdict verdict;                  // in every protocol…
  std::optional<Verdict> original;  // …but the original, where given
  FileNames names;                  // the files the command line names
};

// Where a row runs: a protocol's build in one of its ways, or build/check ($CHECK_EXE) in the
// original protocol's.
struct TableRun {
  ProtocolRun run;
  bool check = false;
};

std::string TableRunName(const TableRun& where) {
  if (!where.check) return RunName(where.run);
  return where.run.way == Way::kConsole ? "CheckConsole" : "CheckResultFile";
}
void PrintTo(const TableRun& where, std::ostream* os) { *os << TableRunName(where); }

// The bytes of the output file the row's command line names; none: it is not there.
std::optional<std::string> OutputOf(const TwoPartCase& row) {
  return BytesOf(row.entries, row.names.output);
}

using TableParam = std::tuple<TwoPartCase, TableRun>;

std::vector<TableParam> TableParams(const std::vector<TwoPartCase>& rows) {
  std::vector<TableParam> params;
  for (const TwoPartCase& row : rows) {
    for (const ProtocolRun& run : AllRuns()) {
      // The problem-package protocol's output is standard input, which is never missing.
      if (run.protocol == Protocol::kKattis && !OutputOf(row)) continue;
      params.emplace_back(row, TableRun{run});
    }
    for (const Way way : {Way::kConsole, Way::kFile}) {
      params.emplace_back(row, TableRun{{Protocol::kOriginal, way}, true});
    }
  }
  return params;
}

std::string TableParamName(const ::testing::TestParamInfo<TableParam>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + TableRunName(std::get<1>(info.param));
}

void RunTwoPartCase(const TwoPartCase& row, const TableRun& where) {
  Sandbox box;
  box.Add(row.entries);
  const Verdict& verdict =
      where.run.protocol == Protocol::kOriginal && row.original ? *row.original : row.verdict;
  ExpectRun(box, where.run, OutputOf(row).value_or(""), Model(verdict, where.run),
            {.executable = where.check ? CheckerPath() : "", .names = row.names});
}

#define TWO_PART_TABLE(Suite, rows)                                                           \
  class Suite : public ::testing::TestWithParam<TableParam> {};                               \
  TEST_P(Suite, Judges) { RunTwoPartCase(std::get<0>(GetParam()), std::get<1>(GetParam())); } \
  INSTANTIATE_TEST_SUITE_P(Table, Suite, ::testing::ValuesIn(TableParams(rows)), TableParamName)

const std::vector<TwoPartCase> kOutputs = {
    {"Accepted", Files("5 7\n"), Ok()},
    {"TwoLinesThenBlankLines", Files("5\n7\n\n\n\n"), Ok()},
    {"LeadingZerosAndPlus", Files("005 +7\n"), Ok()},
    {"Hexadecimal", Files("$5 $7\n"), Ok()},
    {"HexadecimalNoLineEnd", Files("$5 $7"), Ok()},
    {"OnlyPartA", Files("5 8\n"), PartialA()},
    {"OnlyPartB", Files("4 7\n"), PartialB()},
    {"NeitherPart", Files("4 8\n"), WrongAnswer()},
    {"ExtraNumberAfterAccepted", Files("5 7 9\n"), Presentation(kExtra)},
    {"ExtraNumberAfterPartial", Files("5 8 9\n"), PartialA()},
    {"SecondNumberMissing", Files("5\n"), Presentation(kUnexpectedEnd)},
    {"DecimalPoint", Files("5 7.0\n"), Presentation(NotInteger("7.0"))},
    {"EmptyFile", Files(""), Presentation(kUnexpectedEnd)},
    {"FileMissing", Files(std::nullopt), Presentation(Missing("out.txt"))},
    // A byte 26 ends a file only in the original protocol.
    {"EndMarkerThenAnything",
     Files("5 7\x1a"
           "9 9 garbage\n"),
     Presentation(NotInteger("7\x1a"
                             "9")),
     Ok()},
    {"EndMarkerAfterBlanks", Files("5 7\r\n\x1a"), Presentation(kExtra), Ok()},
    {"LineEndThenNul", Files("5 7\n\0"_b), Presentation(kExtra)},
    {"NulRightAfterNumber", Files("5 7\0\n"_b), Presentation(NotInteger("7\0"_b))},
    // What a judging system meets for real.
    {"CrLfLineEnds", Files("5\r\n7\r\n"), Ok()},
    {"CrLfAnswerAndOutput", Files("5 7\r\n", "5\r\n7\r\n"), Ok()},
    {"NoFinalLineEnd", Files("5 7"), Ok()},
    {"TabsAndBlankLinesAround", Files("\t\r\n 5\t\t7 \r\n\r\n\t "), Ok()},
    {"AcceptedAmongBlanks", Files("\t5\r\n\r\n 7 \r\n"), Ok()},
    {"TextAfterPartialA", Files("5 8 and more\n"), PartialA()},
    {"TextAfterPartialB", Files("4 7\r\nsome debugging output\r\n"), PartialB()},
    {"TextAfterWrongAnswer", Files("4 8 and more\n"), WrongAnswer()},
    {"TextAfterAccepted", Files("5 7\nthe end\n"), Presentation(kExtra)},
    {"FormFeedAfterAccepted", Files("5 7 \f"), Presentation(kExtra)},
    {"NotIntegerFirst", Files("five 7\n"), Presentation(NotInteger("five"))},
    {"MinusOnly", Files("5 -\n"), Presentation(NotInteger("-"))},
    {"OutOfRange", Files("5 2147483648\n"), Presentation(NotInteger("2147483648"))},
    {"NegativeAnswerDiffers", Files("-5 -7\n"), WrongAnswer()},
    {"EmptyOutputArgument",
     Files("5 7\n"),
     Presentation(Missing("")),
     std::nullopt,
     {.output = ""}},
};
TWO_PART_TABLE(Outputs, kOutputs);

const std::vector<TwoPartCase> kAnswers = {
    {"AnswerMissing", Files("5 7\n", std::nullopt), Failure(Named(kUnexpectedEnd, "ans.txt"))},
    {"AnswerSingleNumber", Files("5 7\n", "5\n"), Failure(Named(kUnexpectedEnd, "ans.txt"))},
    {"AnswerNotInteger", Files("5 7\n", "5 x\n"), Failure(Named(NotInteger("x"), "ans.txt"))},
    {"AnswerHexMinusOne", Files("-1 7\n", "$FFFFFFFF 7\n"), Ok()},
    {"AnswerEmpty", Files("5 7\n", ""), Failure(Named(kUnexpectedEnd, "ans.txt"))},
    {"AnswerTrailingTextIgnored", Files("5 7\n", "5 7 whatever follows\n"), Ok()},
    {"AnswerEndMarker", Files("5 7\n", "5\x1a 7\n"), Failure(Named(NotInteger("5\x1a"), "ans.txt")),
     Failure(Named(kUnexpectedEnd, "ans.txt"))},
    // The answer is read before the output in each pair, and the first pair completely first.
    {"AnswerDefectBeforeWrongOutput", Files("4 7\n", "5 x\n"),
     Failure(Named(NotInteger("x"), "ans.txt"))},
    {"AnswerShortBeforeShortOutput", Files("5\n", "5\n"),
     Failure(Named(kUnexpectedEnd, "ans.txt"))},
    {"OutputDefectBeforeAnswerDefect", Files("x 7\n", "5 y\n"), Presentation(NotInteger("x"))},
    // A defect in both files of one pair is the answer's: a failure of the check, in either pair.
    {"AnswerAndOutputEmpty", Files("", ""), Failure(Named(kUnexpectedEnd, "ans.txt"))},
    {"AnswerAndOutputMalformedFirst", Files("x 7\n", "y 7\n"),
     Failure(Named(NotInteger("y"), "ans.txt"))},
    {"AnswerAndOutputMalformedSecond", Files("5 x\n", "5 y\n"),
     Failure(Named(NotInteger("y"), "ans.txt"))},
    {"AnswerEmptyOutputMalformed", Files("x\n", ""), Failure(Named(kUnexpectedEnd, "ans.txt"))},
    // The output file is opened before the answer file is looked at.
    {"OutputAndAnswerMissing", Files(std::nullopt, std::nullopt), Presentation(Missing("out.txt"))},
    {"OutputMissingAnswerMalformed", Files(std::nullopt, "x\n"), Presentation(Missing("out.txt"))},
    {"AnswerInSubdirectory",
     Files("5 7\n", std::nullopt) + std::vector{File("jury/a.txt", "4\n")},
     Failure(Named(kUnexpectedEnd, "jury/a.txt")),
     std::nullopt,
     {.answer = "jury/a.txt"}},
};
TWO_PART_TABLE(Answers, kAnswers);

const std::string k254Zeros = Repeat('0', 254);
const std::string kLetters224 = Repeat('a', 224);
const std::string kLetters247 = Repeat('b', 247);
const std::string kLetters255 = Repeat('c', 255);

const std::vector<TwoPartCase> kTokens = {
    {"Token255IsAnInteger", Files("5 " + k254Zeros + "7\n"), Ok()},
    {"Token256IsTooLong", Files("5 0" + k254Zeros + "7\n"), Presentation(kTooLong)},
    {"Token256InAnswer", Files("5 7\n", "5 0" + k254Zeros + "7\n"),
     Failure(Named(kTooLong, "ans.txt"))},
    {"VeryLongTokenIsTooLong", Files("5 " + Repeat('7', 100000) + "\n"), Presentation(kTooLong)},
    {"NulAfterDigits", Files("5 7\0"_b), Presentation(NotInteger("7\0"_b))},
    {"FormFeedAfterDigits", Files("5 7\f\n"), Presentation(NotInteger("7\f"))},
    {"VerticalTabAfterDigits", Files("5\v 7\n"), Presentation(NotInteger("5\v"))},
    {"NulInAnswer", Files("5 7\n", "5\0 7\n"_b), Failure(Named(NotInteger("5\0"_b), "ans.txt"))},
    {"FormFeedInAnswer", Files("5 7\n", "5 7\f"), Failure(Named(NotInteger("7\f"), "ans.txt"))},
    {"EndMarkerRightAfterNumber",
     Files("5 7\x1a"
           "0"),
     Presentation(NotInteger("7\x1a"
                             "0")),
     Ok()},
    {"EndMarkerBeforeSecondNumber", Files("5\x1a 7\n"), Presentation(NotInteger("5\x1a")),
     Presentation(kUnexpectedEnd)},
    {"EndMarkerInsideNumber",
     Files("5 7\x1a"
           "8\n",
           "5 78\n"),
     Presentation(NotInteger("7\x1a"
                             "8")),
     PartialA()},
    // A message of 31 + L bytes for a token of L bytes, cut at 255.
    {"Token224InOutput", Files("5 " + kLetters224 + "\n"), Presentation(NotInteger(kLetters224))},
    {"Token247InOutput", Files("5 " + kLetters247 + "\n"), Presentation(kInstead + kLetters247)},
    {"Token255InOutput", Files("5 " + kLetters255 + "\n"),
     Presentation(kInstead + kLetters255.substr(0, 247))},
    {"Token223InAnswer", Files("5 7\n", "5 " + Repeat('a', 223) + "\n"),
     Failure(NotInteger(Repeat('a', 223)) + " ")},
    {"Token224InAnswer", Files("5 7\n", "5 " + kLetters224 + "\n"),
     Failure(NotInteger(kLetters224))},
    {"Token247InAnswer", Files("5 7\n", "5 " + kLetters247 + "\n"),
     Failure(kInstead + kLetters247)},
};
TWO_PART_TABLE(Tokens, kTokens);

// The grey line is a blank, the comment, a blank, CR and LF, cut at 255 bytes: a comment of 251
// bytes fits, 252 loses the LF, 253 the CR, 254 the last blank, 255 its own last byte. The
// result file holds the comment whole. Reached with a token of L - 31 bytes, or with a missing
// output file whose name has L - 17 bytes.
TwoPartCase TokenComment(const char* name, std::size_t length) {
  const std::string token = Repeat('q', length - 31);
  return {name, Files("5 " + token + "\n"), Presentation(NotInteger(token))};
}
TwoPartCase NameComment(const char* name, std::size_t length) {
  const std::string file = Repeat('n', length - 17);
  return {name, Files(std::nullopt), Presentation(Missing(file)), std::nullopt, {.output = file}};
}
const std::vector<TwoPartCase> kGreyCut = {
    TokenComment("Token251", 251), TokenComment("Token252", 252), TokenComment("Token253", 253),
    TokenComment("Token254", 254), TokenComment("Token255", 255), NameComment("Name251", 251),
    NameComment("Name252", 252),   NameComment("Name253", 253),   NameComment("Name254", 254),
    NameComment("Name255", 255),
};
TWO_PART_TABLE(GreyLineCut, kGreyCut);

// Tens of megabytes of blanks after a correct answer are still only blanks.
TEST(HugeOutput, AcceptedAfterTensOfMegabytesOfBlanks) {
  std::string output = "5\r\n7";
  const std::string pattern = " \t\r\n        \r\n";
  output.reserve(32u << 20);
  while (output.size() < (32u << 20)) output += pattern;
  for (const Mode mode : {Mode::kConsole, Mode::kResultFile}) {
    SCOPED_TRACE(mode == Mode::kConsole ? "console" : "result file");
    RunVerdictCase({"Huge", Files(output), Ok()}, mode);
  }
  std::string extra = output;
  extra += "0";
  RunVerdictCase({"HugeThenDigit", Files(extra), Presentation(kExtra)}, Mode::kConsole);
}

}  // namespace
}  // namespace e2e
