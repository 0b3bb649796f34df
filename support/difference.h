// The place of the first difference, for the judges that show it: the byte offset, from 0, of
// the first byte where the output differs from the answer, in each file.
//
// The problem-package protocol writes the two offsets to diffposition.txt in the feedback
// directory ("<answer offset> <output offset>" and a line feed) beside the judge message of a
// rejecting verdict; the other protocols have no place for them and show the verdict alone.
#pragma once

#include <cstdint>

#include "support/report.h"
#include "support/text.h"

struct Difference {
  std::int64_t AnswerOffset = 0;
  std::int64_t OutputOffset = 0;
};

// FinishCheck with the place of the first difference, which goes with the verdict when it
// rejects the output. Every other way is FinishCheck's.
[[noreturn]] void FinishCheckAt(ResultCode code, const Text& comment, const Difference& place);
