// lines-check: the output's lines equal the answer's, one by one, and there are as many.
//
// A line is the bytes up to a line feed, or a carriage return and a line feed, or the end of the
// file; either line end equals the other, and a last line without one equals the same line with
// one. Lines are compared byte for byte, blanks and case included. The first line that differs,
// a missing one and one too many are wrong answers whose comment gives the line's number,
// counted from 1, and an excerpt of both lines around the first difference.

#include "checks/standard_checks.h"
#include "support/common_run.h"
#include "support/compare.h"
#include "support/cp866.h"
#include "support/internal/spelled_alike.h"
#include "support/language.h"
#include "support/messages.h"
#include "support/startup.h"

void CheckLines(int argc, char* argv[]) {
  StartCheck(argc, argv);
  RequireAnswerFile();
  constexpr CharSet lineFeed("\n");
  constexpr CharSet lineEnd("\r\n");
  constexpr std::string_view noun = Say("Строка "_cp866, "Line ");
  for (std::int64_t line = 1;; ++line) {
    // Lines both files hold byte for byte alike are equal.
    line += SkipCommonRun(AnswerFile, OutputFile, lineFeed).LineFeeds;
    // And those equal but for a carriage return before the line feed.
    line += SkipSpelledLines(AnswerFile, OutputFile);
    if (AnswerFile.AtEnd()) FinishAtAnswerEnd(Where(line, noun), CharSet(), lineEnd);
    if (OutputFile.AtEnd()) {
      FinishAtOutputEnd(Where(line, noun), TakeTokenQuoted(AnswerFile, lineEnd));
    }
    const Comparison c = CompareLines(AnswerFile, OutputFile);
    if (!c.Same) {
      FinishCheck(rcWrongAnswer, Where(line, noun) + ExpectedReceived(c));
    }
  }
}
