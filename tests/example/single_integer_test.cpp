// The example check for a one-integer answer, run as a real process on files in a temporary
// directory: exit code, console bytes (standard error, a file here) and result-file bytes.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/cp866.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Outcome {
  int exitCode;
  std::string console;
};

// Runs the check in `dir` with `args`, standard error into a file.
Outcome RunCheck(const fs::path& dir, const std::vector<std::string>& args) {
  const fs::path console = dir / "console";
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || dup2(fd, 2) < 0 || chdir(dir.c_str()) != 0) _exit(126);
    std::vector<char*> argv{const_cast<char*>(SINGLE_INTEGER_CHECK)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(SINGLE_INTEGER_CHECK, argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(console)};
}

class SingleIntegerTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/single_integer_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    Write(dir_ / "input.txt", "3 4\r\n");
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
};

std::string Bytes(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
  return std::string(a).append(b).append(c);
}

struct ConsoleCase {
  const char* name;
  std::optional<std::string> answer;  // nullopt: no answer file
  std::string output;
  int exitCode;
  std::string console;
};

TEST_F(SingleIntegerTest, ConsoleVerdicts) {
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
    fs::remove(dir_ / "answer.txt");
    if (c.answer) Write(dir_ / "answer.txt", *c.answer);
    Write(dir_ / "output.txt", c.output);
    const Outcome outcome = RunCheck(dir_, {"input.txt", "output.txt", "answer.txt"});
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    EXPECT_EQ(outcome.console, c.console);
  }
}

TEST_F(SingleIntegerTest, ResultFileHoldsWrongAnswerWithItsComment) {
  Write(dir_ / "answer.txt", "7");
  Write(dir_ / "output.txt", "8");
  const Outcome outcome = RunCheck(dir_, {"input.txt", "output.txt", "answer.txt", "result.txt"});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.console, "");
  EXPECT_EQ(Read(dir_ / "result.txt"),
            Bytes(".Result Number = 1\r\n.Result Description = WA Неверный ответ\r\n"_cp866,
                  ".Check Comments = Ожидалось 7, получено 8\r\n"_cp866));
}

}  // namespace
