// tokens-check: the output's tokens equal the answer's, one by one, and there are as many.
//
// The rules (token_rules.h) are exact in every protocol but the problem-package one, where they
// are that format's default output validator's with its arguments: blanks of six kinds, case
// folded unless case_sensitive, blank runs matched under space_change_sensitive, answer tokens
// that are reals by the validator's syntax (hexadecimal ones and cut exponents too) compared
// within float_*_tolerance (tokens of any length, read through the buffers). Every difference is a
// wrong answer whose comment says where: the token's number, its line in the output and in the
// answer, and an excerpt of both tokens around the first difference; the judge that shows it gets
// the byte offset of the difference in each file.

#include <cmath>
#include <optional>

#include "checks/standard_checks.h"
#include "checks/token_rules.h"
#include "support/check_arguments.h"
#include "support/common_run.h"
#include "support/compare.h"
#include "support/cp866.h"
#include "support/format.h"
#include "support/internal/spelled_alike.h"
#include "support/language.h"
#include "support/messages.h"
#include "support/real_syntax.h"
#include "support/real_token.h"
#include "support/report.h"
#include "support/scan/blank_scan.h"
#include "support/startup.h"
#include "support/tolerance.h"

namespace {

// Where a stream is: its line, counted from 1.
struct Lines {
  std::int64_t Answer = 1;
  std::int64_t Output = 1;
};

Text WhereToken(std::int64_t token, const Lines& lines) {
  return Text(Say("Слово "_cp866, "Token ")) + IntegerText(token) +
         Say(", строка "_cp866, ", line ") + IntegerText(lines.Output) +
         Say(" (в ответе строка "_cp866, " (line ") + IntegerText(lines.Answer) +
         Say("): "_cp866, " in the answer): ");
}

[[noreturn]] void Reject(const Text& comment, std::int64_t answerOffset,
                         std::int64_t outputOffset) {
  FinishCheckAt(rcWrongAnswer, comment, {answerOffset, outputOffset});
}

// Passes the blank runs of both streams while they are equal, byte for byte; where they differ,
// a wrong answer.
void CompareBlanks(const TokenRules& rules, std::int64_t token, Lines& lines) {
  for (;;) {
    const bool answerBlank = !AnswerFile.AtEnd() && rules.Blanks.Contains(AnswerFile.Current);
    const bool outputBlank = !OutputFile.AtEnd() && rules.Blanks.Contains(OutputFile.Current);
    if (!answerBlank && !outputBlank) return;
    if (answerBlank && outputBlank && AnswerFile.Current == OutputFile.Current) {
      lines.Answer += AnswerFile.Current == '\n';
      lines.Output += OutputFile.Current == '\n';
      AnswerFile.NextChar();
      OutputFile.NextChar();
      continue;
    }
    const std::int64_t answerOffset = AnswerFile.Offset(), outputOffset = OutputFile.Offset();
    AnswerFile.SkipChars(rules.Blanks);
    OutputFile.SkipChars(rules.Blanks);
    const Text where = AnswerFile.AtEnd() && OutputFile.AtEnd()
                           ? Text(Say("Конец файла, строка "_cp866, "The end, line ")) +
                                 IntegerText(lines.Output) +
                                 Say(" (в ответе строка "_cp866, " (line ") +
                                 IntegerText(lines.Answer) + Say("): "_cp866, " in the answer): ")
                           : WhereToken(token, lines);
    Reject(where + Say("пробельные символы не совпадают"_cp866, "the blanks differ"), answerOffset,
           outputOffset);
  }
}

// The first bytes of a token, up to a Text's worth, and whether that is all of it.
struct Head {
  Text Bytes;
  bool Whole = true;
};

Head ReadHead(CheckStream& stream, const CharSet& blanks) {
  Head head;
  while (!stream.AtEnd() && !blanks.Contains(stream.Current)) {
    if (head.Bytes.Size() == Text::kCapacity) {
      head.Whole = false;
      break;
    }
    head.Bytes.Append(static_cast<char>(stream.NextChar()));
  }
  return head;
}

char Folded(char c, bool caseSensitive) {
  return !caseSensitive && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The excerpt of a head around byte `at` (from 0), cut as the comparison of long tokens cuts it:
// the shared bytes before it as the answer has them, then this side's bytes from it on.
Text Excerpt(const Head& answer, const Head& side, std::size_t at) {
  const std::size_t from = at > Comparison::kExcerptBefore ? at - Comparison::kExcerptBefore : 0;
  Text excerpt(from > 0 ? "..." : "");
  excerpt.Append(answer.Bytes.View().substr(from, at - from));
  excerpt.Append(side.Bytes.View().substr(at, Comparison::kExcerptAfter));
  if (at + Comparison::kExcerptAfter < side.Bytes.Size() || !side.Whole) excerpt.Append("...");
  return Text("\"") + excerpt + "\"";
}

// The excerpt of the rest of a token that went on after a whole head: `rest` as the comparison
// of the rests shows it, the shared bytes before it completed from the answer's head.
Text RestExcerpt(const Head& answer, const Text& rest, std::int64_t position) {
  const std::size_t shared = static_cast<std::size_t>(position - 1);
  if (shared > Comparison::kExcerptBefore) return Text("\"") + rest + "\"";
  const std::string_view head = answer.Bytes.View();
  return Text("\"...") + head.substr(head.size() - (Comparison::kExcerptBefore - shared)) + rest +
         "\"";
}

// Compares token `token` as the rules say, both streams at its first byte; a difference is a
// wrong answer.
void CompareToken(const TokenRules& rules, std::int64_t token, const Lines& lines) {
  const std::int64_t answerStart = AnswerFile.Offset(), outputStart = OutputFile.Offset();
  if (!rules.Reals) {
    const Comparison c = CompareTokens(AnswerFile, OutputFile, rules.Blanks, rules.CaseSensitive);
    if (c.Same) return;
    Reject(WhereToken(token, lines) + ExpectedReceived(c), answerStart + c.Position - 1,
           outputStart + c.Position - 1);
  }
  const Head answer = ReadHead(AnswerFile, rules.Blanks);
  const Head output = ReadHead(OutputFile, rules.Blanks);
  const std::string_view a = answer.Bytes.View(), o = output.Bytes.View();
  std::size_t k = 0;
  while (k < a.size() && k < o.size() &&
         Folded(a[k], rules.CaseSensitive) == Folded(o[k], rules.CaseSensitive)) {
    ++k;
  }
  const bool sameHeads = k == a.size() && k == o.size();
  // Both tokens are read as reals too, of any length: the heads, then the rest of a token that
  // goes on, while it may still be a real. When both go on after equal heads, the rests are
  // compared as strings in the same pass, for the case that the answer's is no real.
  RealReader answerReal(rsValidator), outputReal(rsValidator);
  answerReal.Take(a);
  outputReal.Take(o);
  std::optional<Comparison> rests;
  if (!answer.Whole && answerReal.Possible()) {
    if (!output.Whole && sameHeads) {
      rests = CompareTokens(AnswerFile, OutputFile, rules.Blanks, rules.CaseSensitive, answerReal,
                            outputReal);
    } else {
      TakeTokenInto(AnswerFile, rules.Blanks, answerReal);
    }
  }
  const std::optional<double> expected = answerReal.Value();
  if (expected) {
    if (!output.Whole && !rests && outputReal.Possible()) {
      TakeTokenWhileReal(OutputFile, rules.Blanks, outputReal);
    }
    const std::optional<double> received = outputReal.Value();
    if (!received) {
      Reject(WhereToken(token, lines) +
                 ExpectedReceived(Text(Say("вещественное число "_cp866, "the real ")) +
                                      Quoted(answer.Bytes.View()),
                                  Quoted(output.Bytes.View())),
             answerStart, outputStart);
    }
    if (!WithinTolerance(*expected, *received, rules.Absolute, rules.Relative)) {
      Reject(WhereToken(token, lines) + ToleranceMiss(*expected, *received), answerStart,
             outputStart);
    }
    return;
  }
  // Compared as strings: the heads, then, when both go on, the rest of the tokens.
  if (sameHeads) {
    if (answer.Whole && output.Whole) return;
    if (!answer.Whole && !output.Whole) {
      const Comparison c =
          rests ? *rests : CompareTokens(AnswerFile, OutputFile, rules.Blanks, rules.CaseSensitive);
      if (c.Same) return;
      const std::int64_t at = static_cast<std::int64_t>(k) + c.Position - 1;
      Reject(
          WhereToken(token, lines) + ExpectedReceived(RestExcerpt(answer, c.Expected, c.Position),
                                                      RestExcerpt(answer, c.Received, c.Position)),
          answerStart + at, outputStart + at);
    }
  }
  Reject(WhereToken(token, lines) +
             ExpectedReceived(Excerpt(answer, answer, k), Excerpt(answer, output, k)),
         answerStart + static_cast<std::int64_t>(k), outputStart + static_cast<std::int64_t>(k));
}

}  // namespace

void CheckTokens(int argc, char* argv[]) {
  StartCheckWithArguments(argc, argv);
  RequireAnswerFile();
  const TokenRules rules = ProtocolTakesArguments() ? ValidatorRules(CheckArguments()) : ExactRules;
  Lines lines;
  const HeldScanSet blanks = PreparedScan(rules.Blanks);
  for (std::int64_t token = 1;; ++token) {
    // The bytes both files share are equal whatever the rules.
    const CommonRun run = SkipCommonRun(AnswerFile, OutputFile, rules.Blanks);
    token += run.Tokens;
    lines.Answer += run.LineFeeds;
    lines.Output += run.LineFeeds;
    if (!rules.SpaceSensitive) {
      // Tokens both files write alike, whatever the blanks between them, are equal (as strings;
      // and as reals when equal byte for byte).
      const WalkedPairs walked =
          SkipSpelledTokens(AnswerFile, OutputFile, *blanks, rules.CaseSensitive || rules.Reals);
      token += walked.Pairs;
      lines.Answer += walked.FirstLineFeeds;
      lines.Output += walked.SecondLineFeeds;
    }
    if (rules.SpaceSensitive) {
      CompareBlanks(rules, token, lines);
    } else {
      lines.Answer += SkipCountingLineFeeds(AnswerFile, rules.Blanks);
      lines.Output += SkipCountingLineFeeds(OutputFile, rules.Blanks);
    }
    if (AnswerFile.AtEnd() && OutputFile.AtEnd()) FinishCheck(rcOk, Text());
    if (AnswerFile.AtEnd()) {
      const std::int64_t outputOffset = OutputFile.Offset();
      Reject(AnswerEnded(WhereToken(token, lines), TakeTokenQuoted(OutputFile, rules.Blanks)),
             AnswerFile.Offset(), outputOffset);
    }
    if (OutputFile.AtEnd()) {
      const std::int64_t answerOffset = AnswerFile.Offset();
      Reject(OutputEnded(WhereToken(token, lines), TakeTokenQuoted(AnswerFile, rules.Blanks)),
             answerOffset, OutputFile.Offset());
    }
    CompareToken(rules, token, lines);
  }
}
