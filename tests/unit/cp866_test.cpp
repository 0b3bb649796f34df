// The code page 866 table against sources of its own: every byte from 32 up against the system's
// iconv, the screen glyphs of bytes 0 to 31 and 127 against the glyphs written out below, and
// the literals made from the table ("…"_cp866) against the same bytes.
#include "support/cp866.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/child.h"
#include "tests/support/scratch.h"
#include "tests/support/texts.h"

namespace unit {
namespace {

using namespace ::tests;

// The characters of UTF-8 text; an ill-formed sequence is a test failure.
std::vector<char32_t> Decode(const std::string& utf8) {
  std::vector<char32_t> chars;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
      if (i + k >= utf8.size()) {
        ADD_FAILURE() << "UTF-8 cut short at byte " << i;
        return chars;
      }
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    chars.push_back(c);
    i += 1 + extra;
  }
  return chars;
}

// What iconv makes of the 256 bytes 0 to 255 of code page 866, one character each.
std::vector<char32_t> IconvTable() {
  ScratchDir dir;
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  const std::string path = dir.Write("cp866.bin", bytes);
  const ChildResult r = RunInChild(
      [&] { ::execlp("iconv", "iconv", "-f", "CP866", "-t", "UTF-8", path.c_str(), nullptr); });
  EXPECT_EQ(r.exitCode, 0) << "iconv -f CP866 -t UTF-8: " << ::testing::PrintToString(r);
  EXPECT_EQ(r.err, "");
  return Decode(r.out);
}

// The pictures the text screen shows for bytes 0 to 31, and for 127.
constexpr char32_t kControlGlyphs[] = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr char32_t kDeleteGlyph = U'⌂';

TEST(Cp866, EveryByteIsTheCharacterIconvGives) {
  const std::vector<char32_t> iconv = IconvTable();
  ASSERT_EQ(iconv.size(), 256u);
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(::testing::Message() << "byte 0x" << std::hex << b);
    if (b < 32 || b == 127) {
      EXPECT_EQ(iconv[b], static_cast<char32_t>(b)) << "iconv passes control bytes as they are";
      continue;
    }
    EXPECT_EQ(static_cast<std::uint32_t>(cp866::kGlyphs[b]), static_cast<std::uint32_t>(iconv[b]));
    if (b >= 128) {
      EXPECT_EQ(int{cp866::FromUnicode(iconv[b])}, b);
    }
  }
}

TEST(Cp866, ControlBytesShowTheScreenGlyphs) {
  static_assert(std::size(kControlGlyphs) == 33);  // 32 glyphs and the terminating zero
  for (int b = 0; b < 32; ++b) {
    SCOPED_TRACE(::testing::Message() << "byte " << b);
    EXPECT_EQ(static_cast<std::uint32_t>(cp866::kGlyphs[b]),
              static_cast<std::uint32_t>(kControlGlyphs[b]));
  }
  EXPECT_EQ(static_cast<std::uint32_t>(cp866::kGlyphs[127]),
            static_cast<std::uint32_t>(kDeleteGlyph));
}

// The literals the library writes its messages with hold the bytes iconv makes of the same text.
TEST(Cp866, LiteralsHoldTheBytesIconvMakes) {
  EXPECT_EQ(std::string("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"_cp866),
            Cp866("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"));
  EXPECT_EQ(std::string("абвгдежзийклмнопрстуфхцчшщъыьэюя"_cp866),
            Cp866("абвгдежзийклмнопрстуфхцчшщъыьэюя"));
  EXPECT_EQ(
      std::string("ЁёЄєЇїЎў°∙·√№¤■\u00A0░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"_cp866),
      Cp866("ЁёЄєЇїЎў°∙·√№¤■\u00A0░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"));
  // And those bytes are the code page's, written out: "ОШИБКА" and "ok".
  EXPECT_EQ(Cp866("ОШИБКА"), "\x8E\x98\x88\x81\x8A\x80");
  EXPECT_EQ(kFailure, "\x8E\x98\x88\x81\x8A\x80");
}

}  // namespace
}  // namespace unit
