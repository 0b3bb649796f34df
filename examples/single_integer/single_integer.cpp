// A check for a problem whose answer is one integer, in the original protocol:
//   single-integer <input file> <output file> <answer file> [<result file>]
// and built the same for every other judging protocol (see CMakeLists.txt).
//
// Accepted when the contestant's first integer equals the jury's and only blanks follow it;
// otherwise wrong answer, with a comment that gives both numbers. A missing, empty or malformed
// output file is a presentation error, a bad answer file a failure of the check: the library
// decides those on its own.

#include <cstdint>

#include "support/startup.h"
#include "support/verdicts.h"

int main(int argc, char* argv[]) {
  StartCheck(argc, argv);  // the command line and the three files; returns only when all is well

  // Each read ends the process itself when the file holds no integer there.
  const std::int32_t expected = AnswerFile.ReadInteger();
  const std::int32_t received = OutputFile.ReadInteger();

  // Accepted also demands that nothing but blanks is left in the output file.
  if (received == expected) Accepted();
  // The comment in Russian and in English; the build's language picks one.
  WrongAnswer({"Ожидалось {}, получено {}", "Expected {}, received {}"}, expected, received);
}
