// What the checker must show: its messages as code page 866 bytes, the console text, the result
// file, and a runner for a table of verdict cases in console mode and in result-file mode.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/cp866.h"
#include "tests/e2e/runner.h"

namespace e2e {

// "7\0"_b: a byte string that may hold NUL bytes.
inline std::string operator""_b(const char* bytes, std::size_t size) { return {bytes, size}; }

inline std::string S(std::string_view text) { return std::string(text); }
inline std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

// A text of the checker is at most 255 bytes: joining keeps the first 255.
inline std::string Cut(std::string text) {
  if (text.size() > 255) text.resize(255);
  return text;
}

// Verdict texts.
inline const std::string kOk = "ok";
inline const std::string kWrongAnswer = S("WA Неверный ответ"_cp866);
inline const std::string kPresentation = S("PE Неверный формат вывода"_cp866);
inline const std::string kPartialA = S("PC1 Частично верный ответ"_cp866);
inline const std::string kPartialB = S("PC2 Частично верный ответ"_cp866);
inline const std::string kFailure = S("ОШИБКА"_cp866);

// Comments.
inline const std::string kOnlyA = S("Верен только пункт А"_cp866);
inline const std::string kOnlyB = S("Верен только пункт Б"_cp866);
inline const std::string kExtra = S("Лишняя информация в выходном файле"_cp866);
inline const std::string kUnexpectedEnd = S("Неожиданный конец файла, ожидалось целое число"_cp866);
inline const std::string kTooLong = S("Слишком длинная строка во входном файле"_cp866);
inline const std::string kReadError = S("Ошибка чтения файла"_cp866);

inline std::string NotInteger(const std::string& token) {
  return Cut(S("Вместо \""_cp866) + token + S("\" ожидалось целое число"_cp866));
}
inline std::string Missing(const std::string& name) { return Cut(S("Отсутствует файл "_cp866) + name); }
inline std::string OpenError(const std::string& name) {
  return Cut(S("Ошибка открытия файла "_cp866) + name);
}
inline std::string CannotCreate(const std::string& name) {
  return Cut(S("Невозможно создать файл с результатом проверки "_cp866) + name);
}
// A message about the input or answer file carries the file's name.
inline std::string Named(const std::string& message, const std::string& name) {
  return Cut(message + " (" + name + ")");
}
inline std::string Usage(const std::string& program) {
  return Cut(S("Тестирующая программа должна вызываться со следующими параметрами:"_cp866) +
             "\r\n" + program + " <input file> <output file> <answer file> [<result file>]");
}

// The console text without a terminal: the verdict text, then the grey piece, which is a blank,
// the comment, a blank, CR and LF, cut at 255 bytes as one text.
inline std::string Grey(const std::string& comment) { return Cut(" " + comment + " \r\n"); }
inline std::string ConsoleText(const std::string& verdict, const std::string& comment) {
  return verdict + Grey(comment);
}
inline std::string FailureText(const std::string& comment) { return ConsoleText(kFailure, comment); }

inline std::string ResultFile(int number, const std::string& description,
                              const std::string& comment) {
  return ".Result Number = " + std::to_string(number) + "\r\n.Result Description = " +
         description + "\r\n.Check Comments = " + comment + "\r\n";
}

// Code page 866 bytes made readable for a failure message: letters as UTF-8, control bytes and
// the backslash escaped, so that two different byte strings never look the same.
std::string Show(std::string_view cp866Bytes);
// The same for bytes that are UTF-8 already (a terminal's bytes).
std::string ShowUtf8(std::string_view utf8Bytes);

// A verdict: its text, comment and code (the exit code without a result file).
struct Verdict {
  std::string text;
  std::string comment;
  int code = 0;
};
inline Verdict Ok() { return {kOk, "", 0}; }
inline Verdict WrongAnswer() { return {kWrongAnswer, "", 1}; }
inline Verdict Presentation(std::string comment) { return {kPresentation, std::move(comment), 2}; }
inline Verdict PartialA() { return {kPartialA, kOnlyA, 7}; }
inline Verdict PartialB() { return {kPartialB, kOnlyB, 8}; }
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
void PrintTo(const Row& row, std::ostream* os) {
  *os << row.name;
}
inline void PrintTo(Mode mode, std::ostream* os) {
  *os << (mode == Mode::kConsole ? "console" : "result file");
}

class VerdictTest : public ::testing::TestWithParam<std::tuple<VerdictCase, Mode>> {};
std::string VerdictCaseName(const ::testing::TestParamInfo<std::tuple<VerdictCase, Mode>>& info);

// Runs one row in one mode and checks exit code, standard error, standard output, the result
// file and that no other file was created.
void RunVerdictCase(const VerdictCase& row, Mode mode);

#define VERDICT_TABLE(Suite, rows)                                                  \
  class Suite : public ::e2e::VerdictTest {};                                       \
  TEST_P(Suite, Judges) { ::e2e::RunVerdictCase(std::get<0>(GetParam()), std::get<1>(GetParam())); } \
  INSTANTIATE_TEST_SUITE_P(                                                         \
      Table, Suite,                                                                    \
      ::testing::Combine(::testing::ValuesIn(rows),                                 \
                         ::testing::Values(::e2e::Mode::kConsole, ::e2e::Mode::kResultFile)), \
      ::e2e::VerdictCaseName)

// Checks a run's standard error (code page 866), exit code and empty standard output.
#define EXPECT_CONSOLE(outcome, expectedErr, expectedExit)                  \
  do {                                                                      \
    EXPECT_EQ(::e2e::Show((outcome).err), ::e2e::Show(expectedErr));        \
    EXPECT_EQ((outcome).exitCode, (expectedExit));                          \
    EXPECT_EQ((outcome).out, "") << "standard output is never written";     \
  } while (false)

// Compares optional file bytes readably.
std::string ShowFile(const std::optional<std::string>& bytes);

}  // namespace e2e
