// CheckStream on real files: the look-ahead, the end (physical or a byte 26, also where the
// 64 KiB buffer is refilled), missing files by kind, opening again, Close, and the failures that
// end the process.
#include "support/stream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "support/cp866.h"
#include "support/protocols/original.h"
#include "support/startup.h"
#include "tests/support/child.h"
#include "tests/support/scratch.h"
#include "tests/support/texts.h"

namespace unit {
namespace {

using namespace ::tests;

constexpr std::size_t kBuffer = 64 * 1024;

// The stream keeps a view of `path`: the caller keeps the string alive. Streams opened in the
// test process itself are used only where nothing should end the process; if something does,
// its console text and its non-zero exit code fail the test.
std::unique_ptr<CheckStream> Opened(const std::string& path, StreamKind kind) {
  auto stream = std::make_unique<CheckStream>();
  stream->Open(path, kind);
  return stream;
}

// Every character the stream yields until its end.
std::string Drain(CheckStream& stream) {
  std::string taken;
  while (!stream.AtEnd()) taken += static_cast<char>(stream.NextChar());
  return taken;
}

TEST(CheckStream, EmptyFileIsOpenAndAtItsEnd) {
  ScratchDir dir;
  const std::string path = dir.Write("empty.txt", "");
  for (const StreamKind kind : {skInput, skOutput, skAnswer}) {
    SCOPED_TRACE(static_cast<int>(kind));
    const auto stream = Opened(path, kind);
    EXPECT_TRUE(stream->AtEnd());
    EXPECT_TRUE(stream->IsOpen);
    EXPECT_EQ(stream->Size, 0);
  }
}

// A byte 26 ends the file; everything else, line ends, NUL and form feed included, is an ordinary
// character. Size is the file's whole length, the bytes after a 26 included.
TEST(CheckStream, YieldsEveryByteUpToTheEnd) {
  struct YieldCase {
    std::string bytes;
    std::string yielded;
  };
  // clang-format off
  const std::vector<YieldCase> cases = {
      {"12\x1A" "34", "12"},
      {"\x1A", ""},
      {"\x1A\x1A" "a", ""},
      {"abc", "abc"},
      {"a\r\nb\n", "a\r\nb\n"},
      {std::string("\0\f\v\x1B\xFF", 5), std::string("\0\f\v\x1B\xFF", 5)},
      {"\x19\x1B", "\x19\x1B"},
  };
  // clang-format on
  for (const YieldCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    ScratchDir dir;
    const std::string path = dir.Write("in.txt", c.bytes);
    const auto stream = Opened(path, skOutput);
    EXPECT_EQ(stream->Size, static_cast<std::int64_t>(c.bytes.size()));
    EXPECT_EQ(Drain(*stream), c.yielded);
  }
}

TEST(CheckStream, CurrentCharIsTheLookAheadAndTakesNothing) {
  ScratchDir dir;
  const std::string path = dir.Write("in.txt", "xy");
  const auto stream = Opened(path, skAnswer);
  EXPECT_EQ(stream->CurrentChar(), 'x');
  EXPECT_EQ(stream->CurrentChar(), 'x');
  EXPECT_EQ(stream->NextChar(), 'x');
  EXPECT_EQ(stream->CurrentChar(), 'y');
}

TEST(CheckStream, SeekEndSkipsBlanksOnly) {
  struct SeekCase {
    std::string bytes;
    bool atEnd;
    char stoppedAt;  // the look-ahead when not at the end
  };
  // clang-format off
  const std::vector<SeekCase> cases = {
      {"", true, 0},
      {"\r\n\r\n\n", true, 0},
      {" \t\r\n\x1A" "garbage", true, 0},
      {"  x ", false, 'x'},
      {"\n\f", false, '\f'},
      {std::string("\r\n\0", 3), false, '\0'},
      {"\v", false, '\v'},
  };
  // clang-format on
  for (const SeekCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    ScratchDir dir;
    const std::string path = dir.Write("out.txt", c.bytes);
    const auto stream = Opened(path, skOutput);
    EXPECT_EQ(stream->SeekEnd(), c.atEnd);
    if (!c.atEnd) {
      EXPECT_EQ(stream->Current, static_cast<unsigned char>(c.stoppedAt));
    }
  }
}

// The file is read through a 64 KiB buffer: skipping and the end test must carry across refills.
TEST(CheckStream, SkipsAcrossTheBufferBoundary) {
  for (const std::size_t blanks : {kBuffer - 1, kBuffer, kBuffer + 1, std::size_t{70000}}) {
    SCOPED_TRACE(blanks);
    ScratchDir dir;
    const std::string path = dir.Write("in.txt", std::string(blanks, ' ') + "x\n");
    const auto stream = Opened(path, skInput);
    stream->SkipChars(Blanks);
    EXPECT_EQ(stream->Current, 'x');
    EXPECT_EQ(stream->NextChar(), 'x');
    EXPECT_TRUE(stream->SeekEnd());
  }
}

TEST(CheckStream, EndMarkerOrPhysicalEndAtTheBufferBoundary) {
  struct BoundaryCase {
    std::size_t before;  // ordinary bytes before the end
    bool marker;         // a byte 26 and more bytes follow; otherwise the file ends there
  };
  // clang-format off
  const std::vector<BoundaryCase> cases = {
      {kBuffer - 1, true}, {kBuffer, true},      {kBuffer + 1, true}, {2 * kBuffer, true},
      {kBuffer - 1, false}, {kBuffer, false}, {kBuffer + 1, false}, {2 * kBuffer, false},
  };
  // clang-format on
  for (const BoundaryCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.before << (c.marker ? " then a byte 26" : ""));
    ScratchDir dir;
    std::string bytes(c.before, 'a');
    if (c.marker) bytes += "\x1A" + std::string(100, 'b');
    const std::string path = dir.Write("in.txt", bytes);
    const auto stream = Opened(path, skInput);
    EXPECT_EQ(Drain(*stream).size(), c.before);
  }
}

// A missing or unreadable input or answer file is no error at Open: the stream is empty.
TEST(CheckStream, MissingInputOrAnswerFileIsAnEmptyStream) {
  ScratchDir dir;
  const std::string missing = dir.PathOf("missing.txt");
  const std::string directory = dir.MakeDir("directory");
  for (const StreamKind kind : {skInput, skAnswer}) {
    for (const std::string& path : {missing, directory}) {
      SCOPED_TRACE(::testing::Message() << static_cast<int>(kind) << " " << path);
      const auto stream = Opened(path, kind);
      EXPECT_FALSE(stream->IsOpen);
      EXPECT_TRUE(stream->AtEnd());
      EXPECT_EQ(stream->Size, 0);
      EXPECT_TRUE(stream->SeekEnd());
    }
  }
}

// A name longer than a Text opens the file it names, not one named by its first 255 bytes.
TEST(CheckStream, LongPathIsOpenedWhole) {
  ScratchDir dir;
  const std::string name = std::string(200, 'd') + "/" + std::string(100, 'f');
  const std::string path = dir.Write(name, "long");
  ASSERT_GT(path.size(), 255u);
  const auto stream = Opened(path, skAnswer);
  EXPECT_TRUE(stream->IsOpen);
  EXPECT_EQ(Drain(*stream), "long");
}

// Close twice must not close a descriptor that has been handed to another file meanwhile, and
// Close on a stream never opened closes nothing. Close leaves the look-ahead as it was.
TEST(CheckStream, CloseTwiceOrNeverOpenedDoesNothing) {
  ScratchDir dir;
  const std::string firstPath = dir.Write("first.txt", "ab");
  const auto first = Opened(firstPath, skInput);
  first->Close();
  EXPECT_FALSE(first->IsOpen);
  EXPECT_EQ(first->Current, 'a');

  const std::string bigger(3 * kBuffer, 'z');
  const std::string secondPath = dir.Write("second.txt", bigger);
  const auto second = Opened(secondPath, skInput);
  first->Close();
  EXPECT_FALSE(first->IsOpen);
  CheckStream never;
  never.Close();
  EXPECT_FALSE(never.IsOpen);
  EXPECT_TRUE(never.AtEnd());
  const std::string missingPath = dir.PathOf("missing.txt");
  const auto missing = Opened(missingPath, skAnswer);
  missing->Close();
  missing->Close();

  EXPECT_EQ(Drain(*second), bigger) << "another stream's file was closed under it";
  second->Close();
}

// A stream opened again on another file reads that file from its first byte, whatever was left
// of the first one in the buffer, with or without a Close between.
// The lowest descriptor that open() hands out now.
int LowestFreeDescriptor() {
  const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ::close(fd);
  return fd;
}

TEST(CheckStream, OpenedAgainReadsOnlyTheNewFile) {
  struct ReopenCase {
    const char* what;
    std::string first;  // the first file's bytes; none: it does not exist
    bool exists;
    std::size_t taken;   // characters taken from it before opening again
    bool close;          // Close before opening again
    std::string second;  // the second file's bytes
  };
  // clang-format off
  const std::vector<ReopenCase> cases = {
      {"just opened", "first file\n", true, 0, true, "second\n"},
      {"part read", "first file\n", true, 3, true, "2nd"},
      {"part read, no Close", "first file\n", true, 3, false, "2nd"},
      {"longer than the buffer", std::string(kBuffer + 10, 'f'), true, 5, true, "short"},
      {"read to a byte 26", "ab\x1A" "cd", true, 2, true, "xyz"},
      {"second one empty", "first", true, 1, true, ""},
      {"first one missing", "", false, 0, true, "here"},
  };
  // clang-format on
  for (const ReopenCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const std::string firstPath =
        c.exists ? dir.Write("first.txt", c.first) : dir.PathOf("first.txt");
    const std::string secondPath = dir.Write("second.txt", c.second);
    const int lowest = LowestFreeDescriptor();
    const auto stream = Opened(firstPath, skInput);
    for (std::size_t i = 0; i < c.taken; ++i) stream->NextChar();
    if (c.close) stream->Close();
    stream->Open(secondPath, skAnswer);
    EXPECT_TRUE(stream->IsOpen);
    EXPECT_EQ(stream->Size, static_cast<std::int64_t>(c.second.size()));
    EXPECT_EQ(Drain(*stream), c.second);
    stream->Close();
    EXPECT_EQ(LowestFreeDescriptor(), lowest) << "both files are let go";
  }
}

// Close gives the file's descriptor back: none is left behind by Open and Close, and opening
// and closing a thousand times works where a process may hold only 32 descriptors.
TEST(CheckStream, CloseReleasesTheDescriptor) {
  ScratchDir dir;
  const std::string path = dir.Write("out.txt", "5 7\n");
  const int before = LowestFreeDescriptor();
  {
    const auto stream = Opened(path, skInput);
    EXPECT_NE(LowestFreeDescriptor(), before) << "the open stream holds a descriptor";
    stream->Close();
    EXPECT_EQ(LowestFreeDescriptor(), before);
  }
  const ChildResult r = RunInChild([&] {
    const rlimit few{32, 32};
    if (::setrlimit(RLIMIT_NOFILE, &few) != 0) return;
    for (int i = 0; i < 1000; ++i) {
      OutputFile.Open(path, skOutput);  // a file that cannot be opened ends the process
      if (OutputFile.ReadInteger() != 5) return;
      OutputFile.Close();
    }
    Note("1000 times");
    ::_exit(0);
  });
  EXPECT_EQ(r, (ChildResult{.exitCode = 0, .signal = 0, .err = "", .out = "1000 times"}));
}

// The failures that end the process, through a child.
struct EndCase {
  const char* what;
  StreamKind kind;
  std::string bytes;  // the file's content, in the child's working directory as "f.txt"
  bool missing;       // the file does not exist at all
  std::size_t taken;  // characters taken with NextChar before the failing call
  bool nextChar;      // the failing call is NextChar; otherwise CurrentChar
};

TEST(CheckStream, ReadingPastTheEndIsAFailure) {
  // clang-format off
  const std::vector<EndCase> cases = {
      {"empty output, CurrentChar", skOutput, "", false, 0, false},
      {"empty output, NextChar", skOutput, "", false, 0, true},
      {"output after its last character", skOutput, "ab", false, 2, true},
      {"output after a byte 26", skOutput, "a\x1A" "b", false, 1, false},
      {"empty answer, CurrentChar", skAnswer, "", false, 0, false},
      {"answer after its last character", skAnswer, "7", false, 1, true},
      {"missing answer", skAnswer, "", true, 0, true},
      {"input after its last character", skInput, "x", false, 1, false},
  };
  // clang-format on
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    if (!c.missing) dir.Write("f.txt", c.bytes);
    const ChildResult r = RunInChild([&] {
      if (::chdir(dir.Path().c_str()) != 0) return;
      CheckStream stream;
      stream.Open("f.txt", c.kind);
      for (std::size_t i = 0; i < c.taken; ++i) stream.NextChar();
      Note("reached");
      if (c.nextChar) {
        stream.NextChar();
      } else {
        stream.CurrentChar();
      }
    });
    const std::string comment =
        c.kind == skOutput ? std::string(kPastEnd) : std::string(kPastEnd) + " (f.txt)";
    EXPECT_EQ(r.exitCode, 5) << ::testing::PrintToString(r);
    EXPECT_EQ(r.out, "reached");
    EXPECT_EQ(r.err, ConsoleText(kFailure, comment));
  }
}

