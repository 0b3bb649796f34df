// A check for a shortest path problem. The input gives an undirected graph with weighted edges
// ("n m", then m lines "u v w", then "s t"); the answer the jury's shortest length from s to t,
// or -1 when t cannot be reached; the output a length, then, unless it is -1, the number of
// vertices k and the path's k vertices from s to t.
//   shortest-path <input file> <output file> <answer file> [<result file>]
//
// Accepted when the output's path runs from s to t along edges of the input, has the length the
// output gives, and that length is the jury's. A valid path shorter than the jury's (or one where
// the jury has none) is a failure of the check: the jury's answer is worse than the contestant's.

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "support/cp866.h"
#include "support/format.h"
#include "support/indexed_name.h"
#include "support/language.h"
#include "support/messages.h"
#include "support/report.h"
#include "support/startup.h"

int main(int argc, char* argv[]) {
  StartCheck(argc, argv);
  const std::int64_t n = InputFile.ReadInteger64InRange(1, 100000, "n");
  const std::int64_t m = InputFile.ReadInteger64InRange(0, 200000, "m");
  std::map<std::pair<std::int64_t, std::int64_t>, std::int64_t> lightest;  // between two vertices
  for (std::int64_t i = 1; i <= m; ++i) {
    const std::int64_t u = InputFile.ReadInteger64InRange(1, n, "u");
    const std::int64_t v = InputFile.ReadInteger64InRange(1, n, "v");
    const std::int64_t w = InputFile.ReadInteger64InRange(1, 1000000000, "w");
    const auto [edge, added] = lightest.try_emplace(std::minmax(u, v), w);
    if (!added) edge->second = std::min(edge->second, w);
  }
  const std::int64_t s = InputFile.ReadInteger64InRange(1, n, "s");
  const std::int64_t t = InputFile.ReadInteger64InRange(1, n, "t");
  const IntegerSet lengths = IntegerSet(-1).Or(0, n * 1000000000);
  const std::int64_t best = AnswerFile.ReadIntegerIn(lengths, "length");
  const std::int64_t length = OutputFile.ReadIntegerIn(lengths, "length");
  if (length == -1 && best == -1) FinishCheck(rcOk, Text());
  if (length == -1) {
    FinishCheck(rcWrongAnswer, Text(Say("Путь есть, его длина "_cp866, "A path exists, of length ")) +
                                   IntegerText(best));
  }
  const std::int64_t k = OutputFile.ReadInteger64InRange(1, n, "k");
  const std::vector<std::int64_t> path = OutputFile.ReadIntegers(static_cast<std::size_t>(k), 1, n, "p");
  if (path.front() != s || path.back() != t) {
    FinishCheck(rcWrongAnswer, Text(Say("Путь из "_cp866, "The path runs from ")) + IntegerText(path.front()) +
                                   Say(" в "_cp866, " to ") + IntegerText(path.back()) +
                                   Say(", ожидалось из "_cp866, ", expected from ") + IntegerText(s) +
                                   Say(" в "_cp866, " to ") + IntegerText(t));
  }
  std::int64_t sum = 0;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const auto edge = lightest.find(std::minmax(path[i - 1], path[i]));
    if (edge == lightest.end()) {
      const auto at = static_cast<std::int64_t>(i);
      FinishCheck(rcWrongAnswer, Text(Say("Нет ребра "_cp866, "No edge ")) + Indexed("p", at) +
                                     " = " + IntegerText(path[i - 1]) + ", " + Indexed("p", at + 1) +
                                     " = " + IntegerText(path[i]));
    }
    sum += edge->second;
  }
  if (sum != length) {
    FinishCheck(rcWrongAnswer, Text(Say("Длина пути "_cp866, "The path's length is ")) + IntegerText(sum) +
                                   Say(", а не "_cp866, ", not ") + IntegerText(length));
  }
  if (best == -1 || length < best) {
    FinishCheck(rcFail, Text(Say("Ответ жюри хуже: "_cp866, "The jury's answer is worse: ")) + IntegerText(best) +
                            Say(", участник "_cp866, ", the contestant's ") + IntegerText(length));
  }
  if (length > best) {
    FinishCheck(rcWrongAnswer, Text(Say("Путь не кратчайший: длина "_cp866, "Not a shortest path: length ")) +
                                   IntegerText(length) + Say(", кратчайшая "_cp866, ", the shortest ") +
                                   IntegerText(best));
  }
  FinishCheck(rcOk, Text());
}
