// What belongs to one protocol alone: the problem-package protocol's feedback directory and
// standard input, the Polygon family's report file, each protocol's command line, and the English
// build's texts. A failure never exits with an accepting or rejecting code, and a file the check
// writes is never one of the files it judges.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "tests/support/protocols.h"

namespace e2e {
namespace {

using ::e2e::PrintTo;

const ProtocolRun kKattis = {Protocol::kKattis, Way::kStdinFile};
const ProtocolRun kPolygon = {Protocol::kPolygon, Way::kConsole};
const ProtocolRun kEjudge = {Protocol::kEjudge, Way::kConsole};

std::string FailureLine(const std::string& comment) {
  return Glyphs(kFailure) + " " + Glyphs(comment) + "\n";
}

// The program's name as a usage text shows it: argument 0's last part on Linux, the program
// file's name under an emulator of Windows.
std::string ProgramShown(Protocol protocol) {
  return Emulated() ? std::filesystem::path(ProtocolChecker(protocol)).filename().string()
                    : "check";
}

std::string UsageOf(Protocol protocol, const std::string& arguments) {
  return Cut(Cp866("Тестирующая программа должна вызываться со следующими параметрами:") + " " +
             ProgramShown(protocol) + arguments);
}

// A problem-package run whose feedback directory, arguments or standard input are wrong, or whose
// judge message would overwrite a judged file: a failure (exit 1) shown on standard error and, when
// the feedback directory can take it, in fb/judgeerror.txt.
struct FeedbackCase {
  const char* name;
  std::vector<Entry> entries;  // beside in.txt, ans.txt (5 7) and out.txt (5 8)
  std::vector<std::string> args = {"in.txt", "ans.txt", "fb"};
  std::string comment;  // the failure's comment, code page 866
  // Whether fb/judgeerror.txt gets the line; otherwise it stays as it was (absent, or the entry).
  bool judgeError = true;
  std::string stdinFile = "out.txt";
  bool stdinClosed = false;
  const char* linkJudgeMessageTo = nullptr;  // fb/judgemessage.txt as a symbolic link to this
  bool feedbackReadOnly = false;             // fb with mode 0555, run as the unprivileged user
  const char* linuxOnly = nullptr;           // why the case cannot exist under an emulator
};

const std::string kJudgeMessage = "fb/judgemessage.txt";
// The judge message's name in messages: the feedback directory and the platform's separator.
std::string JudgeMessageShown() {
  return ProtocolChecker(Protocol::kKattis).ends_with(".exe") ? "fb\\judgemessage.txt"
                                                              : kJudgeMessage;
}
const std::string kUsageKattis = " <input file> <answer file> <feedback directory> < <output>";

// clang-format off
const std::vector<FeedbackCase> kFeedbackFaults = {
    {"FeedbackDirectoryMissing", {}, {"in.txt", "ans.txt", "nofb"},
     Cp866("Отсутствует каталог ") + "nofb", false},
    {"FeedbackDirectoryIsAFile", {File("fb", "")}, {"in.txt", "ans.txt", "fb"},
     Cp866("Отсутствует каталог ") + "fb", false},
    {"FeedbackDirectoryEmptyName", {}, {"in.txt", "ans.txt", ""}, Cp866("Отсутствует каталог "),
     false},
    // A name in UTF-8 shows in code page 866, each character outside it as one '?'.
    {"FeedbackDirectoryCyrillic", {}, {"in.txt", "ans.txt", "ф"},
     Cp866("Отсутствует каталог ф"), false},
    {"FeedbackDirectoryLatin", {Dir("resume")}, {"in.txt", "ans.txt", "résumé"},
     Cp866("Отсутствует каталог ") + "r?sum?", false},
    {"FeedbackDirectoryEmoji", {}, {"in.txt", "ans.txt", "fb\xf0\x9f\x98\x80"},
     Cp866("Отсутствует каталог ") + "fb?", false},
    // A feedback directory that cannot take judgeerror.txt changes nothing else.
    {"FeedbackDirectoryReadOnly", {Dir("fb")}, {"in.txt", "ans.txt", "fb"},
     CannotCreate(JudgeMessageShown()), false, "out.txt", false, nullptr, true},
    {"JudgeMessageLinksToAnswer", {Dir("fb")}, {"in.txt", "ans.txt", "fb"},
     CannotCreate(JudgeMessageShown()), true, "out.txt", false, "../ans.txt"},
    {"AnswerIsTheJudgeMessage", {Dir("fb"), File("fb/judgemessage.txt", "5 7\n")},
     {"in.txt", "fb/judgemessage.txt", "fb"}, CannotCreate(JudgeMessageShown())},
    {"OutputIsTheJudgeMessage", {Dir("fb"), File("fb/judgemessage.txt", "5 8\n")},
     {"in.txt", "ans.txt", "fb/"}, CannotCreate(kJudgeMessage), true, "fb/judgemessage.txt", false,
     nullptr, false, "Wine cannot tell the identity of the standard input it hands over"},
    {"StandardInputClosed", {Dir("fb")}, {"in.txt", "ans.txt", "fb"},
     Cp866("Стандартный ввод закрыт"), true, "", true, nullptr, false,
     "Wine hands a closed standard input over as a handle that fails to read"},
    {"ExtraArgument", {Dir("fb")}, {"in.txt", "ans.txt", "fb", "case1"},
     UsageOf(Protocol::kKattis, kUsageKattis)},
    {"TwoArguments", {Dir("fb")}, {"in.txt", "ans.txt"}, UsageOf(Protocol::kKattis, kUsageKattis),
     false},
    // judgeerror.txt that cannot be written, or is a judged file: left as it is.
    {"JudgeErrorIsADirectory", {Dir("fb"), Dir("fb/judgeerror.txt")},
     {"in.txt", "ans.txt", "fb", "case1"}, UsageOf(Protocol::kKattis, kUsageKattis), false},
    {"AnswerIsTheJudgeError", {Dir("fb"), File("fb/judgeerror.txt", "5 7\n")},
     {"in.txt", "fb/judgeerror.txt", "fb", "case1"}, UsageOf(Protocol::kKattis, kUsageKattis),
     false},
    {"InputIsTheJudgeError", {Dir("fb"), File("fb/judgeerror.txt", "2 3\n")},
     {"fb/judgeerror.txt", "ans.txt", "fb/"}, Cp866("Стандартный ввод закрыт"), false, "", true,
     nullptr, false, "Wine hands a closed standard input over as a handle that fails to read"},
    {"OutputIsTheJudgeError", {Dir("fb"), File("fb/judgeerror.txt", "5 8\n")},
     {"in.txt", "ans.txt", "fb", "case1"}, UsageOf(Protocol::kKattis, kUsageKattis), false,
     "fb/judgeerror.txt", false, nullptr, false,
     "Wine cannot tell the identity of the standard input it hands over"},
};
// clang-format on

class FeedbackFaults : public ::testing::TestWithParam<FeedbackCase> {};
TEST_P(FeedbackFaults, FailOnStandardErrorOnly) {
  const FeedbackCase& row = GetParam();
  SKIP_ON_WINDOWS(row.linuxOnly);
  Sandbox box;
  box.Add(std::vector{File("in.txt", "2 3\n"), File("ans.txt", "5 7\n"), File("out.txt", "5 8\n")});
  box.Add(row.entries);
  if (row.linkJudgeMessageTo != nullptr) {
    const std::string link = box.Path() + "/" + kJudgeMessage;
    ASSERT_EQ(::symlink(row.linkJudgeMessageTo, link.c_str()), 0);
  }
  if (row.feedbackReadOnly) {
    ASSERT_EQ(::chmod((box.Path() + "/fb").c_str(), 0555), 0);
  }
  const std::optional<std::string> before = box.Read(kJudgeMessage);
  const std::optional<std::string> errorBefore = box.Read("fb/judgeerror.txt");
  const Outcome got = box.Run({.args = row.args,
                               .executable = ProtocolChecker(Protocol::kKattis),
                               .argv0 = "/judge/bin/check",
                               .unprivileged = row.feedbackReadOnly,
                               .stdinFile = row.stdinFile,
                               .stdinClosed = row.stdinClosed});
  EXPECT_EQ(ShowUtf8(got.err), ShowUtf8(FailureLine(row.comment)));
  EXPECT_EQ(got.exitCode, 1);
  EXPECT_EQ(got.out, "");
  EXPECT_EQ(ShowFile(box.Read(kJudgeMessage)), ShowFile(before));
  EXPECT_EQ(ShowFile(box.Read("fb/judgeerror.txt")),
            ShowFile(row.judgeError ? FailureLine(row.comment) : errorBefore));
  EXPECT_EQ(ShowFile(box.Read("ans.txt")), ShowFile("5 7\n"));
  EXPECT_EQ(ShowFile(box.Read("out.txt")), ShowFile("5 8\n"));
  EXPECT_EQ(got.created, std::set<std::string>{});
}
INSTANTIATE_TEST_SUITE_P(Table, FeedbackFaults, ::testing::ValuesIn(kFeedbackFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// A feedback directory named with its separator, and an old judge message replaced whole.
TEST(Feedback, DirectoryWithSeparatorAndOldMessage) {
  Sandbox box;
  box.Add(std::vector{File("in.txt", "2 3\n"), File("ans.txt", "5 7\n"), File("out.txt", "4 7\n"),
                      Dir("fb"), File("fb/judgemessage.txt", Repeat('x', 600))});
  const Outcome got = box.Run({.args = {"in.txt", "ans.txt", "fb/"},
                               .executable = ProtocolChecker(Protocol::kKattis),
                               .stdinFile = "out.txt"});
  EXPECT_EQ(got.exitCode, 43);
  EXPECT_EQ(got.err, "");
  EXPECT_EQ(ShowUtf8(box.Read(kJudgeMessage).value_or("(none)")),
            ShowUtf8("PC2 Частично верный ответ Верен только пункт Б\n"));
}

// Megabytes through the pipe, read to the end for the test of extra output.
TEST(Feedback, LongOutputThroughThePipe) {
  Sandbox box;
  box.Add(std::vector{File("in.txt", "2 3\n"), File("ans.txt", "5 7\n"), Dir("fb")});
  std::string output = "5 7";
  output += std::string(3u << 20, ' ');
  for (const char* tail : {"", "x"}) {
    SCOPED_TRACE(tail);
    const Outcome got = box.Run({.args = {"in.txt", "ans.txt", "fb"},
                                 .executable = ProtocolChecker(Protocol::kKattis),
                                 .stdinPipe = output + tail});
    EXPECT_EQ(got.exitCode, *tail == '\0' ? 42 : 43);
    EXPECT_EQ(
        ShowUtf8(box.Read(kJudgeMessage).value_or("(none)")),
        ShowUtf8(*tail == '\0' ? "ok\n"
                               : "PE Неверный формат вывода Лишняя информация в выходном файле\n"));
  }
}

// The Polygon family's report file that cannot take the verdict: the failure goes to standard
// error with exit code 3, and the file is left as it was.
struct ReportCase {
  const char* name;
  std::vector<Entry> entries;
  std::string reportName;
  std::optional<std::string> reportAfter;  // none: absent
  bool unprivileged = false;
};

const std::vector<ReportCase> kReportFaults = {
    {"MissingDirectory", {}, "nodir/rep.txt", std::nullopt},
    {"EmptyName", {}, "", std::nullopt},
    {"AnswerFile", {}, "ans.txt", "5 7\n"},
    {"AnswerFileOtherSpelling", {}, "./ans.txt", "5 7\n"},
    {"OutputFile", {}, "out.txt", "5 8\n"},
    {"ExistingReadOnly", {ReadOnly("rep.txt", "old\n")}, "rep.txt", "old\n", true},
};

class ReportFaults : public ::testing::TestWithParam<ReportCase> {};
TEST_P(ReportFaults, FailOnStandardError) {
  const ReportCase& row = GetParam();
  Sandbox box;
  box.Add(std::vector{File("in.txt", "2 3\n"), File("ans.txt", "5 7\n"), File("out.txt", "5 8\n")});
  box.Add(row.entries);
  const Outcome got = box.Run({.args = {"in.txt", "out.txt", "ans.txt", row.reportName},
                               .executable = ProtocolChecker(Protocol::kPolygon),
                               .unprivileged = row.unprivileged});
  EXPECT_EQ(ShowUtf8(got.err), ShowUtf8("FAIL " + Glyphs(CannotCreate(row.reportName)) + "\n"));
  EXPECT_EQ(got.exitCode, 3);
  EXPECT_EQ(got.out, "");
  if (!row.reportName.empty()) {
    EXPECT_EQ(ShowFile(box.Read(row.reportName)), ShowFile(row.reportAfter));
  }
  EXPECT_EQ(ShowFile(box.Read("ans.txt")), ShowFile("5 7\n"));
  EXPECT_EQ(got.created, std::set<std::string>{});
}
INSTANTIATE_TEST_SUITE_P(Table, ReportFaults, ::testing::ValuesIn(kReportFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// A failure of the check goes into the report file like any verdict.
TEST(Report, FailureGoesIntoTheReportFile) {
  Sandbox box;
  box.Add(std::vector{File("in.txt", "2 3\n"), File("ans.txt", "5\n"), File("out.txt", "5 8\n")});
  const Outcome got = box.Run({.args = {"in.txt", "out.txt", "ans.txt", "rep.txt"},
                               .executable = ProtocolChecker(Protocol::kPolygon)});
  EXPECT_EQ(got.err, "");
  EXPECT_EQ(got.exitCode, 3);
  EXPECT_EQ(ShowUtf8(box.Read("rep.txt").value_or("(none)")),
            ShowUtf8("FAIL Неожиданный конец файла, ожидалось целое число (ans.txt)\n"));
}

// A wrong number of arguments: the usage, as a failure in each protocol's own way.
struct UsageCase {
  const char* name;
  Protocol protocol;
  std::vector<std::string> args;
  std::string expectedErr;  // UTF-8
  int exitCode;
};

const std::string kUsageThree = " <input file> <output file> <answer file>";

// clang-format off
const std::vector<UsageCase> kUsages = {
    {"PolygonTwoArguments", Protocol::kPolygon, {"in.txt", "out.txt"},
     "FAIL " + Glyphs(UsageOf(Protocol::kPolygon, kUsageThree + " [<report file>]")) + "\n", 3},
    {"PolygonFiveArguments", Protocol::kPolygon, {"in.txt", "out.txt", "ans.txt", "rep.txt", "x"},
     "FAIL " + Glyphs(UsageOf(Protocol::kPolygon, kUsageThree + " [<report file>]")) + "\n", 3},
    {"EjudgeFourArguments", Protocol::kEjudge, {"in.txt", "out.txt", "ans.txt", "res.txt"},
     FailureLine(UsageOf(Protocol::kEjudge, kUsageThree)), 6},
    {"EjudgeNoArguments", Protocol::kEjudge, {}, FailureLine(UsageOf(Protocol::kEjudge, kUsageThree)),
     6},
};
// clang-format on

class Usages : public ::testing::TestWithParam<UsageCase> {};
TEST_P(Usages, FailWithTheUsage) {
  const UsageCase& row = GetParam();
  Sandbox box;
  box.Add(std::vector{File("in.txt", "2 3\n"), File("ans.txt", "5 7\n"), File("out.txt", "5 7\n")});
  const Outcome got = box.Run(
      {.args = row.args, .executable = ProtocolChecker(row.protocol), .argv0 = "/judge/bin/check"});
  EXPECT_EQ(ShowUtf8(got.err), ShowUtf8(row.expectedErr));
  EXPECT_EQ(got.exitCode, row.exitCode);
  EXPECT_EQ(got.created, std::set<std::string>{});
}
INSTANTIATE_TEST_SUITE_P(Table, Usages, ::testing::ValuesIn(kUsages),
                         [](const auto& info) { return std::string(info.param.name); });

// The English build: the library's texts and the check's comments in English, the protocol's own
// words unchanged.
struct EnglishCase {
  const char* name;
  ProtocolRun run;
  std::string output;
  std::string answer;
  int exitCode;
  std::string err;   // standard error
  std::string file;  // the judge message or report file; empty: none is written
};

const std::vector<EnglishCase> kEnglish = {
    {"KattisPartial", kKattis, "5 8\n", "5 7\n", 43, "",
     "PC1 Partially correct answer Only part A is correct\n"},
    {"KattisNotInteger", kKattis, "x 7\n", "5 7\n", 43, "",
     "PE Wrong output format An integer was expected instead of \"x\"\n"},
    {"KattisWrongAnswer", kKattis, "4 8\n", "5 7\n", 43, "", "WA Wrong answer\n"},
    {"PolygonExtra", kPolygon, "5 7 9\n", "5 7\n", 2,
     "wrong output format Extra information in the output file\n", ""},
    {"PolygonPartialB", kPolygon, "4 7\n", "5 7\n", 7,
     "points 0.5 PC2 Partially correct answer Only part B is correct\n", ""},
    {"PolygonTooLong", kPolygon, "5 0" + Repeat('0', 300) + "\n", "5 7\n", 2,
     "wrong output format Too long a string in the input file\n", ""},
    {"EjudgeAnswerShort", kEjudge, "5 7\n", "5\n", 6,
     "ERROR Unexpected end of file, an integer was expected (ans.txt)\n", ""},
    {"EjudgeAccepted", kEjudge, "5 7\n", "5 7\n", 0, "ok\n", ""},
};

class English : public ::testing::TestWithParam<EnglishCase> {};
TEST_P(English, Judges) {
  const EnglishCase& row = GetParam();
  Sandbox box;
  box.Add(std::vector{File("in.txt", "2 3\n"), File("ans.txt", row.answer),
                      File("out.txt", row.output)});
  const bool toFile = !row.file.empty();
  ExpectRun(box, row.run, row.output,
            {row.exitCode, row.err, toFile ? kJudgeMessage : "",
             toFile ? std::optional(row.file) : std::nullopt},
            {.english = true});
}
INSTANTIATE_TEST_SUITE_P(Table, English, ::testing::ValuesIn(kEnglish),
                         [](const auto& info) { return std::string(info.param.name); });

// An interrupt while the check waits for its input file (opened first in every protocol): a FIFO
// that the test holds open for writing from before the start, so that the check's read waits for
// bytes that never come. Exit code 255 in each protocol, never a verdict's, and "^C" only where
// standard error carries the verdict. The interrupt is sent once the check holds the FIFO open
// for reading, so no timing is involved.
struct InterruptCase {
  const char* name;
  ProtocolRun run;
  std::string err;
};

const std::vector<InterruptCase> kInterrupts = {
    {"Kattis", kKattis, ""},
    {"PolygonConsole", kPolygon, "^C\r\n"},
    {"PolygonReportFile", {Protocol::kPolygon, Way::kFile}, ""},
    {"Ejudge", kEjudge, "^C\r\n"},
};

class Interrupts : public ::testing::TestWithParam<InterruptCase> {};
TEST_P(Interrupts, EndWithExitCode255) {
  const InterruptCase& row = GetParam();
  Sandbox box;
  box.Add(
      std::vector{Fifo("in.txt"), File("ans.txt", "5 7\n"), File("out.txt", "5 7\n"), Dir("fb")});
  const Invocation inv{.args = ArgumentsFor(row.run),
                       .executable = ProtocolChecker(row.run.protocol)};
  bool held = false;
  const Outcome got = InterruptWhileWaiting(box, inv, "in.txt", held);
  ASSERT_TRUE(held) << "the check ended before opening its input file: " << ShowUtf8(got.err);
  EXPECT_EQ(ShowUtf8(got.err), ShowUtf8(row.err));
  EXPECT_EQ(got.exitCode, 255);
  EXPECT_TRUE(got.created.empty());
  EXPECT_EQ(box.Read(kJudgeMessage), std::nullopt);
}
INSTANTIATE_TEST_SUITE_P(Table, Interrupts, ::testing::ValuesIn(kInterrupts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
