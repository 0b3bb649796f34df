// What the checker must show, with the texts of tests/support/texts.h, and a runner for a table of
// verdict cases in console mode and in result-file mode.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/runner.h"
#include "tests/support/texts.h"

namespace e2e {

// The expected texts of tests/support/texts.h, by their short names.
using namespace ::tests;

inline std::string S(std::string_view text) { return std::string(text); }

// Code page 866 bytes made readable for a failure message: letters as UTF-8, control bytes and
// the backslash escaped, so that two different byte strings never look the same.
std::string Show(std::string_view cp866Bytes);
// The same for bytes that are UTF-8 already (a terminal's bytes).
std::string ShowUtf8(std::string_view utf8Bytes);

// A verdict: its text, comment and code (the exit code without a result file), and the score
// of partial credit as judges that score read it ("0.5"; empty: none).
struct Verdict {
  std::string text;
  std::string comment;
  int code = 0;
  std::string points;
};
inline Verdict Ok() { return {kOk, "", 0}; }
inline Verdict WrongAnswer() { return {kWrongAnswer, "", 1}; }
inline Verdict Presentation(std::string comment) { return {kPresentation, std::move(comment), 2}; }
// The two-part check's partial credit is worth half the test.
inline Verdict PartialA() { return {kPartialA, kOnlyA, 7, "0.5"}; }
inline Verdict PartialB() { return {kPartialB, kOnlyB, 8, "0.5"}; }
inline Verdict Failure(std::string comment) { return {kFailure, std::move(comment), 5}; }

// The usual three files: input in.txt, output out.txt, answer ans.txt; none leaves one out.
std::vector<Entry> Files(std::optional<std::string> output,
                         std::optional<std::string> answer = "5 7\n",
                         std::optional<std::string> input = "2 3\n");
std::vector<Entry> operator+(std::vector<Entry> a, const std::vector<Entry>& b);

inline const std::vector<std::string> kThreeArgs = {"in.txt", "out.txt", "ans.txt"};

// One row of a verdict table; each row runs once in console mode (three arguments) and once in
// result-file mode (the same arguments and a result file name).
struct VerdictCase {
  const char* name;
  std::vector<Entry> entries;
  Verdict verdict;
  std::vector<std::string> args = kThreeArgs;
  std::string resultName = "res.txt";
  bool unprivileged = false;
  const char* linuxOnly = nullptr;  // why the case cannot exist under an emulator
};

enum class Mode { kConsole, kResultFile };

// Table rows are shown by their names in test output.
template <typename Row>
requires requires(const Row& row) { row.name; }
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }
inline void PrintTo(Mode mode, std::ostream* os) {
  *os << (mode == Mode::kConsole ? "console" : "result file");
}

class VerdictTest : public ::testing::TestWithParam<std::tuple<VerdictCase, Mode>> {};
std::string VerdictCaseName(const ::testing::TestParamInfo<std::tuple<VerdictCase, Mode>>& info);

// Runs one row in one mode and checks exit code, standard error, standard output, the result
// file and that no other file was created.
void RunVerdictCase(const VerdictCase& row, Mode mode);

#define VERDICT_TABLE(Suite, rows)                                                            \
  class Suite : public ::e2e::VerdictTest {};                                                 \
  TEST_P(Suite, Judges) {                                                                     \
    ::e2e::RunVerdictCase(std::get<0>(GetParam()), std::get<1>(GetParam()));                  \
  }                                                                                           \
  INSTANTIATE_TEST_SUITE_P(                                                                   \
      Table, Suite,                                                                           \
      ::testing::Combine(::testing::ValuesIn(rows),                                           \
                         ::testing::Values(::e2e::Mode::kConsole, ::e2e::Mode::kResultFile)), \
      ::e2e::VerdictCaseName)

// Checks a run's standard error (code page 866), exit code and empty standard output.
#define EXPECT_CONSOLE(outcome, expectedErr, expectedExit)              \
  do {                                                                  \
    EXPECT_EQ(::e2e::Show((outcome).err), ::e2e::Show(expectedErr));    \
    EXPECT_EQ((outcome).exitCode, (expectedExit));                      \
    EXPECT_EQ((outcome).out, "") << "standard output is never written"; \
  } while (false)

// Compares optional file bytes readably.
std::string ShowFile(const std::optional<std::string>& bytes);

}  // namespace e2e