// A missing output file, or a directory in its place, is a presentation error at Open.
TEST(CheckStream, MissingOutputFileIsAPresentationError) {
  for (const bool directory : {false, true}) {
    SCOPED_TRACE(directory ? "a directory" : "no such file");
    ScratchDir dir;
    if (directory) dir.MakeDir("out.txt");
    const ChildResult r = RunInChild([&] {
      if (::chdir(dir.Path().c_str()) != 0) return;
      OutputFile.Open("out.txt", skOutput);
    });
    EXPECT_EQ(r.exitCode, 2) << ::testing::PrintToString(r);
    EXPECT_EQ(r.err, ConsoleText(kPresentation, Missing("out.txt")));
  }
}

// The message is a Text: a long output file name is cut, then the comment line once more.
TEST(CheckStream, MissingOutputFileMessageIsCut) {
  ScratchDir dir;
  const std::string name = std::string(150, 'd') + "/" + Letters(150);
  dir.MakeDir(std::string(150, 'd'));
  const ChildResult r = RunInChild([&] {
    if (::chdir(dir.Path().c_str()) != 0) return;
    OutputFile.Open(name, skOutput);
  });
  const std::string message = Missing(name);
  EXPECT_EQ(r.exitCode, 2) << ::testing::PrintToString(r);
  EXPECT_EQ(r.err, std::string(kPresentation) + " " + Cut(message, 254));
}

