// Utf8Line: each of the 256 bytes becomes its code page 866 glyph in UTF-8, checked against iconv
// for the letters and signs and against the text screen's pictures, written out here by hand, for
// the control bytes; protocol words go in as they are, and a full line is cut, never overrun.
#include "support/internal/utf8_line.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/texts.h"

namespace unit {
namespace {

using namespace ::tests;

const char* const kControlGlyphs[32] = {" ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙",
                                        "♂", "♀", "♪", "♫", "☼", "►", "◄", "↕", "‼", "¶", "§",
                                        "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼"};

TEST(Utf8Line, EveryByteIsItsGlyph) {
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const std::string byte(1, static_cast<char>(b));
    const std::string expected = b < 32 ? kControlGlyphs[b] : b == 127 ? "⌂" : Utf8(byte);
    Utf8Line line;
    line.Glyphs(Text(byte));
    EXPECT_EQ(std::string(line.View()), expected);
  }
}

TEST(Utf8Line, WordsAndTextsInOrder) {
  Utf8Line line;
  line.Word("wrong answer ").Glyphs(Text(Cp866("Вместо \"") + "\x1b[1A\"")).Word("\n");
  EXPECT_EQ(std::string(line.View()), "wrong answer Вместо \"←[1A\"\n");
}

TEST(Utf8Line, TwoLongestTextsFit) {
  Utf8Line line;
  const Text letters(std::string(255, '\xE0'));  // р, two bytes each in UTF-8
  const Text boxes(std::string(255, '\xB0'));    // ░, three bytes each
  line.Word("FAIL ").Glyphs(boxes).Word(" ").Glyphs(boxes).Word("\n");
  EXPECT_EQ(line.View().size(), 5 + 255 * 3 + 1 + 255 * 3 + 1);
  Utf8Line mixed;
  mixed.Glyphs(letters);
  EXPECT_EQ(mixed.View().size(), 255u * 2);
}

}  // namespace
}  // namespace unit
