// The two-part comparison judged from outside: the answer file holds 5 and 7, and every kind of
// output a contestant may send, then defects of the jury's answer file, tokens at their limits,
// and the cut of the console line at 255 bytes. Every row runs in console mode and in
// result-file mode.
#include <gtest/gtest.h>

#include "tests/e2e/expect.h"

namespace e2e {
namespace {

using ::e2e::PrintTo;

const std::vector<VerdictCase> kOutputs = {
    {"Accepted", Files("5 7\n"), Ok()},
    {"TwoLinesThenBlankLines", Files("5\n7\n\n\n\n"), Ok()},
    {"LeadingZerosAndPlus", Files("005 +7\n"), Ok()},
    {"Hexadecimal", Files("$5 $7\n"), Ok()},
    {"OnlyPartA", Files("5 8\n"), PartialA()},
    {"OnlyPartB", Files("4 7\n"), PartialB()},
    {"NeitherPart", Files("4 8\n"), WrongAnswer()},
    {"ExtraNumberAfterAccepted", Files("5 7 9\n"), Presentation(kExtra)},
    {"ExtraNumberAfterPartial", Files("5 8 9\n"), PartialA()},
    {"SecondNumberMissing", Files("5\n"), Presentation(kUnexpectedEnd)},
    {"DecimalPoint", Files("5 7.0\n"), Presentation(NotInteger("7.0"))},
    {"EmptyFile", Files(""), Presentation(kUnexpectedEnd)},
    {"FileMissing", Files(std::nullopt), Presentation(Missing("out.txt"))},
    {"EndMarkerThenAnything", Files("5 7\x1a" "9 9 garbage\n"), Ok()},
    {"LineEndThenNul", Files("5 7\n\0"_b), Presentation(kExtra)},
    {"NulRightAfterNumber", Files("5 7\0\n"_b), Presentation(NotInteger("7\0"_b))},
    // What a judging system meets for real.
    {"CrLfLineEnds", Files("5\r\n7\r\n"), Ok()},
    {"CrLfAnswerAndOutput", Files("5 7\r\n", "5\r\n7\r\n"), Ok()},
    {"NoFinalLineEnd", Files("5 7"), Ok()},
    {"TabsAndBlankLinesAround", Files("\t\r\n 5\t\t7 \r\n\r\n\t "), Ok()},
    {"TextAfterPartialB", Files("4 7\r\nsome debugging output\r\n"), PartialB()},
    {"TextAfterWrongAnswer", Files("4 8 and more\n"), WrongAnswer()},
    {"TextAfterAccepted", Files("5 7\nthe end\n"), Presentation(kExtra)},
    {"FormFeedAfterAccepted", Files("5 7 \f"), Presentation(kExtra)},
    {"NotIntegerFirst", Files("five 7\n"), Presentation(NotInteger("five"))},
    {"MinusOnly", Files("5 -\n"), Presentation(NotInteger("-"))},
    {"OutOfRange", Files("5 2147483648\n"), Presentation(NotInteger("2147483648"))},
    {"NegativeAnswerDiffers", Files("-5 -7\n"), WrongAnswer()},
    {"EmptyOutputArgument", Files("5 7\n"), Presentation(Missing("")),
     {"in.txt", "", "ans.txt"}},
};
VERDICT_TABLE(Outputs, kOutputs);

const std::vector<VerdictCase> kAnswers = {
    {"AnswerMissing", Files("5 7\n", std::nullopt), Failure(Named(kUnexpectedEnd, "ans.txt"))},
    {"AnswerSingleNumber", Files("5 7\n", "5\n"), Failure(Named(kUnexpectedEnd, "ans.txt"))},
    {"AnswerNotInteger", Files("5 7\n", "5 x\n"), Failure(Named(NotInteger("x"), "ans.txt"))},
    {"AnswerHexMinusOne", Files("-1 7\n", "$FFFFFFFF 7\n"), Ok()},
    {"AnswerEmpty", Files("5 7\n", ""), Failure(Named(kUnexpectedEnd, "ans.txt"))},
    {"AnswerTrailingTextIgnored", Files("5 7\n", "5 7 whatever follows\n"), Ok()},
    {"AnswerEndMarker", Files("5 7\n", "5\x1a 7\n"), Failure(Named(kUnexpectedEnd, "ans.txt"))},
    // The answer is read before the output in each pair, and the first pair completely first.
    {"AnswerDefectBeforeWrongOutput", Files("4 7\n", "5 x\n"),
     Failure(Named(NotInteger("x"), "ans.txt"))},
    {"AnswerShortBeforeShortOutput", Files("5\n", "5\n"), Failure(Named(kUnexpectedEnd, "ans.txt"))},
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
    {"AnswerInSubdirectory", Files("5 7\n", std::nullopt) + std::vector{File("jury/a.txt", "4\n")},
     Failure(Named(kUnexpectedEnd, "jury/a.txt")), {"in.txt", "out.txt", "jury/a.txt"}},
};
VERDICT_TABLE(Answers, kAnswers);

const std::string k254Zeros = Repeat('0', 254);
const std::string kLetters224 = Repeat('a', 224);
const std::string kLetters247 = Repeat('b', 247);
const std::string kLetters255 = Repeat('c', 255);

const std::vector<VerdictCase> kTokens = {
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
    {"EndMarkerRightAfterNumber", Files("5 7\x1a" "0"), Ok()},
    {"EndMarkerBeforeSecondNumber", Files("5\x1a 7\n"), Presentation(kUnexpectedEnd)},
    {"EndMarkerInsideNumber", Files("5 7\x1a" "8\n", "5 78\n"), PartialA()},
    // A message of 31 + L bytes for a token of L bytes, cut at 255.
    {"Token224InOutput", Files("5 " + kLetters224 + "\n"), Presentation(NotInteger(kLetters224))},
    {"Token247InOutput", Files("5 " + kLetters247 + "\n"),
     Presentation(kInstead + kLetters247)},
    {"Token255InOutput", Files("5 " + kLetters255 + "\n"),
     Presentation(kInstead + kLetters255.substr(0, 247))},
    {"Token223InAnswer", Files("5 7\n", "5 " + Repeat('a', 223) + "\n"),
     Failure(NotInteger(Repeat('a', 223)) + " ")},
    {"Token224InAnswer", Files("5 7\n", "5 " + kLetters224 + "\n"), Failure(NotInteger(kLetters224))},
    {"Token247InAnswer", Files("5 7\n", "5 " + kLetters247 + "\n"),
     Failure(kInstead + kLetters247)},
};
VERDICT_TABLE(Tokens, kTokens);

// The grey line is a blank, the comment, a blank, CR and LF, cut at 255 bytes: a comment of 251
// bytes fits, 252 loses the LF, 253 the CR, 254 the last blank, 255 its own last byte. The
// result file holds the comment whole. Reached with a token of L - 31 bytes, or with a missing
// output file whose name has L - 17 bytes.
VerdictCase TokenComment(const char* name, std::size_t length) {
  const std::string token = Repeat('q', length - 31);
  return {name, Files("5 " + token + "\n"), Presentation(NotInteger(token))};
}
VerdictCase NameComment(const char* name, std::size_t length) {
  const std::string file = Repeat('n', length - 17);
  return {name, Files(std::nullopt), Presentation(Missing(file)), {"in.txt", file, "ans.txt"}};
}
const std::vector<VerdictCase> kGreyCut = {
    TokenComment("Token251", 251), TokenComment("Token252", 252), TokenComment("Token253", 253),
    TokenComment("Token254", 254), TokenComment("Token255", 255),
    NameComment("Name251", 251),   NameComment("Name252", 252),   NameComment("Name253", 253),
    NameComment("Name254", 254),   NameComment("Name255", 255),
};
VERDICT_TABLE(GreyLineCut, kGreyCut);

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
