// The reads of named values in a check of their own, for the reads' table
// (tests/reads/reads_test.cpp). The input file names the read and its bounds; the check reads the
// answer, then the output, the same way, and accepts when both hold the same values (otherwise a
// wrong answer "Ответ другой"), so that every verdict of a read comes from the library, judged by
// whose file it is.
//   integers <n> <min> <max>  ReadIntegers(n, min, max, "a")
//   reals <n> <min> <max>     ReadReals(n, min, max, "a")
//   set <n>                   ReadIntegerIn(IntegerSet(-1).Or(1, n), "k")
//   word, anycase             ReadWord({"YES", "NO", "IMPOSSIBLE"}, "answer"[, wcAnyCase])
//   token <max>, line <max>   ReadTokenUpTo(max, "s"), ReadLineUpTo(max, "s")
//   indexed <i>               ReadIntegerInRange(1, 9, Indexed("p", i))

#include <cstdint>
#include <string>
#include <vector>

#include "support/cp866.h"
#include "support/indexed_name.h"
#include "support/integer_set.h"
#include "support/language.h"
#include "support/report.h"
#include "support/startup.h"

namespace {

// The read the input names, with its bounds.
struct Read {
  std::size_t kind = 0;
  std::int64_t count = 0, min = 0, max = 0;
  double realMin = 0, realMax = 0;
};

Read ReadOfInput() {
  Read read;
  read.kind = InputFile.ReadWord(
      {"integers", "reals", "set", "word", "anycase", "token", "line", "indexed"}, "read");
  if (read.kind == 3 || read.kind == 4) return read;
  read.count = InputFile.ReadInteger64();
  if (read.kind == 0) {
    read.min = InputFile.ReadInteger64();
    read.max = InputFile.ReadInteger64();
  } else if (read.kind == 1) {
    read.realMin = InputFile.ReadReal();
    read.realMax = InputFile.ReadReal();
  }
  return read;
}

template <typename Values>
std::string Joined(const Values& values) {
  std::string text;
  for (const auto value : values) text += std::to_string(value) + " ";
  return text;
}

std::string Apply(const Read& read, CheckStream& file) {
  const auto count = static_cast<std::size_t>(read.count);
  switch (read.kind) {
    case 0: return Joined(file.ReadIntegers(count, read.min, read.max, "a"));
    case 1: return Joined(file.ReadReals(count, read.realMin, read.realMax, "a"));
    case 2: return std::to_string(file.ReadIntegerIn(IntegerSet(-1).Or(1, read.count), "k"));
    case 3:
    case 4:
      return std::to_string(file.ReadWord({"YES", "NO", "IMPOSSIBLE"}, "answer",
                                          read.kind == 4 ? wcAnyCase : wcExact));
    case 5: return file.ReadTokenUpTo(count, "s");
    case 6: return file.ReadLineUpTo(count, "s");
    default: return std::to_string(file.ReadIntegerInRange(1, 9, Indexed("p", read.count)));
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  StartCheck(argc, argv);
  const Read read = ReadOfInput();
  const std::string expected = Apply(read, AnswerFile);
  if (Apply(read, OutputFile) != expected) {
    FinishCheck(rcWrongAnswer, Say("Ответ другой"_cp866, "Another answer"));
  }
  FinishCheck(rcOk, Text());
}
