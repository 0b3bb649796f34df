// The phrases of the comments where they do more than join: the capital that opens a comment (in
// ASCII and in both runs of code page 866's small letters), a text shown in quotes and cut, and
// the start of a token taken from a stream with its rest left unread.
#include "support/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/reading.h"

namespace unit {
namespace {

TEST(Messages, CapitalisedChangesTheFirstLetterOnly) {
  struct Case {
    std::string text, capitalised;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"expected 7", "Expected 7"},
      {"Expected", "Expected"},
      {"7 expected", "7 expected"},
      {"\"x\"", "\"x\""},
      // Code page 866 bytes: а A0 / А 80, о AE / О 8E, п AF / П 8F, р E0 / Р 90, я EF / Я 9F,
      // ё F1 / Ё F0; "ожидалось" is AE A6 A8 A4 A0 AB AE E1 EC.
      {"\xAE\xA6\xA8\xA4\xA0\xAB\xAE\xE1\xEC", "\x8E\xA6\xA8\xA4\xA0\xAB\xAE\xE1\xEC"},
      {"\xA0\xA0", "\x80\xA0"},
      {"\xAF", "\x8F"},
      {"\xE0", "\x90"},
      {"\xEF", "\x9F"},
      {"\xF1", "\xF0"},
      // Capitals, the box-drawing bytes between the two runs, and the letters after ё stay.
      {"\x80", "\x80"},
      {"\x9F", "\x9F"},
      {"\xB0", "\xB0"},
      {"\xDF", "\xDF"},
      {"\xF0", "\xF0"},
      {"\xF3", "\xF3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Capitalised(Text(c.text)).View(), c.capitalised) << ::testing::PrintToString(c.text);
  }
}

TEST(Messages, QuotedCutsAfter32Bytes) {
  struct Case {
    std::string text, quoted;
  };
  const std::vector<Case> cases = {
      {"", "\"\""},
      {"seven", "\"seven\""},
      {"0123456789abcdefghijklmnopqrstu", "\"0123456789abcdefghijklmnopqrstu\""},
      {"0123456789abcdefghijklmnopqrstuv", "\"0123456789abcdefghijklmnopqrstuv\""},
      {"0123456789abcdefghijklmnopqrstuvw", "\"0123456789abcdefghijklmnopqrstuv...\""},
      {std::string("0123456789abcdefghijklmnopqrstuv").append(300, 'w'),
       "\"0123456789abcdefghijklmnopqrstuv...\""},
  };
  for (const Case& c : cases) EXPECT_EQ(Quoted(c.text).View(), c.quoted) << c.text;
}

TEST(Messages, TakeTokenQuotedLeavesTheRestOfTheToken) {
  const std::string bytes32 = "0123456789abcdefghijklmnopqrstuv";
  struct Case {
    const char* what;
    std::string file;
    CharSet ends;
    std::string shown;
    std::int64_t offset;  // of the look-ahead afterwards
    bool atEnd;
  };
  const std::vector<Case> cases = {
      {"a token and a blank", "abc def", Blanks, "\"abc\"", 3, false},
      {"a line up to its end", "ab cd\r\n", CharSet("\r\n"), "\"ab cd\"", 5, false},
      {"at an end byte: nothing", " x", Blanks, "\"\"", 0, false},
      {"the file's end", "abc", Blanks, "\"abc\"", 3, true},
      {"32 bytes, whole", bytes32 + " y", Blanks, "\"" + bytes32 + "\"", 32, false},
      // One byte past what is shown is taken, so the cut shows; the rest stays.
      {"33 bytes", bytes32 + "w y", Blanks, "\"" + bytes32 + "...\"", 33, false},
      {"40 bytes", bytes32 + "wxyzWXYZ y", Blanks, "\"" + bytes32 + "...\"", 33, false},
      {"33 bytes to the file's end", bytes32 + "w", Blanks, "\"" + bytes32 + "...\"", 33, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenedFile file(c.file);
    EXPECT_EQ(TakeTokenQuoted(*file, c.ends).View(), c.shown);
    EXPECT_EQ(file->Offset(), c.offset);
    EXPECT_EQ(file->AtEnd(), c.atEnd);
  }
}

}  // namespace
}  // namespace unit
