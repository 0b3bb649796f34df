// A check for a problem whose answer is a sequence: n (from 1 to 1000), then n signed 64-bit
// integers.
//   sequence <input file> <output file> <answer file> [<result file>]
//
// Accepted when the contestant's sequence is the jury's and only blanks follow it; otherwise a
// wrong answer that says where: a different length, or the first position (from 1) whose values
// differ, with both values. A length outside 1 to 1000 is a wrong answer in the output and a
// failure of the check in the answer; the library judges every malformed file on its own.

#include <cstdint>

#include "support/startup.h"
#include "support/verdicts.h"

int main(int argc, char* argv[]) {
  StartCheck(argc, argv);

  const std::int32_t n = AnswerFile.ReadIntegerInRange(1, 1000, "n");
  const std::int32_t received = OutputFile.ReadIntegerInRange(1, 1000, "n");
  if (received != n) {
    WrongAnswer({"Длина: ожидалось {}, получено {}", "Length: expected {}, received {}"}, n,
                received);
  }
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int64_t expected = AnswerFile.ReadInteger64();
    const std::int64_t value = OutputFile.ReadInteger64();
    if (value != expected) {
      WrongAnswer(
          {"Позиция {}: ожидалось {}, получено {}", "Position {}: expected {}, received {}"}, i,
          expected, value);
    }
  }
  Accepted();  // only when nothing but blanks follows
}
