// The console as a person sees it: standard error on a pseudo-terminal gets colours (ANSI SGR),
// UTF-8 text, control bytes of a contestant's token shown as their code page 866 glyphs, a
// bell after the error word and the attributes reset at the end. Then the console as a judging
// system may leave it: a broken pipe or no standard error at all changes nothing, no judged file
// takes the place of a closed standard error, and an interrupt ends the checker with exit code
// 255.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tests/support/protocols.h"

namespace e2e {
namespace {

using ::e2e::PrintTo;

constexpr const char* kNoTerminal = "no pseudo-terminal under Wine";

std::string Sgr(int code) { return "\x1b[" + std::to_string(code) + "m"; }
std::string Times(std::string_view glyph, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += glyph;
  return out;
}
const std::string kReset = "\x1b[0m";

struct TerminalCase {
  const char* name;
  std::vector<Entry> entries;
  std::vector<std::pair<std::string, std::string>> env;
  std::string expected;  // the terminal's bytes
  int exitCode;
  std::vector<std::string> args = kThreeArgs;
};

const std::vector<TerminalCase> kTerminal = {
    {"Accepted", Files("5 7\n"), {}, Sgr(92) + "ok" + Sgr(37) + "  \r\n" + kReset, 0},
    {"ExtraOutput",
     Files("5 7 9\n"),
     {},
     Sgr(96) + "PE Неверный формат вывода" + Sgr(37) + " Лишняя информация в выходном файле \r\n" +
         kReset,
     2},
    {"WrongAnswer",
     Files("4 8\n"),
     {},
     Sgr(91) + "WA Неверный ответ" + Sgr(37) + "  \r\n" + kReset,
     1},
    {"Presentation",
     Files("5\n"),
     {},
     Sgr(91) + "PE Неверный формат вывода" + Sgr(37) +
         " Неожиданный конец файла, ожидалось целое число \r\n" + kReset,
     2},
    {"PartialA",
     Files("5 8\n"),
     {},
     Sgr(93) + "PC1 Частично верный ответ" + Sgr(37) + " Верен только пункт А \r\n" + kReset,
     7},
    {"PartialB",
     Files("4 7\n"),
     {},
     Sgr(93) + "PC2 Частично верный ответ" + Sgr(37) + " Верен только пункт Б \r\n" + kReset,
     8},
    {"FailureRingsTheBell",
     Files("5 7\n", std::nullopt),
     {},
     Sgr(91) + "ОШИБКА" + "\a" + Sgr(37) +
         " Неожиданный конец файла, ожидалось целое число (ans.txt) \r\n" + kReset,
     5},
    // NUL shows as a blank, 0x01 as a smiling face, ESC as a left arrow, DEL as a house; the
    // upper half of the code page as its box and space glyphs.
    {"ControlBytesAsGlyphs",
     Files("5 7\x01\x1b\x7f\0\xb0\xff\n"_b),
     {},
     Sgr(91) + "PE Неверный формат вывода" + Sgr(37) +
         " Вместо \"7\u263a\u2190\u2302 \u2591\u00a0\" ожидалось целое число \r\n" + kReset,
     2},
    // Escape sequences arrive as glyphs: ESC as a left arrow, the one-byte CSI 0x9B and the OSC
    // 0x9D as the letters they are in code page 866.
    {"EscapeSequencesAsGlyphs",
     Files("5 7\x1b[2J\x1b[31m\x9b"
           "31m\x9d"
           "0;t\n"),
     {},
     Sgr(91) + "PE Неверный формат вывода" + Sgr(37) +
         " Вместо \"7\u2190[2J\u2190[31mЫ31mЭ0;t\" ожидалось целое число \r\n" + kReset,
     2},
    {"FormFeedAndVerticalTabGlyphs",
     Files("5 7\n", "5\x0c\x0b 7\n"),
     {},
     Sgr(91) + "ОШИБКА" + "\a" + Sgr(37) +
         " Вместо \"5\u2640\u2642\" ожидалось целое число (ans.txt) \r\n" + kReset,
     5},
    // Backspace and bell arrive as their glyphs: a token can neither move the cursor back over
    // the verdict and write "ok" in its place, nor ring the terminal's bell.
    {"BackspaceAndBellAsGlyphs",
     Files("5 7\b\a\n"),
     {},
     Sgr(91) + "PE Неверный формат вывода" + Sgr(37) +
         " Вместо \"7\u25d8\u2022\" ожидалось целое число \r\n" + kReset,
     2},
    {"BackspacesCannotOverwriteTheVerdict",
     Files("5 7" + Repeat('\b', 40) + "ok" + Repeat('\a', 3) + "\n"),
     {},
     Sgr(91) + "PE Неверный формат вывода" + Sgr(37) + " Вместо \"7" + Times("\u25d8", 40) +
         "ok\u2022\u2022\u2022\" ожидалось целое число \r\n" + kReset,
     2},
    {"NoColourBackspaceAsGlyph",
     Files("5 7\bok\n"),
     {{"NO_COLOR", "1"}},
     "PE Неверный формат вывода Вместо \"7\u25d8ok\" ожидалось целое число \r\n",
     2},
    // A terminal in code page 866 has no glyph bytes for control bytes: each shows as '?'.
    {"Cp866LocaleBackspaceAndBell",
     Files("5 7\b\aok\n"),
     {{"LC_ALL", "ru_RU.CP866"}},
     Sgr(91) + kPresentation + Sgr(37) + " " + NotInteger("7??ok") + " \r\n" + kReset,
     2},
    // The 255-byte cut applies to the code page 866 text, before it becomes UTF-8.
    {"CutBeforeTranscoding",
     Files("5 " + Repeat('q', 224) + "\n"),
     {},
     Sgr(91) + "PE Неверный формат вывода" + Sgr(37) + " Вместо \"" + Repeat('q', 224) +
         "\" ожидалось целое числ" + kReset,
     2},
    {"NoColourPartial",
     Files("5 8\n"),
     {{"NO_COLOR", "1"}},
     "PC1 Частично верный ответ Верен только пункт А \r\n",
     7},
    {"NoColourFailureKeepsBell",
     Files("5 7\n", "x\n"),
     {{"NO_COLOR", "1"}},
     "ОШИБКА\a Вместо \"x\" ожидалось целое число (ans.txt) \r\n",
     5},
    {"EmptyNoColourKeepsColours",
     Files("4 8\n"),
     {{"NO_COLOR", ""}},
     Sgr(91) + "WA Неверный ответ" + Sgr(37) + "  \r\n" + kReset,
     1},
    {"Cp866Locale",
     Files("5 8\n"),
     {{"LC_ALL", "ru_RU.CP866"}},
     Sgr(93) + kPartialA + Sgr(37) + " " + kOnlyA + " \r\n" + kReset,
     7},
    {"FirstLocaleVariableDecides",
     Files("5 8\n"),
     {{"LC_ALL", "C.UTF-8"}, {"LANG", "ru_RU.CP866"}},
     Sgr(93) + "PC1 Частично верный ответ" + Sgr(37) + " Верен только пункт А \r\n" + kReset,
     7},
    // With a result file and no failure the console gets nothing, not even a reset.
    {"ResultFileSilent", Files("5 8\n"), {}, "", 0, {"in.txt", "out.txt", "ans.txt", "res.txt"}},
};

class Terminal : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(Terminal, ShowsColoursAndGlyphs) {
  SKIP_ON_WINDOWS(kNoTerminal);
  const TerminalCase& row = GetParam();
  Sandbox box;
  box.Add(row.entries);
  const Outcome got = box.Run({.args = row.args, .env = row.env, .console = Console::kTerminal});
  EXPECT_EQ(ShowUtf8(got.err), ShowUtf8(row.expected));
  EXPECT_EQ(got.exitCode, row.exitCode);
  EXPECT_EQ(got.out, "");
}
INSTANTIATE_TEST_SUITE_P(Table, Terminal, ::testing::ValuesIn(kTerminal),
                         [](const auto& info) { return std::string(info.param.name); });

// Every byte a contestant's token may hold, except the blanks and byte 26, backspace and bell
// included: on the terminal each arrives as exactly one glyph, well-formed UTF-8 with no control
// character (C0, DEL or C1) among them.
TEST(Terminal, ContestantBytesArriveOnlyAsGlyphs) {
  SKIP_ON_WINDOWS(kNoTerminal);
  for (int first : {0, 128}) {
    std::string token = "x";
    for (int c = first; c < first + 128; ++c) {
      if (c != '\t' && c != '\n' && c != '\r' && c != ' ' && c != 26) {
        token += static_cast<char>(c);
      }
    }
    Sandbox box;
    box.Add(Files("5 " + token + "\n"));
    const Outcome got = box.Run({.args = kThreeArgs, .console = Console::kTerminal});
    const std::string head = Sgr(91) + "PE Неверный формат вывода" + Sgr(37);
    const std::string tail = " \r\n" + kReset;
    ASSERT_EQ(got.err.substr(0, head.size()), head) << ShowUtf8(got.err);
    ASSERT_GE(got.err.size(), head.size() + tail.size());
    ASSERT_EQ(got.err.substr(got.err.size() - tail.size()), tail) << ShowUtf8(got.err);
    const std::string grey =
        got.err.substr(head.size(), got.err.size() - head.size() - tail.size());

    std::size_t glyphs = 0;
    for (std::size_t i = 0; i < grey.size(); ++glyphs) {
      const auto lead = static_cast<unsigned char>(grey[i]);
      const std::size_t length = lead < 0x80 ? 1 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
      ASSERT_NE(length, 0u) << "not UTF-8 at byte " << i << ": " << ShowUtf8(grey);
      ASSERT_LE(i + length, grey.size()) << ShowUtf8(grey);
      char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : lead & 0x0F;
      for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(grey[i + k]);
        ASSERT_EQ(next & 0xC0, 0x80) << "not UTF-8 at byte " << i + k << ": " << ShowUtf8(grey);
        c = (c << 6) | (next & 0x3F);
      }
      EXPECT_FALSE(c < 0x20 || (c >= 0x7F && c < 0xA0))
          << "a raw control character U+" << std::hex << static_cast<unsigned>(c) << " at byte "
          << std::dec << i << ": " << ShowUtf8(grey);
      i += length;
    }
    // One glyph for each byte of " Вместо \"", the token and "\" ожидалось целое число".
    EXPECT_EQ(glyphs, 9 + token.size() + 23) << ShowUtf8(grey);
  }
}

// A console nobody reads: the verdict, the check's own file (result, report or judge message
// file) and the exit code stay what they are, in every protocol (the original protocol's runs
// against build/check). A row about the console runs in the ways whose verdict goes to the
// console, a row with a file of the check's own in the ways that have one, and both in the
// problem-package protocol.
struct LostConsoleCase {
  const char* name;
  Console console;
  std::vector<Entry> entries;
  bool toFile;
  Verdict verdict;
  bool ownFileIsDirectory = false;  // then the verdict cannot be delivered: a failure
};

const std::vector<LostConsoleCase> kLostConsole = {
    {"BrokenPipePartial", Console::kBrokenPipe, Files("5 8\n"), false, PartialA()},
    {"BrokenPipeFailure", Console::kBrokenPipe, Files("5 7\n", std::nullopt), false,
     Failure(Named(kUnexpectedEnd, "ans.txt"))},
    {"BrokenPipeResultFileFailure", Console::kBrokenPipe, Files("5 8\n"), true, PartialA(), true},
    {"ClosedPartial", Console::kClosed, Files("5 8\n"), false, PartialA()},
    {"ClosedFailure", Console::kClosed, Files("5 7\n", "5\n"), false,
     Failure(Named(kUnexpectedEnd, "ans.txt"))},
    {"ClosedWithResultFile", Console::kClosed, Files("5 8\n"), true, PartialA()},
    {"ClosedWithoutInputFile", Console::kClosed, Files("4 8\n", "5 7\n", std::nullopt), true,
     WrongAnswer()},
};

using LostConsoleParam = std::tuple<LostConsoleCase, ProtocolRun>;

std::vector<LostConsoleParam> LostConsoleParams() {
  std::vector<LostConsoleParam> params;
  for (const LostConsoleCase& row : kLostConsole) {
    for (const ProtocolRun& run : AllRuns()) {
      if (run.protocol != Protocol::kKattis && OwnFile(run).empty() == row.toFile) continue;
      params.emplace_back(row, run);
    }
  }
  return params;
}

class LostConsole : public ::testing::TestWithParam<LostConsoleParam> {};

TEST_P(LostConsole, ChangesNothing) {
  const auto& [row, run] = GetParam();
  Sandbox box;
  box.Add(row.entries);
  if (row.ownFileIsDirectory) box.Add(Dir(OwnFile(run)));
  ExpectRun(box, run, BytesOf(row.entries, "out.txt").value_or(""),
            row.ownFileIsDirectory ? Undelivered(run, std::nullopt) : Model(row.verdict, run),
            {.executable = run.protocol == Protocol::kOriginal ? CheckerPath() : "",
             .console = row.console});
}
INSTANTIATE_TEST_SUITE_P(Table, LostConsole, ::testing::ValuesIn(LostConsoleParams()),
                         [](const ::testing::TestParamInfo<LostConsoleParam>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  RunName(std::get<1>(info.param));
                         });

// Whether the checker (still running) has ended; it is left to be waited for.
bool Ended(const Process& process) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(process.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid != 0;
}

// The descriptor that process `pid` waits to read from, or -1 when it is not in read().
int ReadingFrom(pid_t pid) {
  std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  std::string fd;
  if (!(syscall >> number >> fd) || number != SYS_read) return -1;
  return static_cast<int>(std::stoul(fd, nullptr, 16));
}

// The descriptors by which process `pid` holds the file at `path` (the same device and inode).
std::vector<int> DescriptorsOf(pid_t pid, const std::string& path) {
  struct stat file {};
  if (::stat(path.c_str(), &file) != 0) return {};
  std::vector<int> found;
  std::error_code error;
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
    struct stat held {};
    if (::stat(entry.path().c_str(), &held) == 0 && held.st_dev == file.st_dev &&
        held.st_ino == file.st_ino) {
      found.push_back(std::stoi(entry.path().filename().string()));
    }
  }
  return found;
}

