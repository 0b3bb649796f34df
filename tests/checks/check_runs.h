// The standard checks judged from outside: one table per check, each row one situation written
// once with the verdict the check reaches for it, run against the check built for every judging
// protocol in each of its ways (tests/support/protocols.h says what a verdict looks like there).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/protocols.h"

namespace e2e {

// The standard check `name` built for `protocol`: build/checks/<name> for the original protocol,
// for the others the Russian test builds <name>-ru-kattis, … or, `english`, the installed
// <name>-kattis, …; the directory is $CHECKS_DIR when set.
std::string StandardCheck(std::string_view name, Protocol protocol, bool english = false);

struct CheckCase {
  const char* name;
  std::string answer;
  std::string output;
  Verdict verdict;                  // in every protocol…
  std::optional<Verdict> original;  // …but the original, where given…
  std::optional<Verdict> kattis;    // …and the problem-package one, where given
  // The byte offsets of the first difference in the answer and in the output, which the
  // problem-package protocol writes to diffposition.txt with a rejecting verdict; none: no file.
  std::optional<std::pair<std::int64_t, std::int64_t>> position;
  // The check's own arguments: a row with any runs in the problem-package protocol alone.
  std::vector<std::string> arguments;
  // No answer file; no output file (a row that does not run in the problem-package protocol,
  // whose output is standard input).
  bool answerMissing = false;
  bool outputMissing = false;
};

// Runs `row` through the check `check` in `run` and compares everything it shows.
void RunCheckCase(std::string_view check, const CheckCase& row, const ProtocolRun& run);

// The rows × the protocol runs they apply to.
using CheckParam = std::tuple<CheckCase, ProtocolRun>;
std::vector<CheckParam> CheckParams(const std::vector<CheckCase>& rows);
std::string CheckParamName(const ::testing::TestParamInfo<CheckParam>& info);

#define CHECK_TABLE(Suite, check, rows)                                                 \
  class Suite : public ::testing::TestWithParam<::e2e::CheckParam> {};                  \
  TEST_P(Suite, Judges) {                                                               \
    ::e2e::RunCheckCase(check, std::get<0>(GetParam()), std::get<1>(GetParam()));       \
  }                                                                                     \
  INSTANTIATE_TEST_SUITE_P(Table, Suite, ::testing::ValuesIn(::e2e::CheckParams(rows)), \
                           ::e2e::CheckParamName)

// Wrong answer with a comment.
inline Verdict Wrong(std::string comment) { return {kWrongAnswer, std::move(comment), 1}; }

// The pieces of the standard checks' comments, from UTF-8 literals through iconv.
std::string Number(std::int64_t n);
std::string Quote(std::string_view bytes);  // in double quotes
// "ожидалось <expected>, получено <received>"
std::string ExpectedReceived(std::string_view expected, std::string_view received);
// "<noun> <n>: " for the sequence checks, the noun in UTF-8 ("Число").
std::string At(std::string_view noun, std::int64_t n);
// "Слово <n>, строка <output line> (в ответе строка <answer line>): "
std::string TokenAt(std::int64_t n, std::int64_t outputLine, std::int64_t answerLine);
// "<where>ожидалось <expected>, выходной файл закончился"
std::string OutputEnded(std::string_view where, std::string_view expected);
// "<where>получено <received>, файл ответа закончился"
std::string AnswerEnded(std::string_view where, std::string_view received);

}  // namespace e2e