// A read that fails part-way through a file: the stream is opened on a file larger than its
// buffer, then the descriptor it holds is replaced by one of a directory, so the next refill
// fails. That is a failure in any file, never the end of the file; during the test for extra
// output it enters FinishCheck a second time, and the inner call ends the process.
struct ReadFailureCase {
  const char* what;
  StreamKind kind;
  bool finish;      // FinishCheck(rcOk) tests for extra output; otherwise ReadInteger
  bool resultFile;  // a result file is named
  std::string comment;
};

TEST(CheckStream, ReadFailingPartWayIsAFailure) {
  const std::string named = std::string(kReadError) + " (f.txt)";
  const std::vector<ReadFailureCase> cases = {
      {"output, extra-output test", skOutput, true, false, std::string(kReadError)},
      {"output, extra-output test, result file", skOutput, true, true, std::string(kReadError)},
      {"output, ReadInteger", skOutput, false, false, std::string(kReadError)},
      {"answer, ReadInteger", skAnswer, false, false, named},
      {"answer, ReadInteger, result file", skAnswer, false, true, named},
  };
  for (const ReadFailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    dir.Write("f.txt", std::string(kBuffer + 100, ' ') + "1\n");
    const ChildResult r = RunInChild([&] {
      if (::chdir(dir.Path().c_str()) != 0) return;
      // open() takes the lowest free descriptor: the one the stream is about to get.
      const int next = ::open("/dev/null", O_RDONLY);
      ::close(next);
      CheckStream& stream = c.kind == skOutput ? OutputFile : AnswerFile;
      stream.Open("f.txt", c.kind);
      const int directory = ::open(".", O_RDONLY | O_DIRECTORY);
      if (::dup2(directory, next) != next) return;
      if (c.resultFile) UseResultFile("res.txt");
      if (c.finish) FinishCheck(rcOk, Text("unused"));
      Note(std::to_string(stream.ReadInteger()));
    });
    EXPECT_EQ(r.exitCode, 5) << ::testing::PrintToString(r);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, ConsoleText(kFailure, c.comment));
    EXPECT_EQ(ReadFile(dir.PathOf("res.txt")), std::nullopt);
  }
}

}  // namespace
}  // namespace unit
