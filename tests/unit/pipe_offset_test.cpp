// The offset of a pipe stream's look-ahead (CheckStream::AttachPipe) while its next byte is not
// loaded yet: the bytes taken so far, never one less.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string_view>

#include "support/stream.h"

namespace unit {
namespace {

void Send(int fd, std::string_view bytes) {
  ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

TEST(PipeStream, OffsetCountsTheBytesTakenWhileTheLookAheadWaits) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  CheckStream stream;
  stream.AttachPipe(fds[0], "pipe", skOutput);
  EXPECT_EQ(stream.Offset(), 0);  // nothing read yet
  Send(fds[1], "12 345\n");
  EXPECT_EQ(stream.ReadInteger(), 12);
  EXPECT_EQ(stream.Offset(), 2);  // the blank after 12 is the look-ahead
  EXPECT_EQ(stream.ReadLine(), Text(" 345"));
  EXPECT_EQ(stream.Offset(), 7);  // the line feed taken, the next byte not sent yet
  Send(fds[1], "6\n");
  close(fds[1]);
  EXPECT_EQ(stream.ReadInteger(), 6);
  EXPECT_EQ(stream.Offset(), 8);
  EXPECT_TRUE(stream.SeekEnd());
  EXPECT_EQ(stream.Offset(), 9);
  stream.Close();
}

}  // namespace
}  // namespace unit
