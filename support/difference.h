// The place of the first difference, for the judges that show it: the byte offset, from 0, of
// the first byte where the output differs from the answer, in each file. A check hands it over
// with its verdict through FinishCheckAt (report.h).
//
// The problem-package protocol writes the two offsets to diffposition.txt in the feedback
// directory ("<answer offset> <output offset>" and a line feed) beside the judge message of a
// rejecting verdict; the other protocols have no place for them and show the verdict alone.
#pragma once

#include <cstdint>

struct Difference {
  std::int64_t AnswerOffset = 0;
  std::int64_t OutputOffset = 0;
};
