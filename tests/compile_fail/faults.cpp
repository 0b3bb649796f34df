// Messages that must not compile, one for each value of FAULT; with FAULT 0 the same source
// compiles, so that each failure is the fault's own. Compiled with -fsyntax-only only.
#include <string>

#include "support/message_format.h"
#include "support/verdicts.h"

[[noreturn]] void Check(int i, const char* runtimeFormat) {
  (void)runtimeFormat;
#if FAULT == 0
  const Text name = Formatted("p[{}]", i);
  if (i == 1) WrongAnswer({"Позиция {}: {}", "Position {}: {}"}, i, name);
  if (i == 2) FailCheck("{{√}} {}", 2.5);
  if (i == 3) PresentationError(u8"Ёж {}", i);
  FailJuryWorse(i, 4u);
#elif FAULT == 1   // one value too few
  WrongAnswer("Позиция {}: ожидалось {}", i);
#elif FAULT == 2   // one value too many
  WrongAnswer("Позиция {}", i, i);
#elif FAULT == 3   // the English form of a pair has a placeholder too many
  WrongAnswer({"Позиция {}", "Position {} {}"}, i);
#elif FAULT == 4   // U+2264, not in code page 866
  WrongAnswer("x ≤ {}", i);
#elif FAULT == 5   // U+00E9 in the English form
  WrongAnswer({"Кафе {}", "Café {}"}, i);
#elif FAULT == 6   // a character of four UTF-8 bytes, U+1F600
  WrongAnswer("{} 😀", i);
#elif FAULT == 7   // a brace that is neither {} nor doubled, the 4th byte
  WrongAnswer("{} {x}", i);
#elif FAULT == 8   // a byte that is no UTF-8, the 3rd
  WrongAnswer("x \xFF {}", i);
#elif FAULT == 11  // a line feed, the 3rd byte
  WrongAnswer("x \n{}", i);
#elif FAULT == 12  // a tab in the English form, the 2nd byte
  WrongAnswer({"ы {}", "x\t{}"}, i);
#elif FAULT == 13  // "A" in three bytes, from the 3rd
  WrongAnswer("x \xE0\x81\x81 {}", i);
#elif FAULT == 14  // a NUL inside, the 2nd byte
  WrongAnswer("x\0 {}", i);
#elif FAULT == 9   // a bool has no words
  WrongAnswer("{}", i == 1);
#elif FAULT == 10  // a format made at run time
  WrongAnswer(runtimeFormat, i);
#endif
}
