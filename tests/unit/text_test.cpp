// A Text holds at most 255 bytes: joining or assigning keeps the first 255 of the result.
#include "support/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/texts.h"

namespace unit {
namespace {

using namespace ::tests;

struct JoinCase {
  std::size_t left;
  std::size_t right;
};

// Left and right parts are cut from one run of letters, so the joined text must equal the first
// min(left + right, 255) letters of that run.
TEST(Text, JoiningKeepsTheFirst255Bytes) {
  // clang-format off
  const std::vector<JoinCase> cases = {
      {0, 0}, {0, 255}, {0, 300}, {254, 1}, {254, 2}, {255, 0}, {255, 1},
      {100, 155}, {100, 156}, {200, 200}, {1, 254}, {1, 255},
  };
  // clang-format on
  const std::string run = Letters(600);
  for (const JoinCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.left << " + " << c.right);
    const std::string_view left = std::string_view(run).substr(0, c.left);
    const std::string_view right = std::string_view(run).substr(c.left, c.right);
    const std::string expected = Cut(run, std::min<std::size_t>(c.left + c.right, 255));

    EXPECT_EQ((Text(left) + right).View(), expected);
    Text appended(left);
    appended.Append(right);
    EXPECT_EQ(appended.View(), expected);
  }
}

TEST(Text, AssigningKeepsTheFirst255Bytes) {
  const std::string run = Letters(400);
  for (std::size_t n : {254u, 255u, 256u, 400u}) {
    SCOPED_TRACE(n);
    Text assigned = Text("old");
    assigned = Text(std::string_view(run).substr(0, n));
    EXPECT_EQ(assigned.View(), Cut(run, std::min<std::size_t>(n, 255)));
  }
}

// A character appended to a full text is dropped, and the text is unchanged.
TEST(Text, CharacterAppendedToAFullTextIsDropped) {
  Text full(Letters(255));
  full.Append('!');
  EXPECT_EQ(full.View(), Letters(255));
  Text almost(Letters(254));
  almost.Append('!');
  EXPECT_EQ(almost.View(), Letters(254) + "!");
}

// Every byte counts as one character, NUL and code page 866 letters included.
TEST(Text, KeepsEveryByte) {
  const std::string bytes = std::string("a\0b", 3) + "\x1A\xFF" + kFailure;
  EXPECT_EQ(Text(bytes).View(), bytes);
  EXPECT_EQ(Text(bytes).Size(), 11u);
}

}  // namespace
}  // namespace unit
