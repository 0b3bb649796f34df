// A check whose every verdict has a formatted comment, for the end-to-end tests: the output's
// first word picks the verdict; the comments hold code page 866 signs beside letters, numbers of
// each kind, and the contestant's word as read.
#include <cstdint>
#include <string_view>

#include "support/char_set.h"
#include "support/startup.h"
#include "support/verdicts.h"

int main(int argc, char* argv[]) {
  StartCheck(argc, argv);
  const std::int64_t n = AnswerFile.ReadInteger64();
  const Text word = OutputFile.ReadToken(Blanks, Blanks);
  const std::string_view w = word.View();
  if (w == "ok") Accepted();
  if (w == "noted") Accepted({"Принято № {}", "Accepted No. {}"}, n);
  if (w == "pe") PresentationError("Вместо \"{}\" ожидалось слово √ ░▒▓ {{}}", word);
  if (w == "pc") PartiallyCorrect(3, {"Частично: {} из {}", "Partly: {} of {}"}, 2u, n);
  if (w == "jury") FailJuryWorse(n, -0.5);
  if (w == "fail") FailCheck("Сбой {}° · ■", 1.5);
  WrongAnswer({"Слово {}: ожидалось {}, получено \"{}\"", "Word {}: expected {}, received \"{}\""},
              std::int8_t{1}, n, word);
}
