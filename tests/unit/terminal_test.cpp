// What a terminal receives for console text: the colour code, then the code page 866 text as
// UTF-8 with every control byte but the line end turned into its glyph, so that no raw escape,
// backspace, bell or other control byte from a contestant's token reaches the terminal.
#include "support/platform/terminal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/texts.h"

namespace unit {
namespace {

using platform::TerminalEncoding;

std::string Utf8(std::u8string_view s) { return std::string(s.begin(), s.end()); }

std::string Render(std::string_view text, std::uint8_t colour, bool colours,
                   TerminalEncoding encoding) {
  std::string out(platform::kMaxRendered, '\0');
  out.resize(platform::RenderForTerminal(text, colour, colours, encoding, out.data()));
  return out;
}

struct GlyphCase {
  std::string text;      // code page 866 bytes
  std::string rendered;  // UTF-8
};

// clang-format off
const std::vector<GlyphCase> kGlyphCases = {
    {"\x1B[31mred", Utf8(u8"←[31mred")},
    {"\x1B]0;title\x07", Utf8(u8"←]0;title•")},
    {std::string("a\0b", 3), Utf8(u8"a b")},
    {"\x7F", Utf8(u8"⌂")},
    {"\x01\x02", Utf8(u8"☺☻")},
    {"\t\f\v", Utf8(u8"○♀♂")},
    {"\x1A\x1B\x1C", Utf8(u8"→←∟")},
    {"\r\n", "\r\n"},
    // A backspace could move the cursor back over a verdict, a bell ring the jury's terminal.
    {"\b\a", Utf8(u8"◘•")},
    {"ok\b\b\b\b", Utf8(u8"ok◘◘◘◘")},
    {"\r\a\n\b\r", Utf8(u8"♪•\n◘\r")},
    // A carriage return inside a line (a line's excerpt) could put "ok" over the verdict; one
    // that ends a line, before a line feed or last in the text, acts.
    {"WA x\rok", Utf8(u8"WA x♪ok")},
    {"a\r\r\nb\n\rc\r", Utf8(u8"a♪\r\nb\n♪c\r")},
    {tests::Cp866("Привет, мир"), Utf8(u8"Привет, мир")},
    {tests::Cp866("ОШИБКА"), Utf8(u8"ОШИБКА")},
    {tests::Cp866("Ёё№"), Utf8(u8"Ёё№")},
    {"\x9B" "31m", Utf8(u8"Ы31m")},  // 0x9B is a letter here, never an 8-bit CSI
    {"\xB0\xDB\xFF", Utf8(u8"░█\u00A0")},
    {"plain ASCII ~", "plain ASCII ~"},
    {tests::Cp866("\x1B[2J\x01\x7F\rОк"), Utf8(u8"←[2J☺⌂♪Ок")},
};
// clang-format on

TEST(RenderForTerminal, ControlBytesBecomeTheirGlyphs) {
  for (const GlyphCase& c : kGlyphCases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    EXPECT_EQ(Render(c.text, 7, false, TerminalEncoding::kUtf8), c.rendered);
    EXPECT_EQ(Render(c.text, 10, true, TerminalEncoding::kUtf8), "\x1B[92m" + c.rendered);
  }
}

// The 16-colour text palette is ordered blue-green-red, the ANSI codes red-green-blue.
TEST(RenderForTerminal, PaletteColoursInAnsiOrder) {
  const int codes[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
  for (std::uint8_t colour = 0; colour < 16; ++colour) {
    SCOPED_TRACE(int{colour});
    EXPECT_EQ(platform::AnsiForeground(colour), codes[colour]);
    EXPECT_EQ(Render("ok", colour, true, TerminalEncoding::kUtf8),
              "\x1B[" + std::to_string(codes[colour]) + "mok");
  }
}

// A terminal in code page 866 gets the letters unchanged, and still no raw control byte other
// than carriage return and line feed.
TEST(RenderForTerminal, Cp866TerminalGetsNoRawControlByte) {
  for (const GlyphCase& c : kGlyphCases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    const std::string rendered = Render(c.text, 7, false, TerminalEncoding::kCp866);
    for (const unsigned char b : rendered) {
      const bool lineEnd = b == '\r' || b == '\n';
      EXPECT_FALSE((b < 0x20 && !lineEnd) || b == 0x7F) << "raw byte " << int{b};
    }
  }
  EXPECT_EQ(Render("ok\b\a\r\n", 7, false, TerminalEncoding::kCp866), "ok??\r\n");
  EXPECT_EQ(Render("x\rok\r", 7, false, TerminalEncoding::kCp866), "x?ok\r");
  const std::string letters = tests::Cp866("Привет ░▒▓ Ёё");
  EXPECT_EQ(Render(letters, 7, false, TerminalEncoding::kCp866), letters);
  EXPECT_EQ(Render(letters, 12, true, TerminalEncoding::kCp866), "\x1B[91m" + letters);
}

// The longest text, 255 bytes that each become three UTF-8 bytes, fits the documented room.
TEST(RenderForTerminal, LongestTextFitsTheBuffer) {
  const std::string text(255, '\x01');
  std::string out(platform::kMaxRendered + 16, '#');
  const std::size_t n =
      platform::RenderForTerminal(text, 15, true, TerminalEncoding::kUtf8, out.data());
  std::string expected = "\x1B[97m";
  for (int i = 0; i < 255; ++i) expected += Utf8(u8"☺");
  ASSERT_LE(n, platform::kMaxRendered);
  EXPECT_EQ(out.substr(0, n), expected);
  EXPECT_EQ(out.substr(platform::kMaxRendered), std::string(16, '#'));
}

// The Windows console takes the same glyphs as UTF-16 units, one a byte; the text is cut at 255
// bytes, the room the console keeps.
std::u16string Wide(std::string_view text) {
  char16_t out[255];
  return std::u16string(out, platform::RenderWide(text, out));
}

std::u16string Utf16(const std::string& utf8) {
  std::u16string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : 2;
    char32_t c = extra == 0 ? lead : extra == 1 ? (lead & 0x1F) : (lead & 0x0F);
    for (std::size_t k = 1; k <= extra; ++k) c = (c << 6) | (utf8[i + k] & 0x3F);
    out += static_cast<char16_t>(c);
    i += 1 + extra;
  }
  return out;
}

TEST(RenderWide, TheTerminalsGlyphsAsUtf16) {
  for (const GlyphCase& c : kGlyphCases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    EXPECT_EQ(Wide(c.text), Utf16(c.rendered));
  }
}

TEST(RenderWide, TakesTheFirst255Bytes) {
  EXPECT_EQ(Wide(std::string(254, 'a') + "\x01\x02\x03"), std::u16string(254, u'a') + u"\u263A");
}

TEST(EncodingFromLocale, FirstSetVariableDecides) {
  struct LocaleCase {
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
    TerminalEncoding encoding;
  };
  constexpr auto kUtf8 = TerminalEncoding::kUtf8;
  constexpr auto kCp866 = TerminalEncoding::kCp866;
  const std::vector<LocaleCase> cases = {
      {nullptr, nullptr, nullptr, kUtf8},
      {nullptr, nullptr, "ru_RU.UTF-8", kUtf8},
      {nullptr, nullptr, "C", kUtf8},
      {nullptr, nullptr, "ru_RU.KOI8-R", kUtf8},
      {nullptr, nullptr, "ru_RU.CP1251", kUtf8},
      {nullptr, nullptr, "ru_RU.CP866", kCp866},
      {nullptr, nullptr, "ru_RU.cp866", kCp866},
      {nullptr, nullptr, "ru_RU.IBM866", kCp866},
      {nullptr, "ru_RU.CP866", "en_US.UTF-8", kCp866},
      {nullptr, "en_US.UTF-8", "ru_RU.CP866", kUtf8},
      {"ru_RU.CP866", "en_US.UTF-8", "en_US.UTF-8", kCp866},
      {"en_US.UTF-8", "ru_RU.CP866", "ru_RU.CP866", kUtf8},
      // An empty variable counts as not set, as it does for setlocale.
      {"", "ru_RU.CP866", "en_US.UTF-8", kCp866},
      {"", "", "ru_RU.CP866", kCp866},
  };
  for (const LocaleCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << (c.lcAll ? c.lcAll : "-") << " / " << (c.lcCtype ? c.lcCtype : "-") << " / "
                 << (c.lang ? c.lang : "-"));
    EXPECT_EQ(platform::EncodingFromLocale(c.lcAll, c.lcCtype, c.lang), c.encoding);
  }
}

}  // namespace
}  // namespace unit
