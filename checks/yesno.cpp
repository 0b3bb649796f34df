// yesno-check: the output holds the answer's YES/NO answers, as many of them, one by one, in any
// case ("yes", "No").
//
// A token of the answer that is neither YES nor NO is a failure of the check, one of the output a
// presentation error. The first answer that differs, a missing one and one too many are wrong
// answers whose comment gives the position, counted from 1, and both tokens as written.

#include "checks/standard_checks.h"
#include "support/common_values.h"
#include "support/cp866.h"
#include "support/internal/spelled_alike.h"
#include "support/language.h"
#include "support/messages.h"
#include "support/startup.h"

namespace {

// Whether the token is `word` (in small letters) in any case: only ASCII letters fold.
bool Is(std::string_view token, std::string_view word) {
  if (token.size() != word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if ((token[i] | 0x20) != word[i]) return false;
  }
  return true;
}

// Whether the token is YES (true) or NO (false), in any case; anything else ends the check, as
// the stream's kind decides: a presentation error in the output, a failure in the answer.
bool ReadYesNo(CheckStream& stream, const Text& token, std::int64_t n) {
  const std::string_view t = token.View();
  if (Is(t, "yes")) return true;
  if (Is(t, "no")) return false;
  stream.StreamError(Where(n, Say("Ответ "_cp866, "Answer ")) +
                         Say("вместо "_cp866, "YES or NO expected instead of ") + Quoted(t) +
                         Say(" ожидалось YES или NO"_cp866, ""),
                     rcPresentationError);
}

}  // namespace

void CheckYesNo(int argc, char* argv[]) {
  StartCheck(argc, argv);
  RequireAnswerFile();
  constexpr std::string_view noun = Say("Ответ "_cp866, "Answer ");
  for (std::int64_t n = 1;; ++n) {
    // Answers both files write alike are equal.
    n += SkipCommonValues(AnswerFile, OutputFile, vkYesNo).Tokens;
    // And those both give alike, in whatever case.
    n += SkipSpelledValues(AnswerFile, OutputFile, vkYesNo).Pairs;
    if (AnswerFile.SeekEnd()) FinishAtAnswerEnd(Where(n, noun), Blanks, Blanks);
    const Text expected = AnswerFile.ReadToken(Blanks, Blanks);
    const bool yes = ReadYesNo(AnswerFile, expected, n);
    if (OutputFile.SeekEnd()) FinishAtOutputEnd(Where(n, noun), Quoted(expected.View()));
    const Text received = OutputFile.ReadToken(Blanks, Blanks);
    if (ReadYesNo(OutputFile, received, n) != yes) {
      FinishCheck(rcWrongAnswer, Where(n, noun) + ExpectedReceived(Quoted(expected.View()),
                                                                   Quoted(received.View())));
    }
  }
}
