// CheckStream in a protocol where a byte 26 is an ordinary byte (this suite links the
// problem-package build of the library): a 26 is yielded, skipped, taken into tokens and left as
// look-ahead like any other byte, also where the 64 KiB buffer is refilled, and the end is only
// the physical end. A file's length comes from its handle, a pipe's is 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "support/stream.h"
#include "tests/support/scratch.h"

namespace unit {
namespace {

using namespace ::tests;

constexpr std::size_t kBuffer = 64 * 1024;

std::unique_ptr<CheckStream> Opened(const std::string& path, StreamKind kind = skAnswer) {
  auto stream = std::make_unique<CheckStream>();
  stream->Open(path, kind);
  return stream;
}

TEST(OrdinaryByte26, YieldedAndNeverTheEnd) {
  ScratchDir dir;
  for (const std::string& bytes : {std::string("\x1a"),
                                   std::string("a\x1a"
                                               "b\x1a\x1a"),
                                   std::string(kBuffer - 1, 'x') + "\x1a\x1a"
                                                                   "y"}) {
    const auto stream = Opened(dir.Write("f.txt", bytes));
    EXPECT_EQ(stream->Size, static_cast<std::int64_t>(bytes.size()));
    std::string taken;
    while (!stream->AtEnd()) taken += static_cast<char>(stream->NextChar());
    EXPECT_EQ(taken, bytes);
    EXPECT_EQ(stream->Current, EndMarker) << "the look-ahead at the end is still the end marker";
  }
}

TEST(OrdinaryByte26, SkippedWhenInTheSetAndStoppingWhenNot) {
  ScratchDir dir;
  struct SkipCase {
    std::string bytes;
    CharSet set;
    int lookAhead;  // -1: the end
  };
  const CharSet withEnd("\x1a ");
  // clang-format off
  const SkipCase cases[] = {
      {" \x1a \x1a\x1ax", withEnd, 'x'},
      {"\x1a\x1a", withEnd, -1},
      {"  \x1a" "5", Blanks, 0x1a},
      {std::string(kBuffer - 1, ' ') + "\x1a" + std::string(kBuffer, '\x1a') + "z", withEnd, 'z'},
      {std::string(kBuffer, ' ') + "\x1a", Blanks, 0x1a},
  };
  // clang-format on
  for (const SkipCase& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    const auto stream = Opened(dir.Write("f.txt", c.bytes));
    stream->SkipChars(c.set);
    EXPECT_EQ(stream->AtEnd(), c.lookAhead < 0);
    if (c.lookAhead >= 0) {
      EXPECT_EQ(stream->Current, c.lookAhead);
    }
  }
}

TEST(OrdinaryByte26, SeekEndSeesIt) {
  ScratchDir dir;
  const auto stream = Opened(dir.Write("f.txt", "\r\n \x1a"));
  EXPECT_FALSE(stream->SeekEnd());
  EXPECT_EQ(stream->Current, 0x1a);
}

TEST(OrdinaryByte26, InsideTokens) {
  ScratchDir dir;
  const std::string longest = std::string(kBuffer - 3, ' ') +
                              "ab\x1a"
                              "cd\x1a"
                              " e";
  const auto stream = Opened(dir.Write("f.txt", longest));
  EXPECT_EQ(stream->ReadToken(Blanks, Blanks).View(),
            "ab\x1a"
            "cd\x1a");
  EXPECT_EQ(stream->Current, ' ');
  EXPECT_EQ(stream->ReadToken(Blanks, CharSet("\x1a")).View(), "e");
  EXPECT_TRUE(stream->AtEnd());
  const auto stopped = Opened(dir.Write("g.txt",
                                        "ab\x1a"
                                        "cd"));
  EXPECT_EQ(stopped->ReadToken(CharSet(), CharSet("\x1a")).View(), "ab");
  EXPECT_EQ(stopped->Current, 0x1a);
}

// A file that cannot be opened for writing is read all the same: only reading is asked for.
TEST(OrdinaryByte26, LengthFromTheHandle) {
  ScratchDir dir;
  const std::string path = dir.Write("ro.txt", "5 7\n");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  const auto stream = Opened(path, skOutput);
  EXPECT_TRUE(stream->IsOpen);
  EXPECT_EQ(stream->Size, 4);
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  ASSERT_EQ(::write(pipeEnds[1], "12", 2), 2);
  ::close(pipeEnds[1]);
  CheckStream piped;
  piped.Attach(pipeEnds[0], "pipe", skOutput);
  EXPECT_EQ(piped.Size, 0);
  EXPECT_EQ(piped.ReadInteger(), 12);
  piped.Close();
}

}  // namespace
}  // namespace unit
