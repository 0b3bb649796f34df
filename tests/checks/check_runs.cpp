/*
 * Runs the built checks on a table of cases, each under the protocols its row allows, and compares
 * the outcome with a modelled one. CheckParams pairs the rows with the runs for the test
 * framework, and RunCheckCase builds the sandbox and the expectation for one pair. The remaining
 * helpers compose pieces of the expected messages, their Russian words encoded through Cp866.
 */
#include "tests/checks/check_runs.h"

#include <cstdlib>

namespace e2e {

std::string StandardCheck(std::string_view name, Protocol protocol, bool english) {
  static const char* const kSuffixes[] = {"", "-kattis", "-polygon", "-ejudge", "-cms"};
  const char* dir = std::getenv("CHECKS_DIR");
  // The original protocol speaks only Russian, CMS only English.
  const char* language =
      !english && protocol != Protocol::kOriginal && protocol != Protocol::kCms ? "-ru" : "";
  // CHECKS_DIR wins over the built-in directory unless it is unset or empty. A name x for Kattis,
  // not in English, gives x-ru-kattis; for CMS it gives x-cms.
  return std::string(dir != nullptr && *dir != '\0' ? dir : STANDARD_CHECKS_DIR) + "/" +
         std::string(name) + language + kSuffixes[static_cast<int>(protocol)];
}

std::vector<CheckParam> CheckParams(const std::vector<CheckCase>& rows) {
  std::vector<CheckParam> params;
  for (const CheckCase& row : rows) {
    for (const ProtocolRun& run : AllRuns()) {
      // Rows with arguments run under Kattis alone, and rows without an output file only under the
      // others, so a row with both yields no parameters.
      if (!row.arguments.empty() && run.protocol != Protocol::kKattis) continue;
      if (row.outputMissing && run.protocol == Protocol::kKattis) continue;
      params.emplace_back(row, run);
    }
  }
  return params;
}

std::string CheckParamName(const ::testing::TestParamInfo<CheckParam>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + RunName(std::get<1>(info.param));
}

void RunCheckCase(std::string_view check, const CheckCase& row, const ProtocolRun& run) {
  Sandbox box;
  box.Add(File("in.txt", "1\n"));
  if (!row.outputMissing) box.Add(File("out.txt", row.output));
  if (!row.answerMissing) box.Add(File("ans.txt", row.answer));
  // A protocol's own verdict replaces the common one only where the row sets it.
  const Verdict& verdict = run.protocol == Protocol::kOriginal && row.original ? *row.original
                           : run.protocol == Protocol::kKattis && row.kattis   ? *row.kattis
                                                                               : row.verdict;
  Expected expected = Model(verdict, run);
  // Codes 0 and 5 get no position here; otherwise a pair of 3 and 7 becomes "3 7" and a line feed.
  if (run.protocol == Protocol::kKattis && row.position && verdict.code != 0 && verdict.code != 5) {
    expected.diffPosition =
        std::to_string(row.position->first) + " " + std::to_string(row.position->second) + "\n";
  }
  ExpectRun(box, run, row.output, expected,
            {.executable = StandardCheck(check, run.protocol), .arguments = row.arguments});
}

std::string Number(std::int64_t n) { return std::to_string(n); }
std::string Quote(std::string_view bytes) {
  std::string quoted(1, '"');
  quoted.append(bytes);
  quoted += '"';
  return quoted;
}

std::string ExpectedReceived(std::string_view expected, std::string_view received) {
  return Cp866("ожидалось ") + std::string(expected) + Cp866(", получено ") + std::string(received);
}

std::string At(std::string_view noun, std::int64_t n) {
  return Cp866(noun) + " " + Number(n) + ": ";
}

std::string TokenAt(std::int64_t n, std::int64_t outputLine, std::int64_t answerLine) {
  return Cp866("Слово ") + Number(n) + Cp866(", строка ") + Number(outputLine) +
         Cp866(" (в ответе строка ") + Number(answerLine) + "): ";
}

// The caller's `where` brings its own separator, as the results of At and TokenAt do by ending in
// a colon and a space.
std::string OutputEnded(std::string_view where, std::string_view expected) {
  return std::string(where) + Cp866("ожидалось ") + std::string(expected) +
         Cp866(", выходной файл закончился");
}

std::string AnswerEnded(std::string_view where, std::string_view received) {
  return std::string(where) + Cp866("получено ") + std::string(received) +
         Cp866(", файл ответа закончился");
}

}  // namespace e2e