// With standard input and standard error both closed, the lowest free descriptors are 0 and 2:
// /dev/null must take descriptor 2 before any file is opened, or a judged file would get it and
// console text would be written into that file. The answer file is a FIFO that the test holds
// open (for reading and writing, so that no open of it waits), and the checker waits in its
// first read there, the input and output files open, while the test looks at its descriptors
// (in /proc).
class ClosedStandardFiles : public ::testing::TestWithParam<bool> {};

TEST_P(ClosedStandardFiles, NoJudgedFileTakesDescriptor2) {
  SKIP_WHEN_EMULATED("the checker's descriptors and system call in /proc are the emulator's");
  const bool withResult = GetParam();
  Sandbox box;
  box.Add(Files("5 8\n", std::nullopt) + std::vector{Fifo("ans.txt")});
  const std::string answerPath = box.Path() + "/ans.txt";
  const int answer = ::open(answerPath.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(answer, 0) << "opening the FIFO";
  Invocation inv{.args = kThreeArgs, .console = Console::kClosed, .stdinClosed = true};
  if (withResult) {
    inv.args.push_back("res.txt");
    inv.resultName = "res.txt";
  }
  Process process = box.Start(inv);
  // Until the checker waits in a read of the answer file, which it has then opened.
  std::vector<int> answerFds;
  while (!Ended(process)) {
    const int reading = ReadingFrom(process.pid);
    answerFds = DescriptorsOf(process.pid, answerPath);
    if (reading >= 0 && std::find(answerFds.begin(), answerFds.end(), reading) != answerFds.end()) {
      break;
    }
    answerFds.clear();
    ::usleep(1000);
  }
  const std::vector<int> inputFds = DescriptorsOf(process.pid, box.Path() + "/in.txt");
  const std::vector<int> outputFds = DescriptorsOf(process.pid, box.Path() + "/out.txt");
  const std::vector<int> nullFds = DescriptorsOf(process.pid, "/dev/null");
  EXPECT_EQ(::write(answer, "5 7\n", 4), 4);
  ::close(answer);
  const Outcome got = box.Finish(process, inv);
  ASSERT_FALSE(answerFds.empty()) << "the checker ended before opening its answer file, exit code "
                                  << got.exitCode;
  ASSERT_EQ(inputFds.size(), 1u) << "the input file is open while the answer is read";
  ASSERT_EQ(outputFds.size(), 1u) << "the output file is open while the answer is read";
  EXPECT_NE(inputFds[0], 2) << "the input file took standard error's place";
  EXPECT_NE(outputFds[0], 2) << "the output file took standard error's place";
  EXPECT_NE(answerFds[0], 2) << "the answer file took standard error's place";
  EXPECT_TRUE(std::find(nullFds.begin(), nullFds.end(), 2) != nullFds.end())
      << "standard error is /dev/null";
  EXPECT_EQ(got.exitCode, withResult ? 0 : 7);
  EXPECT_EQ(got.out, "");
  EXPECT_EQ(ShowFile(got.result),
            ShowFile(withResult ? std::optional(ResultFile(7, kPartialA, kOnlyA)) : std::nullopt));
}
INSTANTIATE_TEST_SUITE_P(Table, ClosedStandardFiles, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ResultFile" : "Console"; });

// An interrupt while the checker waits for its output file: a FIFO that the test holds open for
// writing from before the start, so that the checker's read waits for bytes that never come
// (and never meets the FIFO's end, under an emulator either). The checker prepares for
// interrupts before it opens any file, and the interrupt is sent once the checker holds the FIFO
// open for reading, so no timing is involved.
class Interrupt : public ::testing::TestWithParam<bool> {};

TEST_P(Interrupt, EndsWithExitCode255) {
  const bool withResult = GetParam();
  Sandbox box;
  box.Add(Files(std::nullopt) + std::vector{Fifo("out.txt")});
  Invocation inv{.args = kThreeArgs};
  if (withResult) {
    inv.args.push_back("res.txt");
    inv.resultName = "res.txt";
  }
  bool held = false;
  const Outcome got = InterruptWhileWaiting(box, inv, "out.txt", held);
  ASSERT_TRUE(held) << "the checker ended before opening its output file: " << Show(got.err);
  EXPECT_EQ(Show(got.err), Show(withResult ? "" : "^C\r\n"));
  EXPECT_EQ(got.exitCode, 255);
  EXPECT_EQ(got.out, "");
  EXPECT_TRUE(got.created.empty());
}
INSTANTIATE_TEST_SUITE_P(Table, Interrupt, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ResultFile" : "Console"; });

}  // namespace
}  // namespace e2e
