// The example check for a one-integer answer, run as a real process on files in a temporary
// directory: exit code, console bytes and result-file bytes.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/cp866.h"
#include "tests/e2e/runner.h"

namespace {

std::string Bytes(std::string_view a, std::string_view b = {}) {
  return std::string(a).append(b);
}

// Judges `output` against `answer` (none: no answer file) with the example check.
e2e::Outcome Judge(const std::optional<std::string>& answer, const std::string& output,
                   bool resultFile = false) {
  e2e::Sandbox sandbox;
  sandbox.Add({e2e::File("input.txt", "3 4\r\n"), e2e::File("output.txt", output)});
  if (answer) sandbox.Add(e2e::File("answer.txt", *answer));
  e2e::Invocation run{.args = {"input.txt", "output.txt", "answer.txt"},
                      .executable = SINGLE_INTEGER_CHECK};
  if (resultFile) {
    run.args.push_back("result.txt");
    run.resultName = "result.txt";
  }
  return sandbox.Run(run);
}

struct ConsoleCase {
  const char* name;
  std::optional<std::string> answer;  // none: no answer file
  std::string output;
  int exitCode;
  std::string console;
};

TEST(SingleIntegerTest, ConsoleVerdicts) {
  const std::string wrong =
      Bytes("WA Неверный ответ"_cp866, " Ожидалось -2147483648, получено 2147483647 \r\n"_cp866);
  const std::string_view pe = "PE Неверный формат вывода"_cp866;
  const ConsoleCase cases[] = {
      {"accepted, blanks after", "7\r\n", "\t$7\r\n\r\n", 0, "ok  \r\n"},
      {"wrong, the widest numbers in the comment", "-2147483648", "2147483647", 1, wrong},
      {"extra output", "7", "7 7", 2,
       Bytes(pe, " Лишняя информация в выходном файле \r\n"_cp866)},
      {"no integer", "7", "seven", 2,
       Bytes(pe, " Вместо \"seven\" ожидалось целое число \r\n"_cp866)},
      {"missing answer", std::nullopt, "7", 5,
       Bytes("ОШИБКА Неожиданный конец файла, ожидалось целое число (answer.txt) \r\n"_cp866)},
  };
  for (const ConsoleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const e2e::Outcome outcome = Judge(c.answer, c.output);
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    EXPECT_EQ(outcome.err, c.console);
  }
}

TEST(SingleIntegerTest, ResultFileHoldsWrongAnswerWithItsComment) {
  const e2e::Outcome outcome = Judge("7", "8", /*resultFile=*/true);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.result,
            Bytes(".Result Number = 1\r\n.Result Description = WA Неверный ответ\r\n"_cp866,
                  ".Check Comments = Ожидалось 7, получено 8\r\n"_cp866));
}

}  // namespace
