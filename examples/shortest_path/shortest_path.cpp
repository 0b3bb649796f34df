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

#include "support/startup.h"
#include "support/verdicts.h"

int main(int argc, char* argv[]) {
  StartCheck(argc, argv);
  const std::int64_t n = InputFile.ReadInteger64InRange(1, 100000, "n");
  const std::int64_t m = InputFile.ReadInteger64InRange(0, 200000, "m");
  std::map<std::pair<std::int64_t, std::int64_t>, std::int64_t> lightest;  // between two vertices
  for (std::int64_t i = 0; i < m; ++i) {
    const std::int64_t u = InputFile.ReadInteger64InRange(1, n, "u");
    const std::int64_t v = InputFile.ReadInteger64InRange(1, n, "v");
    const std::int64_t w = InputFile.ReadInteger64InRange(1, 1000000000, "w");
    if (auto& edge = lightest.try_emplace(std::minmax(u, v), w).first->second; w < edge) edge = w;
  }
  const std::int64_t s = InputFile.ReadInteger64InRange(1, n, "s");
  const std::int64_t t = InputFile.ReadInteger64InRange(1, n, "t");
  const IntegerSet lengths = IntegerSet(-1).Or(0, n * 1000000000);  // -1: no path
  const std::int64_t best = AnswerFile.ReadIntegerIn(lengths, "length");
  const std::int64_t length = OutputFile.ReadIntegerIn(lengths, "length");
  if (length == -1 && best == -1) Accepted();
  if (length == -1) WrongAnswer({"Путь есть, его длина {}", "A path exists, of length {}"}, best);
  const auto k = static_cast<std::size_t>(OutputFile.ReadInteger64InRange(1, n, "k"));
  const std::vector<std::int64_t> p = OutputFile.ReadIntegers(k, 1, n, "p");  // the path
  if (p.front() != s || p.back() != t) WrongAnswer({"Путь не из s в t", "No path from s to t"});
  std::int64_t sum = 0;
  for (std::size_t i = 1; i < k; ++i) {
    const auto edge = lightest.find(std::minmax(p[i - 1], p[i]));
    if (edge == lightest.end()) WrongAnswer({"Нет ребра {}-{}", "No edge {}-{}"}, p[i - 1], p[i]);
    sum += edge->second;
  }
  if (sum != length) WrongAnswer({"Длина пути {}", "The path's length is {}"}, sum);
  if (best == -1 || length < best) FailJuryWorse(best, length);
  if (length > best) WrongAnswer({"Есть путь короче: {}", "A shorter path exists: {}"}, best);
  Accepted();
}
