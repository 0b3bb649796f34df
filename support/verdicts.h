// Verdicts with a formatted comment: the end of a check in one call, the comment written as the
// jury writes it (message_format.h).
//
// WrongAnswer("Позиция {}: ожидалось {}, получено {}", i, expected, received) is
// FinishCheck(rcWrongAnswer, Formatted(...)); so are the others with their codes. A message in
// two languages is a pair: WrongAnswer({"Позиция {}", "Position {}"}, i). Each ends through
// FinishCheck, so every protocol delivers them as it delivers any verdict, and none returns.
#pragma once

#include <cstddef>

#include "support/interaction.h"
#include "support/language.h"
#include "support/message_format.h"
#include "support/report.h"

// Code 0 with no comment: accepted when nothing but blanks is left in the output file, and a
// presentation error for extra output otherwise (FinishCheck).
[[noreturn]] inline void Accepted() { FinishCheck(rcOk, Text()); }

// Code 0 with a comment, judged as Accepted().
template <class... Args>
[[noreturn]] void Accepted(MessageFormat<sizeof...(Args)> format, const Args&... values) {
  FinishCheck(rcOk, Formatted(format, values...));
}

template <class... Args>
[[noreturn]] void WrongAnswer(MessageFormat<sizeof...(Args)> format, const Args&... values) {
  FinishCheck(rcWrongAnswer, Formatted(format, values...));
}

template <class... Args>
[[noreturn]] void PresentationError(MessageFormat<sizeof...(Args)> format, const Args&... values) {
  FinishCheck(rcPresentationError, Formatted(format, values...));
}

// The end of a pass of a multi-pass problem, with the next pass's input (RequestNextPass in
// support/interaction.h) and the judge message formatted.
template <class... Args>
[[noreturn]] void RequestNextPass(std::string_view input, MessageFormat<sizeof...(Args)> format,
                                  const Args&... values) {
  RequestNextPass(input, Formatted(format, values...));
}

// A failure of the check: the jury's files or the check itself are at fault, not the contestant.
template <class... Args>
[[noreturn]] void FailCheck(MessageFormat<sizeof...(Args)> format, const Args&... values) {
  FinishCheck(rcFail, Formatted(format, values...));
}

// Partial credit number `n` ("PC<n>", the code PartialCredit(n)). An `n` outside 1 to 121 has no
// code: the check fails as for any invalid result code.
template <class... Args>
[[noreturn]] void PartiallyCorrect(int n, MessageFormat<sizeof...(Args)> format,
                                   const Args&... values) {
  constexpr ResultCode kInvalid = 3;
  FinishCheck(n >= 1 && n <= 121 ? PartialCredit(n) : kInvalid, Formatted(format, values...));
}

// The contestant's answer is better than the jury's (a shorter path than the jury's optimum):
// the jury's answer is wrong, a failure of the check that shows both values as a difference is
// shown, "Ответ участника лучше ответа жюри: ожидалось 7, получено 5".
template <class Jury, class Contestant>
[[noreturn]] void FailJuryWorse(const Jury& jury, const Contestant& contestant) {
  FailCheck({"Ответ участника лучше ответа жюри: ожидалось {}, получено {}",
             "The contestant's answer is better than the jury's: expected {}, received {}"},
            jury, contestant);
}
