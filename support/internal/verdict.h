// Verdict: what FinishCheck has decided, before a protocol hands it to the judge.
//
// The library chooses the verdict the same way in every protocol (the verdict table of
// report.h); a protocol only decides where it goes and which exit code stands for it. Internal:
// a check never sees this.
#pragma once

#include <cstdint>

#include "support/difference.h"
#include "support/report.h"
#include "support/text.h"

// The kind of a verdict, whatever code chose it.
enum VerdictKind : std::uint8_t {
  vrAccepted = 0,
  vrWrongAnswer = 1,
  vrPresentationError = 2,
  vrPartial = 3,
  vrFailure = 4,
};

// What one FinishCheck call has decided so far. It lives on that call's stack, so a nested call
// starts afresh.
struct Verdict {
  ResultCode Code;  // the result file's number: 0, 1, 2, 5 or a partial code
  VerdictKind Kind;
  Text Description;     // the verdict text: "ok", "WA …", "PE …", "PC1 …"; a failure's word
  Text Comment;         // the caller's comment, or the library's for extra output or a failure
  std::uint8_t Colour;  // the console colour of Description (0 to 15)
  const Difference* Place = nullptr;  // where the output first differs, when the check said so
  // The score the check gave (FinishCheckScore, FinishCheckPartial), while the verdict still
  // accepts or gives partial credit and the protocol reports scores (ReportsScores); Earned and
  // Total as the check gave them, 0 <= Earned <= Total, 0 < Total.
  bool Scored = false;
  double Earned = 0;
  double Total = 1;
};

// Makes `verdict` a failure of the check whose comment is `comment`.
void MakeFailure(Verdict& verdict, const Text& comment);

// The comment of a failure to create the named file that the verdict was to be written to.
Text CannotCreate(std::string_view shownName);
