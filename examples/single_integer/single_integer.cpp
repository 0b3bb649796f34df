// A check for a problem whose answer is one integer:
//   single-integer <input file> <output file> <answer file> [<result file>]
//
// Accepted when the contestant's first integer equals the jury's and only blanks follow it;
// otherwise wrong answer, with a comment that gives both numbers. A missing, empty or malformed
// output file is a presentation error, a bad answer file a failure of the check: the library
// decides those on its own.

#include <charconv>
#include <cstdint>

#include "support/cp866.h"
#include "support/report.h"
#include "support/startup.h"

namespace {

// The decimal digits of `value`, to be joined into a comment.
Text Decimal(std::int32_t value) {
  char digits[12];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return Text(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

}  // namespace

int main(int argc, char* argv[]) {
  StartCheck(argc, argv);  // the command line and the three files; returns only when all is well

  // Each read ends the process itself when the file holds no integer there.
  const std::int32_t expected = AnswerFile.ReadInteger();
  const std::int32_t received = OutputFile.ReadInteger();

  // rcOk also demands that nothing but blanks is left in the output file.
  if (received == expected) FinishCheck(rcOk, Text());
  FinishCheck(rcWrongAnswer, Text("Ожидалось "_cp866) + Decimal(expected).View() +
                                 ", получено "_cp866 + Decimal(received).View());
}
