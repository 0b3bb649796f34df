// The three files and the result file as the file system gives them: missing, directories,
// read-only (run as an unprivileged user when the tests run as root, since root may write
// anything), names longer than 255 bytes, and result files that cannot be written.
#include <gtest/gtest.h>

#include "tests/support/expect.h"

namespace e2e {
namespace {

using ::e2e::PrintTo;

// clang-format off
const std::vector<VerdictCase> kFiles = {
    // The input file is opened but never compared.
    {"InputMissing", Files("5 7\n", "5 7\n", std::nullopt), Ok()},
    {"InputGarbage", Files("5 7\n", "5 7\n", "x\0y"_b), Ok()},
    {"InputDirectory", Files("5 7\n") + std::vector{Dir("indir")}, Ok(),
     {"indir", "out.txt", "ans.txt"}},
    // A directory named as a file cannot be opened for reading.
    {"OutputDirectory", Files(std::nullopt) + std::vector{Dir("outdir")},
     Presentation(Missing("outdir")), {"in.txt", "outdir", "ans.txt"}},
    {"AnswerDirectory", Files("5 7\n", std::nullopt) + std::vector{Dir("ansdir")},
     Failure(Named(kUnexpectedEnd, "ansdir")), {"in.txt", "out.txt", "ansdir"}},
    // A file that opens for reading but not a second time with read and write access.
    {"InputReadOnly", Files("5 7\n", "5 7\n", std::nullopt) + std::vector{ReadOnly("in.txt", "1\n")},
     Failure(OpenError("in.txt")), kThreeArgs, "res.txt", true},
    {"OutputReadOnly", Files(std::nullopt) + std::vector{ReadOnly("out.txt", "5 7\n")},
     Failure(OpenError("out.txt")), kThreeArgs, "res.txt", true},
    {"AnswerReadOnly", Files("5 7\n", std::nullopt) + std::vector{ReadOnly("ans.txt", "5 7\n")},
     Failure(OpenError("ans.txt")), kThreeArgs, "res.txt", true},
    {"WrongOutputWhenAnswerReadOnly",
     Files("4 8\n", std::nullopt) + std::vector{ReadOnly("ans.txt", "5 7\n")},
     Failure(OpenError("ans.txt")), kThreeArgs, "res.txt", true},
    // The files are opened in the order input, output, answer, and the first fault ends the run.
    {"OutputMissingAnswerReadOnly", Files(std::nullopt, std::nullopt) +
                                        std::vector{ReadOnly("ans.txt", "5 7\n")},
     Presentation(Missing("out.txt")), kThreeArgs, "res.txt", true},
    {"OutputMissingInputReadOnly", Files(std::nullopt, "5 7\n", std::nullopt) +
                                       std::vector{ReadOnly("in.txt", "1\n")},
     Failure(OpenError("in.txt")), kThreeArgs, "res.txt", true},
    // The same user with nothing read-only: the unprivileged run itself changes nothing.
    {"UnprivilegedPartial", Files("5 8\n"), PartialA(), kThreeArgs, "res.txt", true},
};
// clang-format on
VERDICT_TABLE(FileAccess, kFiles);

// Names longer than 255 bytes are used whole; a file at the name cut to 255 bytes is a decoy
// that must never be opened or written.
const std::string kDeep = Repeat('d', 200);
const std::string kLongOut = kDeep + "/" + Repeat('o', 100);
const std::string kLongAns = kDeep + "/" + Repeat('a', 100);
const std::string kLongRes = kDeep + "/" + Repeat('r', 100);

// clang-format off
const std::vector<VerdictCase> kLongNames = {
    {"LongOutputName",
     Files(std::nullopt) + std::vector{File(kLongOut, "5 7\n"), File(Cut(kLongOut), "4 8\n")},
     Ok(), {"in.txt", kLongOut, "ans.txt"}},
    {"LongAnswerName",
     Files("5 7\n", std::nullopt) +
         std::vector{File(kLongAns, "5 7\n"), File(Cut(kLongAns), "1 1\n")},
     Ok(), {"in.txt", "out.txt", kLongAns}},
    {"LongOutputNameMissing",
     Files(std::nullopt) + std::vector{Dir(kDeep), File(Cut(kLongOut), "5 7\n")},
     Presentation(Missing(kLongOut)), {"in.txt", kLongOut, "ans.txt"}},
    {"LongAnswerNameMissing",
     Files("5 7\n", std::nullopt) + std::vector{Dir(kDeep), File(Cut(kLongAns), "5 7\n")},
     Failure(Named(kUnexpectedEnd, kLongAns)), {"in.txt", "out.txt", kLongAns}},
    {"LongInputNameReadOnly",
     Files("5 7\n", "5 7\n", std::nullopt) +
         std::vector{ReadOnly(kDeep + "/in.txt" + Repeat('i', 60), "1\n")},
     Failure(OpenError(kDeep + "/in.txt" + Repeat('i', 60))),
     {kDeep + "/in.txt" + Repeat('i', 60), "out.txt", "ans.txt"}, "res.txt", true},
    // A long name with "." and ".." in it, and with a full path longer than 260 characters on
    // any system, means what it says.
    {"LongDottedOutputName",
     Files(std::nullopt) + std::vector{Dir(kDeep + "/x"), File(kLongOut, "5 8\n")}, PartialA(),
     {"in.txt", "./" + kDeep + "/x/../" + Repeat('o', 100), "ans.txt"}},
    {"LongDottedResultName", Files("4 7\n") + std::vector{Dir(kDeep + "/x")}, PartialB(),
     kThreeArgs, "./" + kDeep + "/x/../" + Repeat('r', 100)},
};
// clang-format on

VERDICT_TABLE(LongNames, kLongNames);

// Names outside ASCII open exactly as given. Messages show them as the command line gave them
// on Linux (UTF-8 here) and in code page 866 on Windows, one '?' for each character the code
// page lacks (a character outside the basic plane, two UTF-16 units, included), never a
// look-alike: a message must not name another file that exists.
std::string Shown(const std::string& utf8, std::string_view windows) {
  return WindowsChecker() ? std::string(windows) : utf8;
}

// clang-format off
const std::vector<VerdictCase> kNonAsciiNames = {
    {"CyrillicOutputName", Files(std::nullopt) + std::vector{File("вывод.txt", "5 8\n")},
     PartialA(), {"in.txt", "вывод.txt", "ans.txt"}},
    {"CyrillicOutputNameMissing", Files(std::nullopt),
     Presentation(Missing(Shown("нет.txt", Cp866("нет.txt")))), {"in.txt", "нет.txt", "ans.txt"}},
    {"CyrillicAnswerPathMissing", Files("5 7\n", std::nullopt) + std::vector{Dir("жюри")},
     Failure(Named(kUnexpectedEnd, Shown("жюри/ответ.txt", Cp866("жюри/ответ.txt")))),
     {"in.txt", "out.txt", "жюри/ответ.txt"}},
    {"NameOutsideTheCodePage", Files(std::nullopt),
     Presentation(Missing(Shown("日本€.txt", "???.txt"))), {"in.txt", "日本€.txt", "ans.txt"}},
    {"CyrillicResultName", Files("4 7\n"), PartialB(), kThreeArgs, "итог.txt"},
    {"AccentsNotMadePlain", Files(std::nullopt) + std::vector{File("resume.txt", "5 7\n")},
     Presentation(Missing(Shown("résumé.txt", "r?sum?.txt"))), {"in.txt", "résumé.txt", "ans.txt"}},
    {"DashAndQuotesNotMadeAscii", Files(std::nullopt),
     Presentation(Missing(Shown("naïve—«1».txt", "na?ve??1?.txt"))),
     {"in.txt", "naïve—«1».txt", "ans.txt"}},
    {"FullWidthLetterNotMadeAscii", Files(std::nullopt) + std::vector{File("A.txt", "5 7\n")},
     Presentation(Missing(Shown("Ａ.txt", "?.txt"))), {"in.txt", "Ａ.txt", "ans.txt"}},
    // A smiling face is the glyph of byte 1, not a character of the code page's letters.
    {"GlyphNotMadeAControlByte", Files(std::nullopt),
     Presentation(Missing(Shown("☺.txt", "?.txt"))), {"in.txt", "☺.txt", "ans.txt"}},
    {"EmojiIsOneCharacter", Files(std::nullopt),
     Presentation(Missing(Shown("😀😀x.txt", "??x.txt"))), {"in.txt", "😀😀x.txt", "ans.txt"}},
    // A line end inside a name: the console shows its glyphs, the result file `?` for each.
    {"CrLfInsideName", Files(std::nullopt), Presentation(Missing("o\r\nt.txt")),
     {"in.txt", "o\r\nt.txt", "ans.txt"}, "res.txt", false, "no CR or LF in a Windows name"},
    // The code page's own signs: № is byte 0xFC, ё byte 0xF1.
    {"NumeroSignAndYo", Files("5 7\n", std::nullopt),
     Failure(Named(kUnexpectedEnd, Shown("№ё.txt", "\xFC\xF1.txt"))),
     {"in.txt", "out.txt", "№ё.txt"}},
};
// clang-format on
VERDICT_TABLE(NonAsciiNames, kNonAsciiNames);

TEST(LongResultName, UsedWhole) {
  Sandbox box;
  box.Add(Files("5 8\n") + std::vector{Dir(kDeep), File(Cut(kLongRes), "old\r\n")});
  const Outcome got =
      box.Run({.args = {"in.txt", "out.txt", "ans.txt", kLongRes}, .resultName = kLongRes});
  EXPECT_CONSOLE(got, "", 0);
  EXPECT_EQ(ShowFile(got.result), ShowFile(ResultFile(7, kPartialA, kOnlyA)));
  EXPECT_EQ(ShowFile(box.Read(Cut(kLongRes))), ShowFile("old\r\n"));
}

// A result file that cannot be written: the chosen verdict is shown nowhere; the failure names
// the result file (cut at 255 bytes like every message) and goes to the console.
struct ResultFault {
  const char* name;
  std::vector<Entry> entries;
  std::string resultName;
  std::optional<std::string> resultAfter;  // the bytes left in the result file, none: absent
  bool checkResult = true;
  bool unprivileged = false;
  const char* linuxOnly = nullptr;
};

// clang-format off
const std::vector<ResultFault> kResultFaults = {
    {"MissingDirectory", {}, "nodir/res.txt", std::nullopt},
    {"ExistingReadOnly", {ReadOnly("res.txt", "old content\r\n")}, "res.txt", "old content\r\n",
     true, true},
    // Hidden (under Wine a name beginning with a dot is a hidden file) and read-only.
    {"ExistingHiddenReadOnly", {ReadOnly(".res.txt", "old content\r\n")}, ".res.txt",
     "old content\r\n", true, true},
    {"Directory", {Dir("res.txt")}, "res.txt", std::nullopt},
    {"FullDevice", {}, "/dev/full", std::nullopt, false},
    {"LongNameInMissingDirectory", {}, "nodir/" + Repeat('r', 250), std::nullopt},
};
// clang-format on

class ResultFaults : public ::testing::TestWithParam<ResultFault> {};
TEST_P(ResultFaults, FailWithTheResultFileName) {
  const ResultFault& row = GetParam();
  SKIP_ON_WINDOWS(row.linuxOnly);
  Sandbox box;
  box.Add(Files("5 8\n") + row.entries);
  const Outcome got = box.Run({.args = {"in.txt", "out.txt", "ans.txt", row.resultName},
                               .unprivileged = row.unprivileged,
                               .resultName = row.resultName});
  EXPECT_CONSOLE(got, FailureText(CannotCreate(row.resultName)), 5);
  if (row.checkResult) {
    EXPECT_EQ(ShowFile(got.result), ShowFile(row.resultAfter));
  }
}
INSTANTIATE_TEST_SUITE_P(Table, ResultFaults, ::testing::ValuesIn(kResultFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Whatever was in a result file before is replaced whole by a verdict, and left untouched by a
// failure of the check, which never goes to the result file.
TEST(ResultFile, ReplacesOldContentWhole) {
  Sandbox box;
  box.Add(Files("5 7\n") + std::vector{File("res.txt", Repeat('x', 300) + "\r\n")});
  const Outcome got =
      box.Run({.args = {"in.txt", "out.txt", "ans.txt", "res.txt"}, .resultName = "res.txt"});
  EXPECT_CONSOLE(got, "", 0);
  EXPECT_EQ(ShowFile(got.result), ShowFile(".Result Number = 0\r\n.Result Description = ok\r\n"
                                           ".Check Comments = \r\n"));
}

// The result file keeps exactly three lines whatever the comment holds: a CR LF inside the
// name of a missing output is written as `??`, no line end of its own.
TEST(ResultFile, LineEndsInsideANameAreNoLines) {
  SKIP_ON_WINDOWS("no CR or LF in a Windows name");
  Sandbox box;
  box.Add(Files(std::nullopt));
  const Outcome got =
      box.Run({.args = {"in.txt", "o\r\nt.txt", "ans.txt", "res.txt"}, .resultName = "res.txt"});
  EXPECT_CONSOLE(got, "", 0);
  EXPECT_EQ(
      ShowFile(got.result),
      ShowFile(".Result Number = 2\r\n.Result Description = " + Cp866("PE Неверный формат вывода") +
               "\r\n.Check Comments = " + Cp866("Отсутствует файл ") + "o??t.txt\r\n"));
}

// A hidden result file left from before is replaced like any other (under Wine a name beginning
// with a dot is a hidden file).
TEST(ResultFile, ReplacesAHiddenOldFile) {
  Sandbox box;
  box.Add(Files("5 8\n") + std::vector{File(".res.txt", "old content\r\n")});
  const Outcome got =
      box.Run({.args = {"in.txt", "out.txt", "ans.txt", ".res.txt"}, .resultName = ".res.txt"});
  EXPECT_CONSOLE(got, "", 0);
  EXPECT_EQ(ShowFile(got.result), ShowFile(ResultFile(7, kPartialA, kOnlyA)));
}

TEST(ResultFile, FailureLeavesOldContent) {
  Sandbox box;
  box.Add(Files("5 7\n", "5\n") + std::vector{File("res.txt", "old\r\n")});
  const Outcome got =
      box.Run({.args = {"in.txt", "out.txt", "ans.txt", "res.txt"}, .resultName = "res.txt"});
  EXPECT_CONSOLE(got, FailureText(Named(kUnexpectedEnd, "ans.txt")), 5);
  EXPECT_EQ(ShowFile(got.result), ShowFile("old\r\n"));
}

TEST(ResultFile, CreatedWithOrdinaryPermissions) {
  Sandbox box;
  box.Add(Files("4 8\n"));
  const Outcome got =
      box.Run({.args = {"in.txt", "out.txt", "ans.txt", "res.txt"}, .resultName = "res.txt"});
  EXPECT_CONSOLE(got, "", 0);
  EXPECT_EQ(ShowFile(got.result), ShowFile(ResultFile(1, kWrongAnswer, "")));
  EXPECT_EQ(got.created, std::set<std::string>{"res.txt"});
  EXPECT_EQ(box.Mode("res.txt"), 0644u) << "created with mode 0666 under umask 022";
}

}  // namespace
}  // namespace e2e
