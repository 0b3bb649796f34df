// The code page 866 form of a name given in UTF-8: letters the code page holds by iconv, one '?'
// for each character outside it and for each byte that begins no valid UTF-8 character.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/platform/utf8.h"
#include "tests/support/texts.h"

namespace unit {
namespace {

using namespace ::tests;

struct NameCase {
  const char* name;
  std::string utf8;
  std::string shown;
};
void PrintTo(const NameCase& row, std::ostream* os) { *os << row.name; }

// clang-format off
const std::vector<NameCase> kNames = {
    {"Empty", "", ""},
    {"Ascii", "in put-1.txt", "in put-1.txt"},
    {"ControlBytesStay", "a\x01" "b\n\x7f", "a\x01" "b\n\x7f"},
    {"Cyrillic", "Ёжик/фото.txt", Cp866("Ёжик/фото.txt")},
    {"BoxesAndNoBreakSpace", "░▒▓│ №\u00a0", Cp866("░▒▓│ №\u00a0")},
    {"LatinOutside", "résumé.txt", "r?sum?.txt"},
    {"EmojiIsOneCharacter", "😀.txt", "?.txt"},
    {"ControlPictureOutside", "☺", "?"},
    {"MixedWithOutside", "файл—é.txt", Cp866("файл") + "??.txt"},
    {"StrayBytes", "\xff\x80x\xfe", "??x?"},
    {"CutAtEnd", "ab\xd1", "ab?"},
    {"CutBeforeAscii", "\xe2\x82x", "??x"},
    {"CutEmoji", "\xf0\x9f\x98" "a", "???a"},
    {"Overlong", "\xc0\xaf\xe0\x80\xaf", "?????"},
    {"Surrogate", "\xed\xa0\x80", "???"},
    {"PastLastCharacter", "\xf4\x90\x80\x80\xf5\x80", "??????"},
    {"LastCharacter", "\xf4\x8f\xbf\xbf", "?"},
    {"ValidAfterInvalid", "\xd1\xd1\x84", Cp866("?ф")},
};
// clang-format on

class ShownName : public ::testing::TestWithParam<NameCase> {};
TEST_P(ShownName, InCodePage866) {
  EXPECT_EQ(platform::Cp866FromUtf8(GetParam().utf8), GetParam().shown);
}
INSTANTIATE_TEST_SUITE_P(Table, ShownName, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace unit
