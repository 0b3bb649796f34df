// The system's texts pinned byte for byte: each verdict text and message of the two-part check,
// as code page 866 bytes written out here by hand, so that a fault in the library's code page
// table shows even where the other tables build their expected bytes in another way.
#include <gtest/gtest.h>

#include "tests/support/expect.h"

namespace e2e {
namespace {

struct LiteralCase {
  const char* name;
  std::optional<std::string> output;  // none: no output file
  std::string answer;
  int exitCode;
  std::string console;
};

// "WA Неверный ответ" and "PE Неверный формат вывода", as bytes.
#define LIT_WA "WA \x8d\xa5\xa2\xa5\xe0\xad\xeb\xa9 \xae\xe2\xa2\xa5\xe2"
#define LIT_PE \
  "PE \x8d\xa5\xa2\xa5\xe0\xad\xeb\xa9 \xe4\xae\xe0\xac\xa0\xe2 \xa2\xeb\xa2\xae\xa4\xa0"
// "ОШИБКА"
#define LIT_FAIL "\x8e\x98\x88\x81\x8a\x80"
// "Частично верный ответ Верен только пункт "
#define LIT_PARTIAL                                                                             \
  "\x97\xa0\xe1\xe2\xa8\xe7\xad\xae \xa2\xa5\xe0\xad\xeb\xa9 \xae\xe2\xa2\xa5\xe2 \x82\xa5\xe0" \
  "\xa5\xad \xe2\xae\xab\xec\xaa\xae \xaf\xe3\xad\xaa\xe2 "
// "Неожиданный конец файла, ожидалось целое число"
#define LIT_ENDED                                                                                \
  "\x8d\xa5\xae\xa6\xa8\xa4\xa0\xad\xad\xeb\xa9 \xaa\xae\xad\xa5\xe6 \xe4\xa0\xa9\xab\xa0, \xae" \
  "\xa6\xa8\xa4\xa0\xab\xae\xe1\xec \xe6\xa5\xab\xae\xa5 \xe7\xa8\xe1\xab\xae"

const std::vector<LiteralCase> kCases = {
    {"WrongAnswer", "4 8\n", "5 7\n", 1, LIT_WA "  \r\n"},
    {"PartialA", "5 8\n", "5 7\n", 7, "PC1 " LIT_PARTIAL "\x80 \r\n"},
    {"PartialB", "4 7\n", "5 7\n", 8, "PC2 " LIT_PARTIAL "\x81 \r\n"},
    // "Лишняя информация в выходном файле"
    {"Extra", "5 7 9\n", "5 7\n", 2,
     LIT_PE
     " \x8b\xa8\xe8\xad\xef\xef \xa8\xad\xe4\xae\xe0\xac\xa0\xe6\xa8\xef \xa2 \xa2\xeb\xe5\xae"
     "\xa4\xad\xae\xac \xe4\xa0\xa9\xab\xa5 \r\n"},
    {"EndedEarly", "5\n", "5 7\n", 2, LIT_PE " " LIT_ENDED " \r\n"},
    // "Вместо "x" ожидалось целое число"
    {"NotAnInteger", "5 x\n", "5 7\n", 2,
     LIT_PE
     " \x82\xac\xa5\xe1\xe2\xae \"x\" \xae\xa6\xa8\xa4\xa0\xab\xae\xe1\xec \xe6\xa5\xab\xae\xa5"
     " \xe7\xa8\xe1\xab\xae \r\n"},
    // "Отсутствует файл out.txt"
    {"OutputMissing", std::nullopt, "5 7\n", 2,
     LIT_PE " \x8e\xe2\xe1\xe3\xe2\xe1\xe2\xa2\xe3\xa5\xe2 \xe4\xa0\xa9\xab out.txt \r\n"},
    {"AnswerEnded", "5 7\n", "5\n", 5, LIT_FAIL " " LIT_ENDED " (ans.txt) \r\n"},
};

class LiteralBytes : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(LiteralBytes, OnTheConsole) {
  const LiteralCase& row = GetParam();
  Sandbox box;
  box.Add(File("in.txt", "1\n"));
  if (row.output) box.Add(File("out.txt", *row.output));
  box.Add(File("ans.txt", row.answer));
  const Outcome got = box.Run({.args = {"in.txt", "out.txt", "ans.txt"}});
  EXPECT_EQ(Show(got.err), Show(row.console));
  EXPECT_EQ(got.exitCode, row.exitCode);
}

INSTANTIATE_TEST_SUITE_P(Table, LiteralBytes, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LiteralBytes, InTheResultFile) {
  Sandbox box;
  box.Add({File("in.txt", "1\n"), File("out.txt", "4 8\n"), File("ans.txt", "5 7\n")});
  const Outcome got =
      box.Run({.args = {"in.txt", "out.txt", "ans.txt", "res.txt"}, .resultName = "res.txt"});
  EXPECT_EQ(got.exitCode, 0);
  EXPECT_EQ(Show(got.err), "");
  EXPECT_EQ(ShowFile(got.result),
            ShowFile(std::string(".Result Number = 1\r\n.Result Description = " LIT_WA
                                 "\r\n.Check Comments = \r\n")));
}

TEST(LiteralBytes, AResultFileThatCannotBeCreated) {
  Sandbox box;
  box.Add({File("in.txt", "1\n"), File("out.txt", "5 7\n"), File("ans.txt", "5 7\n")});
  const Outcome got = box.Run({.args = {"in.txt", "out.txt", "ans.txt", "no/res.txt"}});
  EXPECT_EQ(got.exitCode, 5);
  // "Невозможно создать файл с результатом проверки no/res.txt"
  EXPECT_EQ(
      Show(got.err),
      Show(LIT_FAIL " \x8d\xa5\xa2\xae\xa7\xac\xae\xa6\xad\xae \xe1\xae\xa7\xa4\xa0\xe2\xec \xe4"
                    "\xa0\xa9\xab \xe1 \xe0\xa5\xa7\xe3\xab\xec\xe2\xa0\xe2\xae\xac \xaf\xe0\xae"
                    "\xa2\xa5\xe0\xaa\xa8 no/res.txt \r\n"));
}

TEST(LiteralBytes, TheUsageText) {
  Sandbox box;
  const Outcome got = box.Run({.args = {}});
  std::string name = CheckerPath();
  name = name.substr(name.find_last_of("/\\") + 1);
  EXPECT_EQ(got.exitCode, 5);
  // "Тестирующая программа должна вызываться со следующими параметрами:"
  EXPECT_EQ(
      Show(got.err),
      Show(LIT_FAIL " \x92\xa5\xe1\xe2\xa8\xe0\xe3\xee\xe9\xa0\xef \xaf\xe0\xae\xa3\xe0\xa0\xac"
                    "\xac\xa0 \xa4\xae\xab\xa6\xad\xa0 \xa2\xeb\xa7\xeb\xa2\xa0\xe2\xec\xe1\xef "
                    "\xe1\xae \xe1\xab\xa5\xa4\xe3\xee\xe9\xa8\xac\xa8 \xaf\xa0\xe0\xa0\xac\xa5"
                    "\xe2\xe0\xa0\xac\xa8:\r\n" +
           name + " <input file> <output file> <answer file> [<result file>] \r\n"));
}

}  // namespace
}  // namespace e2e
