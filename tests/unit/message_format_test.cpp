// Formatted messages: each placeholder takes its value in order, every kind of value shows as a
// plain model says, the literal's characters are the code page 866 bytes iconv gives, the result
// is cut at 255 bytes, and the verdicts end the check with their codes and comments.
#include "support/message_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "support/cp866.h"
#include "support/verdicts.h"
#include "tests/support/child.h"
#include "tests/support/texts.h"

namespace unit {
namespace {

using namespace ::tests;

// The text is formatted while the row is built, before the loop runs, so the loops compare
// finished bytes. A row with Russian letters needs its expected bytes in code page 866, through
// Cp866.
struct FormatCase {
  const char* what;
  Text made;
  std::string expected;  // code page 866 bytes
};

TEST(Formatted, EachPlaceholderTakesItsValue) {
  // A value's bytes, here even 0x01 and 0xFF, come back unchanged, while a literal's characters
  // are converted, so Russian text in a value must already be in code page 866.
  const std::string token = "tok\x01\xFF";
  const char* const pointer = "ptr";
  const char* const null = nullptr;
  const std::string_view view = "view";
  // The array has six elements with its terminating zero. The row expects five bytes, so the
  // terminator must not reach the message.
  const char array[] = "array";
  // The 2 in the type is the number of placeholders, and a call passes as many values. The
  // constant holds both languages, and the row expects the first, Russian one.
  static constexpr MessageFormat<2> kStored = {"хранится {} {}", "stored {} {}"};
  // clang-format off
  const std::vector<FormatCase> cases = {
      {"no placeholder", Formatted("ok"), "ok"},
      {"empty", Formatted(""), ""},
      {"only a placeholder", Formatted("{}", 7), "7"},
      {"placeholders side by side", Formatted("{}{}{}", 1, 2, 3), "123"},
      {"in order", Formatted("a{}b{}c", 'x', 'y'), "axbyc"},
      {"doubled braces", Formatted("{{}} {{{}}} }}{{", 5), "{} {5} }{"},
      {"int8_t is a number", Formatted("{}", std::int8_t{-128}), "-128"},
      {"uint8_t is a number", Formatted("{}", std::uint8_t{255}), "255"},
      {"short", Formatted("{}", short{-300}), "-300"},
      {"int", Formatted("{}", std::numeric_limits<int>::min()), "-2147483648"},
      {"unsigned", Formatted("{}", 4000000000u), "4000000000"},
      {"int64_t", Formatted("{}", std::numeric_limits<std::int64_t>::min()),
       "-9223372036854775808"},
      {"uint64_t", Formatted("{}", std::numeric_limits<std::uint64_t>::max()),
       "18446744073709551615"},
      {"size_t", Formatted("{}", std::size_t{12}), "12"},
      {"double", Formatted("{}", 0.1), "0.1"},
      {"negative double", Formatted("{}", -2.5e-7), "-2.5e-07"},
      {"float as its double", Formatted("{}", 0.5f), "0.5"},
      {"char", Formatted("[{}]", 'q'), "[q]"},
      {"Text keeps its bytes", Formatted("{}", Text(token)), token},
      {"std::string", Formatted("<{}>", token), "<" + token + ">"},
      {"std::string_view", Formatted("{}", view), "view"},
      {"const char*", Formatted("{}", pointer), "ptr"},
      {"null const char* shows nothing", Formatted("<{}>", null), "<>"},
      {"char array", Formatted("{}", array), "array"},
      {"empty Text", Formatted("a{}b", Text()), "ab"},
      {"Russian literal", Formatted("Позиция {}: ожидалось {}, получено {}", 3, 7, 12),
       Cp866("Позиция 3: ожидалось 7, получено 12")},
      {"every Russian letter",
       Formatted("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ абвгдеёжзийклмнопрстуфхцчшщъыьэюя"),
       Cp866("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ абвгдеёжзийклмнопрстуфхцчшщъыьэюя")},
      {"signs and box drawing", Formatted("№ ° √ ∙ · ¤ ■ ░▒▓ │┤ ╔═╗ Єє Її Ўў"),
       Cp866("№ ° √ ∙ · ¤ ■ ░▒▓ │┤ ╔═╗ Єє Її Ўў")},
      {"no-break space", Formatted("a\u00A0b"), "a\xFF" "b"},
      {"a format kept in a constant", Formatted(kStored, 1, 2), Cp866("хранится 1 2")},
      {"a u8 literal", Formatted(u8"Ёж {}", 1), Cp866("Ёж 1")},
  };
  // clang-format on
  for (const FormatCase& c : cases) {
    EXPECT_EQ(std::string(c.made.View()), c.expected) << c.what;
  }
}

// Every character above ASCII, written out here, against the bytes 128 to 255 through iconv.
TEST(Formatted, EveryCharacterOfTheCodePage) {
  std::string bytes;
  // The counter is an int because an unsigned 8-bit one would never reach 256 and the loop would
  // not end. The result is 128 bytes, 0x80 to 0xFF, in ascending order.
  for (int b = 128; b < 256; ++b) bytes += static_cast<char>(b);
  // The characters must stand in the order of their bytes, not of the alphabet: р follows ▀ at
  // 0xE0, and Ё and ё come after я, at 0xF0 and 0xF1. The last, 0xFF, is the no-break space,
  // written as an escape because it looks like a blank.
  const Text made = Formatted(
      "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмноп░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘"
      "┌█▄▌▐▀рстуфхцчшщъыьэюяЁёЄєЇїЎў°∙·√№¤■\u00A0");
  EXPECT_EQ(std::string(made.View()), bytes);
  // The same list is checked the other way, from bytes to UTF-8. If two characters were swapped
  // both here and in the conversion under test, the first comparison would still pass, and this
  // one would fail.
  EXPECT_EQ(
      Utf8(bytes),
      "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмноп░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘"
      "┌█▄▌▐▀рстуфхцчшщъыьэюяЁёЄєЇїЎў°∙·√№¤■\u00A0");
}

// The limit counts bytes of the result, not of the UTF-8 source. Ж takes two bytes in the source
// and one, 0x86, in the message, so the long literal gives 255 of them and its value 1 finds no
// room. After the two digits of 42 there is room for 253.
TEST(Formatted, CutAt255Bytes) {
  const std::string letters = Letters(300);
  // Five of these and the "x" make 251 bytes, so that row fits whole. In the row across the cut,
  // 250 letters and ten digits make 260 bytes: the digits 0 to 4 stay and the last five are lost.
  const std::string fifty = Letters(50);
  // A literal longer than a Text, Russian letters at one byte each.
  const Text longLiteral = Formatted(
      "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"
      "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"
      "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"
      "ЖЖЖЖЖЖЖЖЖЖ{}",
      1);
  // clang-format off
  const std::vector<FormatCase> cases = {
      {"a long value", Formatted("n = {}", letters), Cut("n = " + letters)},
      {"a long value, then more", Formatted("{}{}!", letters, 5), Cut(letters)},
      {"values up to the cut", Formatted("{}{}{}{}{}x", fifty, fifty, fifty, fifty, fifty),
       Cut(fifty + fifty + fifty + fifty + fifty + "x")},
      {"a value across the cut", Formatted("{}{}", Letters(250), "0123456789"),
       Cut(Letters(250) + "0123456789")},
      {"a long literal", longLiteral, Repeat('\x86', 255)},
      {"the literal after a short value", Formatted("{}ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"
                                                   "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"
                                                   "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ", 42),
       "42" + Repeat('\x86', 253)},
  };
  // clang-format on
  for (const FormatCase& c : cases) {
    EXPECT_EQ(std::string(c.made.View()), c.expected) << c.what;
    EXPECT_LE(c.made.Size(), 255u) << c.what;
  }
}

TEST(Formatted, RussianBuildTakesTheRussianForm) {
  EXPECT_EQ(std::string(Formatted({"Позиция {}", "Position {}"}, 3).View()), Cp866("Позиция 3"));
  // The two forms differ in their words, so the result tells which one was taken: the English one
  // would give "English x only".
  EXPECT_EQ(std::string(Formatted({"{}", "English {} only"}, "x").View()), "x");
}

// The verdict is stored as a callable because it ends the process that calls it. Called while the
// table is built, it would end the test program before any row was checked.
struct VerdictCase {
  const char* what;
  std::function<void()> body;
  std::string console;
  // For PartiallyCorrect the rows fit the points plus 6: 1 gives 7 and 121 gives 127. Points of 0,
  // 122 or -1 are outside that scale and end as a failed check, with 5.
  int exitCode;
};

TEST(Verdicts, EndTheCheckWithTheirCodeAndComment) {
  const std::string comment = Cp866("Позиция 3: ожидалось 7, получено 12");
  // clang-format off
  const std::vector<VerdictCase> cases = {
      {"Accepted", [] { Accepted(); }, ConsoleText(kOk, ""), 0},
      {"Accepted with a comment", [] { Accepted("n = {}", 5); }, ConsoleText(kOk, "n = 5"), 0},
      {"WrongAnswer",
       [] { WrongAnswer("Позиция {}: ожидалось {}, получено {}", 3, 7, 12); },
       ConsoleText(kWrongAnswer, comment), 1},
      {"WrongAnswer in two languages",
       [] { WrongAnswer({"Позиция {}: ожидалось {}, получено {}",
                     "Position {}: expected {}, received {}"}, 3, 7, 12); },
       ConsoleText(kWrongAnswer, comment), 1},
      {"PresentationError",
       [] { PresentationError("Вместо \"{}\" ожидалось слово", Text("12")); },
       ConsoleText(kPresentation, Cp866("Вместо \"12\" ожидалось слово")), 2},
      {"FailCheck", [] { FailCheck("Нет пути из {} в {}", 1, 9u); },
       ConsoleText(kFailure, Cp866("Нет пути из 1 в 9")), 5},
      {"PartiallyCorrect 1", [] { PartiallyCorrect(1, "{} из {}", 3, 5); },
       ConsoleText(PartialText("1"), Cp866("3 из 5")), 7},
      {"PartiallyCorrect 121", [] { PartiallyCorrect(121, "x"); },
       ConsoleText(PartialText("121"), "x"), 127},
      {"PartiallyCorrect 0 has no code", [] { PartiallyCorrect(0, "x"); },
       ConsoleText(kFailure, kBadCode), 5},
      {"PartiallyCorrect 122 has no code", [] { PartiallyCorrect(122, "x"); },
       ConsoleText(kFailure, kBadCode), 5},
      {"PartiallyCorrect -1 has no code", [] { PartiallyCorrect(-1, "x"); },
       ConsoleText(kFailure, kBadCode), 5},
      {"FailJuryWorse with integers", [] { FailJuryWorse(7, std::int64_t{5}); },
       ConsoleText(kFailure, Cp866("Ответ участника лучше ответа жюри: ожидалось 7, получено 5")),
       5},
      {"FailJuryWorse with reals", [] { FailJuryWorse(2.5, 2.25); },
       ConsoleText(kFailure,
                   Cp866("Ответ участника лучше ответа жюри: ожидалось 2.5, получено 2.25")),
       5},
  };
  // clang-format on
  for (const VerdictCase& c : cases) {
    // Each body runs in a child process of its own, so a verdict ends the child and the loop goes
    // on to the next row.
    const ChildResult r = RunInChild(c.body);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.what << ": " << ::testing::PrintToString(r);
    EXPECT_EQ(r.err, c.console) << c.what;
    EXPECT_EQ(r.out, "") << c.what;
  }
}

}  // namespace
}  // namespace unit
