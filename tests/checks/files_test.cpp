// What every standard check shares, in every protocol: a missing answer file is a failure of the
// check (never an empty answer to accept against), a missing output file a presentation error,
// and an argument of its own, where the protocol has room for it, a failure with the usage for
// every check but the tokens check.
#include <gtest/gtest.h>

#include "tests/checks/check_runs.h"
#include "tests/support/deep_tree.h"

namespace e2e {
namespace {

using ::e2e::PrintTo;

const char* const kChecks[] = {"tokens-check",  "lines-check",   "integers-check", "reals-check-4",
                               "reals-check-6", "reals-check-9", "yesno-check",    "bigint-check"};

using FileParam = std::tuple<const char*, ProtocolRun>;

class Files : public ::testing::TestWithParam<FileParam> {};

TEST_P(Files, MissingFiles) {
  const auto& [check, run] = GetParam();
  const std::vector<CheckCase> rows = {
      {"AnswerMissing", "", "", Failure(Cp866("Отсутствует файл ans.txt")), {}, {}, {}, {}, true},
      {"OutputMissing", "1\n", "", Presentation(Missing("out.txt")), {}, {}, {}, {}, false, true},
  };
  for (const CheckParam& param : CheckParams(rows)) {
    if (RunName(std::get<1>(param)) != RunName(run)) continue;
    SCOPED_TRACE(std::get<0>(param).name);
    RunCheckCase(check, std::get<0>(param), run);
  }
}

// The answer and the output (where a protocol takes it by name) 5000 bytes deep, longer than a
// path the system takes whole: read as any other, a correct output accepted.
TEST_P(Files, DeepPaths) {
  SKIP_ON_WINDOWS("PATH_MAX is a POSIX matter");
  const auto& [check, run] = GetParam();
  const std::string bytes = std::string_view(check) == "yesno-check" ? "yes\n" : "1\n";
  Sandbox box;
  box.Add({File("in.txt", "1\n"), File("out.txt", bytes)});
  const DeepTree tree(box.Path());
  tree.Put("ans.txt", bytes);
  tree.Put("out.txt", bytes);
  FileNames names{.answer = DeepDir() + "ans.txt"};
  if (run.protocol != Protocol::kKattis) names.output = DeepDir() + "out.txt";
  ExpectRun(box, run, bytes, Model(Ok(), run),
            {.executable = StandardCheck(check, run.protocol), .names = names, .timeLimit = 20});
}

std::vector<FileParam> FileParams() {
  std::vector<FileParam> params;
  for (const char* check : kChecks) {
    for (const ProtocolRun& run : AllRuns()) params.emplace_back(check, run);
  }
  return params;
}
INSTANTIATE_TEST_SUITE_P(EveryCheck, Files, ::testing::ValuesIn(FileParams()),
                         [](const ::testing::TestParamInfo<FileParam>& info) {
                           std::string name = std::get<0>(info.param);
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name + "_" + RunName(std::get<1>(info.param));
                         });

// The original protocol's result file keeps exactly three lines whatever a comment holds: a
// contestant's lone CR inside a line's excerpt and a CR LF inside a missing output's name are
// written as `?`, and every other byte of the comment as it is.
TEST(ResultFile, LineEndsInsideACommentAreNoLines) {
  const std::string kWrong =
      ".Result Number = 1\r\n.Result Description = " + Cp866("WA Неверный ответ") +
      "\r\n.Check Comments = ";
  const std::string kFormat =
      ".Result Number = 2\r\n.Result Description = " + Cp866("PE Неверный формат вывода") +
      "\r\n.Check Comments = ";
  const struct {
    const char* check;
    std::optional<std::string> output;  // none: missing
    std::string outputName;
    std::string result;
  } rows[] = {
      {"lines-check", "a\rc\x01\t\n", "out.txt",
       kWrong + Cp866("Строка 1: ожидалось \"a?b\", получено \"a?c\x01\t\"") + "\r\n"},
      {"tokens-check", std::nullopt, "o\r\nt.txt",
       kFormat + Cp866("Отсутствует файл ") + "o??t.txt\r\n"},
      {"lines-check", std::nullopt, "\n\r", kFormat + Cp866("Отсутствует файл ") + "??\r\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.check) + " " + ShowFile(row.output));
    if (WindowsChecker() && row.outputName != "out.txt") continue;  // no CR or LF in its names
    Sandbox box;
    box.Add({File("in.txt", "1\n"), File("ans.txt", "a\rb\n")});
    if (row.output) box.Add({File(row.outputName, *row.output)});
    const Outcome got = box.Run({.args = {"in.txt", row.outputName, "ans.txt", "res.txt"},
                                 .executable = StandardCheck(row.check, Protocol::kOriginal),
                                 .resultName = "res.txt"});
    EXPECT_CONSOLE(got, "", 0);
    EXPECT_EQ(ShowFile(got.result), ShowFile(row.result));
  }
}

// Only the tokens check takes arguments of its own; every other check fails on one with its
// usage (the installed English builds, under their own names), and so does the tokens check
// where the protocol has no room for arguments.
TEST(Arguments, OnlyTheTokensCheckTakesThem) {
  for (const char* check : kChecks) {
    SCOPED_TRACE(check);
    Sandbox box;
    box.Add({File("in.txt", "1\n"), File("ans.txt", "1\n"), File("out.txt", "1\n"), Dir("fb")});
    const std::string program = std::string(check) + "-kattis";
    const Outcome got = box.Run({.args = {"in.txt", "ans.txt", "fb", "case_sensitive"},
                                 .executable = StandardCheck(check, Protocol::kKattis, true),
                                 .stdinFile = "out.txt"});
    if (std::string_view(check) == "tokens-check") {
      EXPECT_EQ(got.exitCode, 42);
      EXPECT_EQ(box.Read("fb/judgemessage.txt").value_or("(none)"), "ok\n");
      continue;
    }
    EXPECT_EQ(got.exitCode, 1);
    EXPECT_EQ(ShowUtf8(got.err),
              ShowUtf8("ERROR The check must be called with these arguments: " + program +
                       " <input file> <answer file> <feedback directory> < <output>\n"));
  }
  Sandbox box;
  box.Add({File("in.txt", "1\n"), File("ans.txt", "1\n"), File("out.txt", "1\n")});
  const Outcome got = box.Run({.args = {"in.txt", "out.txt", "ans.txt", "case_sensitive"},
                               .executable = StandardCheck("tokens-check", Protocol::kEjudge)});
  EXPECT_EQ(got.exitCode, 6) << "ejudge's command line has no room for arguments";
}

// An argument in UTF-8 is quoted in code page 866 like a file name: its Cyrillic letters as
// themselves, a character outside the code page as one '?'.
TEST(Arguments, QuotedInCodePage866) {
  const struct {
    std::vector<std::string> arguments;
    std::string comment;  // code page 866
  } rows[] = {
      {{"ёж"}, Cp866("Неизвестный аргумент \"ёж\"")},
      {{"résumé"}, Cp866("Неизвестный аргумент \"") + "r?sum?\""},
      {{"float_tolerance", "ф"}, Cp866("Вместо \"ф\" ожидалась погрешность")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.arguments[0]);
    Sandbox box;
    box.Add({File("in.txt", "1\n"), File("ans.txt", "1\n"), File("out.txt", "1\n"), Dir("fb")});
    std::vector<std::string> args = {"in.txt", "ans.txt", "fb"};
    args.insert(args.end(), row.arguments.begin(), row.arguments.end());
    const Outcome got = box.Run({.args = args,
                                 .executable = StandardCheck("tokens-check", Protocol::kKattis),
                                 .stdinFile = "out.txt"});
    EXPECT_EQ(got.exitCode, 1);
    EXPECT_EQ(ShowUtf8(got.err), ShowUtf8(Glyphs(kFailure) + " " + Glyphs(row.comment) + "\n"));
    EXPECT_EQ(got.created, std::set<std::string>{});
  }
}

// diffposition.txt follows the judge message of a wrong answer; when it cannot be written (a
// directory stands there, it is the answer file, or a FIFO) the verdict becomes a failure on
// standard error, the judge message already written stays and the answer is untouched.
TEST(DiffPosition, OneThatCannotBeWrittenIsAFailure) {
  const std::string wrong = Cp866(
      "WA Неверный ответ Слово 1, строка 1 (в ответе строка 1): "
      "ожидалось \"1\", получено \"2\"");
  const struct {
    const char* name;
    std::vector<Entry> entries;
    std::string answer;
  } rows[] = {
      {"DirectoryInTheWay", {Dir("fb/diffposition.txt")}, "ans.txt"},
      {"TheAnswer", {File("fb/diffposition.txt", "1\n")}, "fb/diffposition.txt"},
      // Never waited for, with no reader.
      {"Fifo", {Fifo("fb/diffposition.txt")}, "ans.txt"},
  };
  // The name in messages has the platform's separator.
  const bool windows = StandardCheck("tokens-check", Protocol::kKattis).ends_with(".exe");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Sandbox box;
    box.Add({File("in.txt", "1\n"), File("ans.txt", "1\n"), File("out.txt", "2\n"), Dir("fb")});
    box.Add(row.entries);
    const Outcome got = box.Run({.args = {"in.txt", row.answer, "fb"},
                                 .executable = StandardCheck("tokens-check", Protocol::kKattis),
                                 .stdinFile = "out.txt",
                                 .timeLimit = 20});
    EXPECT_EQ(got.exitCode, 1);
    EXPECT_EQ(
        ShowUtf8(got.err),
        ShowUtf8(Glyphs(kFailure) + " " +
                 Glyphs(CannotCreate(windows ? "fb\\diffposition.txt" : "fb/diffposition.txt")) +
                 "\n"));
    EXPECT_EQ(box.Read("fb/judgemessage.txt").value_or("(none)"), Glyphs(wrong) + "\n");
    EXPECT_EQ(ShowUtf8(box.Read("fb/judgeerror.txt").value_or("(none)")), ShowUtf8(got.err));
    if (row.answer != "ans.txt") {
      EXPECT_EQ(box.Read(row.answer).value_or("(none)"), "1\n");
    }
  }
}

// Every failure of a check in the problem-package protocol leaves its line in fb/judgeerror.txt,
// the bytes standard error gets (UTF-8, a line feed after), replacing an older file whole; a
// verdict leaves none. The expected lines are written out here as the judge reads them.
TEST(JudgeError, AfterEveryKindOfFailure) {
  const bool windows = StandardCheck("tokens-check", Protocol::kKattis).ends_with(".exe");
  const std::string judgeMessage = windows ? "fb\\judgemessage.txt" : "fb/judgemessage.txt";
  const struct {
    const char* name;
    const char* check;
    std::vector<Entry> entries;     // beside in.txt, ans.txt (1) and fb
    std::vector<std::string> args;  // after in.txt, the answer and fb
    std::string answer = "ans.txt";
    int exitCode = 1;
    std::optional<std::string> line;  // fb/judgeerror.txt and standard error; none: neither
  } rows[] = {
      {"UnknownFlag",
       "tokens-check",
       {},
       {"case_insensitive"},
       "ans.txt",
       1,
       "ОШИБКА Неизвестный аргумент \"case_insensitive\"\n"},
      {"ToleranceMissing",
       "tokens-check",
       {},
       {"case_sensitive", "float_tolerance"},
       "ans.txt",
       1,
       "ОШИБКА Ожидалась погрешность после аргумента \"float_tolerance\"\n"},
      {"ToleranceNan",
       "tokens-check",
       {},
       {"float_tolerance", "nan"},
       "ans.txt",
       1,
       "ОШИБКА Вместо \"nan\" ожидалась погрешность\n"},
      {"AnswerMissing",
       "tokens-check",
       {},
       {},
       "noans.txt",
       1,
       "ОШИБКА Отсутствует файл noans.txt\n"},
      {"AnswerMalformed",
       "integers-check",
       {File("bad.txt", "x\n")},
       {},
       "bad.txt",
       1,
       "ОШИБКА Вместо \"x\" ожидалось целое число (bad.txt)\n"},
      {"JudgeMessageCannotBeWritten",
       "tokens-check",
       {Dir("fb/judgemessage.txt")},
       {},
       "ans.txt",
       1,
       "ОШИБКА Невозможно создать файл с результатом проверки " + judgeMessage + "\n"},
      {"OlderJudgeErrorReplaced",
       "tokens-check",
       {File("fb/judgeerror.txt", Repeat('x', 600))},
       {"float_absolute_tolerance"},
       "ans.txt",
       1,
       "ОШИБКА Ожидалась погрешность после аргумента \"float_absolute_tolerance\"\n"},
      {"AcceptedLeavesNone",
       "tokens-check",
       {},
       {"case_sensitive", "case_sensitive"},
       "ans.txt",
       42,
       std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Sandbox box;
    box.Add({File("in.txt", "1\n"), File("ans.txt", "1\n"), File("out.txt", "1\n"), Dir("fb")});
    box.Add(row.entries);
    std::vector<std::string> args = {"in.txt", row.answer, "fb"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const Outcome got = box.Run({.args = args,
                                 .executable = StandardCheck(row.check, Protocol::kKattis),
                                 .stdinFile = "out.txt"});
    EXPECT_EQ(got.exitCode, row.exitCode);
    EXPECT_EQ(ShowUtf8(got.err), ShowUtf8(row.line.value_or("")));
    EXPECT_EQ(ShowUtf8(box.Read("fb/judgeerror.txt").value_or("(none)")),
              ShowUtf8(row.line.value_or("(none)")));
  }
}

}  // namespace
}  // namespace e2e
