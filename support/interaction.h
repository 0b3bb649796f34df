// Interaction: the interactor's side of a conversation with the solution, over two pipes.
//
// StartInteractor starts the process as the build's judging protocol starts an interactor; the
// solution's messages are then OutputFile, a pipe stream (CheckStream::AttachPipe) that never
// waits for a byte its reads do not need, with the reads and verdicts of a check's output file.
// ToSolution queues what goes to the solution and sends it with one write per flush; a read
// that has to wait for the solution flushes first, and so does every verdict. Memory stays
// bounded: the queue holds at most kQueueSize bytes, and a fuller one is flushed.
//
// The solution ending early is its own fault, never a failure of the check: a write that finds
// the solution gone, or an end of its output where a value was wanted, is a wrong answer with
// SolutionEnded's comment, "The solution ended before answering query 17", where the queries
// are counted as the flushes that sent bytes (the first message to the solution is query 1).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/file_name.h"
#include "support/text.h"

// StartCheck for an interactor: the command line and files the build's protocol gives an
// interactor, InputFile and AnswerFile opened from them (docs/writing-an-interactor.md):
//   original:        <input file> <output file> <answer file> [<result file>]
//   problem package: <input file> <answer file> <feedback directory> [arguments]
//   Polygon family:  <input file> <output file> [<answer file>]
//   ejudge:          <input file> <output file> [<answer file>]
//   CMS (a manager): <FIFO from the solution> <FIFO to the solution>, the input file on
//                    standard input
// The solution is on standard input and standard output, but in CMS, where it is on the two
// FIFOs. Where no answer file is given, AnswerFile is not open: reading it is a failure of the
// check. `argv` must live until the end.
void StartInteractor(int argc, char* argv[]);

class SolutionWriter {
 public:
  static constexpr std::size_t kQueueSize = 64 * 1024;

  // Where the messages go; standard output unless told otherwise.
  void SetTarget(platform::FileHandle target) { target_ = target; }

  // Queue bytes, an integer in decimal, or a real in its shortest form; a queue that would
  // overflow is flushed first (a longer piece goes in several writes).
  SolutionWriter& Write(std::string_view bytes);
  SolutionWriter& Write(std::int64_t value);
  SolutionWriter& WriteReal(double value);
  // The same followed by a line feed.
  SolutionWriter& WriteLine(std::string_view bytes = {});
  SolutionWriter& WriteLine(std::int64_t value);

  // Sends what is queued with one write (nothing when the queue is empty). A solution gone is a
  // wrong answer with SolutionEnded's comment.
  void Flush();
  // Flush that ignores a failed write: for a verdict already decided.
  void FlushQuietly();

  // The flushes that sent bytes so far.
  [[nodiscard]] std::uint64_t Queries() const { return queries_; }

 private:
  bool Send();

  platform::FileHandle target_ = platform::kNoFile;
  std::size_t queued_ = 0;
  std::uint64_t queries_ = 0;
  char queue_[kQueueSize]{};
};

extern SolutionWriter ToSolution;

// What the interactor leaves for the checker the judge runs after it: the output file of the
// protocols that name one (the original, the Polygon family, ejudge), created with these bytes
// at every verdict but a failure, even when nothing was written. One that cannot be created, or
// is the input or answer file, turns the verdict into a failure. In the protocols without a
// checker after the interactor (the problem package, CMS) the bytes go nowhere. The bytes are
// kept in memory until the verdict.
class OutputFileWriter {
 public:
  OutputFileWriter& Write(std::string_view bytes);
  OutputFileWriter& Write(std::int64_t value);
  OutputFileWriter& WriteReal(double value);
  OutputFileWriter& WriteLine(std::string_view bytes = {});
  OutputFileWriter& WriteLine(std::int64_t value);

  // The bytes written so far.
  [[nodiscard]] std::string_view Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

extern OutputFileWriter ToOutputFile;

// Ends this pass of a multi-pass problem accepted and asks the judge to run the solution again,
// with `input` as the next pass's input file (and, for an interactor, its input file): the
// problem-package protocol writes it as nextpass.in into the feedback directory beside the
// judge message (`comment`) and exits with 42. No other protocol runs passes: there it is a
// failure of the check. The formatted form is in support/verdicts.h.
[[noreturn]] void RequestNextPass(std::string_view input, const Text& comment = Text());

// Flushes ToSolution; what a pipe stream does before it waits for bytes.
void FlushToSolution();

// "The solution ended before answering query N", N the queries sent so far.
[[nodiscard]] Text SolutionEnded();
