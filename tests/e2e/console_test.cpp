// The console as a person sees it: standard error on a pseudo-terminal gets colours (ANSI SGR),
// UTF-8 text, control bytes of a contestant's token shown as their code page 866 glyphs, a
// bell after the error word and the attributes reset at the end. Then the console as a judging
// system may leave it: a broken pipe or no standard error at all changes nothing, and an
// interrupt ends the checker with exit code 255.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/e2e/expect.h"

namespace e2e {
namespace {

using ::e2e::PrintTo;

constexpr const char* kNoTerminal = "no pseudo-terminal under an emulator";

std::string Sgr(int code) { return "\x1b[" + std::to_string(code) + "m"; }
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
    {"ExtraOutput", Files("5 7 9\n"), {},
     Sgr(96) + "PE Неверный формат вывода" + Sgr(37) + " Лишняя информация в выходном файле \r\n" +
         kReset,
     2},
    {"WrongAnswer", Files("4 8\n"), {}, Sgr(91) + "WA Неверный ответ" + Sgr(37) + "  \r\n" + kReset,
     1},
    {"Presentation", Files("5\n"), {},
     Sgr(91) + "PE Неверный формат вывода" + Sgr(37) +
         " Неожиданный конец файла, ожидалось целое число \r\n" + kReset,
     2},
    {"PartialA", Files("5 8\n"), {},
     Sgr(93) + "PC1 Частично верный ответ" + Sgr(37) + " Верен только пункт А \r\n" + kReset, 7},
    {"PartialB", Files("4 7\n"), {},
     Sgr(93) + "PC2 Частично верный ответ" + Sgr(37) + " Верен только пункт Б \r\n" + kReset, 8},
    {"FailureRingsTheBell", Files("5 7\n", std::nullopt), {},
     Sgr(91) + "ОШИБКА" + "\a" + Sgr(37) +
         " Неожиданный конец файла, ожидалось целое число (ans.txt) \r\n" + kReset,
     5},
    // NUL shows as a blank, 0x01 as a smiling face, ESC as a left arrow, DEL as a house; the
    // upper half of the code page as its box and space glyphs.
    {"ControlBytesAsGlyphs", Files("5 7\x01\x1b\x7f\0\xb0\xff\n"_b), {},
     Sgr(91) + "PE Неверный формат вывода" + Sgr(37) +
         " Вместо \"7\u263a\u2190\u2302 \u2591\u00a0\" ожидалось целое число \r\n" + kReset,
     2},
    // Escape sequences arrive as glyphs: ESC as a left arrow, the one-byte CSI 0x9B and the OSC
    // 0x9D as the letters they are in code page 866.
    {"EscapeSequencesAsGlyphs", Files("5 7\x1b[2J\x1b[31m\x9b" "31m\x9d" "0;t\n"), {},
     Sgr(91) + "PE Неверный формат вывода" + Sgr(37) +
         " Вместо \"7\u2190[2J\u2190[31mЫ31mЭ0;t\" ожидалось целое число \r\n" + kReset,
     2},
    {"FormFeedAndVerticalTabGlyphs", Files("5 7\n", "5\x0c\x0b 7\n"), {},
     Sgr(91) + "ОШИБКА" + "\a" + Sgr(37) +
         " Вместо \"5\u2640\u2642\" ожидалось целое число (ans.txt) \r\n" + kReset,
     5},
    // Backspace and bell are acted on by the text screen, so they pass as they are.
    {"BackspaceAndBellPass", Files("5 7\b\a\n"), {},
     Sgr(91) + "PE Неверный формат вывода" + Sgr(37) + " Вместо \"7\b\a\" ожидалось целое число \r\n" +
         kReset,
     2},
    // The 255-byte cut applies to the code page 866 text, before it becomes UTF-8.
    {"CutBeforeTranscoding", Files("5 " + Repeat('q', 224) + "\n"), {},
     Sgr(91) + "PE Неверный формат вывода" + Sgr(37) + " Вместо \"" + Repeat('q', 224) +
         "\" ожидалось целое числ" + kReset,
     2},
    {"NoColourPartial", Files("5 8\n"), {{"NO_COLOR", "1"}},
     "PC1 Частично верный ответ Верен только пункт А \r\n", 7},
    {"NoColourFailureKeepsBell", Files("5 7\n", "x\n"), {{"NO_COLOR", "1"}},
     "ОШИБКА\a Вместо \"x\" ожидалось целое число (ans.txt) \r\n", 5},
    {"EmptyNoColourKeepsColours", Files("4 8\n"), {{"NO_COLOR", ""}},
     Sgr(91) + "WA Неверный ответ" + Sgr(37) + "  \r\n" + kReset, 1},
    {"Cp866Locale", Files("5 8\n"), {{"LC_ALL", "ru_RU.CP866"}},
     Sgr(93) + kPartialA + Sgr(37) + " " + kOnlyA + " \r\n" + kReset, 7},
    {"FirstLocaleVariableDecides", Files("5 8\n"), {{"LC_ALL", "C.UTF-8"}, {"LANG", "ru_RU.CP866"}},
     Sgr(93) + "PC1 Частично верный ответ" + Sgr(37) + " Верен только пункт А \r\n" + kReset, 7},
    // With a result file and no failure the console gets nothing, not even a reset.
    {"ResultFileSilent", Files("5 8\n"), {}, "", 0, {"in.txt", "out.txt", "ans.txt", "res.txt"}},
};

class Terminal : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(Terminal, ShowsColoursAndGlyphs) {
  SKIP_WHEN_EMULATED(kNoTerminal);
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

// Every byte a contestant's token may hold, except the blanks, byte 26 and the backspace and bell
// the text screen acts on: on the terminal each arrives as exactly one glyph, well-formed UTF-8
// with no control character (C0, DEL or C1) among them.
TEST(Terminal, ContestantBytesArriveOnlyAsGlyphs) {
  SKIP_WHEN_EMULATED(kNoTerminal);
  for (int first : {0, 128}) {
    std::string token = "x";
    for (int c = first; c < first + 128; ++c) {
      if (c != '\t' && c != '\n' && c != '\r' && c != ' ' && c != 26 && c != '\b' && c != '\a') {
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
    const std::string grey = got.err.substr(head.size(), got.err.size() - head.size() - tail.size());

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

// A console nobody reads: the verdict, the result file and the exit code stay what they are.
struct LostConsoleCase {
  const char* name;
  Console console;
  std::vector<Entry> entries;
  bool withResult;
  int exitCode;
  std::optional<std::string> result;
};

const std::vector<LostConsoleCase> kLostConsole = {
    {"BrokenPipePartial", Console::kBrokenPipe, Files("5 8\n"), false, 7, std::nullopt},
    {"BrokenPipeFailure", Console::kBrokenPipe, Files("5 7\n", std::nullopt), false, 5,
     std::nullopt},
    {"BrokenPipeResultFileFailure", Console::kBrokenPipe, Files("5 8\n") + std::vector{Dir("res.txt")},
     true, 5, std::nullopt},
    {"ClosedPartial", Console::kClosed, Files("5 8\n"), false, 7, std::nullopt},
    {"ClosedFailure", Console::kClosed, Files("5 7\n", "5\n"), false, 5, std::nullopt},
    {"ClosedWithResultFile", Console::kClosed, Files("5 8\n"), true, 0,
     ResultFile(7, kPartialA, kOnlyA)},
    {"ClosedWithoutInputFile", Console::kClosed, Files("4 8\n", "5 7\n", std::nullopt), true, 0,
     ResultFile(1, kWrongAnswer, "")},
};

class LostConsole : public ::testing::TestWithParam<LostConsoleCase> {};

TEST_P(LostConsole, ChangesNothing) {
  const LostConsoleCase& row = GetParam();
  Sandbox box;
  box.Add(row.entries);
  Invocation inv{.args = kThreeArgs, .console = row.console};
  if (row.withResult) {
    inv.args.push_back("res.txt");
    inv.resultName = "res.txt";
  }
  const Outcome got = box.Run(inv);
  EXPECT_EQ(got.exitCode, row.exitCode);
  EXPECT_EQ(got.out, "");
  if (row.withResult) {
    EXPECT_EQ(ShowFile(got.result), ShowFile(row.result));
  }
}
INSTANTIATE_TEST_SUITE_P(Table, LostConsole, ::testing::ValuesIn(kLostConsole),
                         [](const auto& info) { return std::string(info.param.name); });

// An interrupt while the checker waits for its output file (a FIFO that nobody writes yet).
// The checker has certainly opened the output file when the writer's open succeeds, and it
// prepares for interrupts before it opens any file, so no timing is involved.
class Interrupt : public ::testing::TestWithParam<bool> {};

TEST_P(Interrupt, EndsWithExitCode255) {
  SKIP_WHEN_EMULATED("FIFOs and signals are POSIX");
  const bool withResult = GetParam();
  Sandbox box;
  box.Add(Files(std::nullopt) + std::vector{Fifo("out.txt")});
  Invocation inv{.args = kThreeArgs};
  if (withResult) {
    inv.args.push_back("res.txt");
    inv.resultName = "res.txt";
  }
  Process process = box.Start(inv);
  const std::string fifo = box.Path() + "/out.txt";
  int writer = -1;
  while (writer < 0) {
    writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) break;
    ASSERT_EQ(errno, ENXIO) << "opening the FIFO for writing";
    siginfo_t info{};
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(process.pid), &info, WEXITED | WNOHANG | WNOWAIT), 0);
    if (info.si_pid != 0) break;  // ended without opening the output file: Finish shows how
    ::usleep(1000);
  }
  if (writer >= 0) ::kill(process.pid, SIGINT);
  const Outcome got = box.Finish(process, inv);
  if (writer >= 0) ::close(writer);
  ASSERT_GE(writer, 0) << "the checker ended before opening its output file: " << Show(got.err);
  EXPECT_EQ(Show(got.err), Show(withResult ? "" : "^C\r\n"));
  EXPECT_EQ(got.exitCode, 255);
  EXPECT_EQ(got.out, "");
  EXPECT_TRUE(got.created.empty());
}
INSTANTIATE_TEST_SUITE_P(Table, Interrupt, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ResultFile" : "Console"; });

}  // namespace
}  // namespace e2e
