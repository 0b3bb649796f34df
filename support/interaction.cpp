/*
 * Carries what an interactor writes: bytes for the solution wait in ToSolution until a flush,
 * bytes for ToOutputFile pile up in memory. Numbers become text first, so each writer has one
 * byte-level Write that the others go through. A failed send ends the check from Flush, with a
 * comment built from ToSolution's own count.
 */
#include "support/interaction.h"

#include <charconv>
#include <cstring>

#include "support/cp866.h"
#include "support/format.h"
#include "support/language.h"
#include "support/protocols/interactor.h"
#include "support/protocols/protocol.h"
#include "support/report.h"

SolutionWriter ToSolution;
OutputFileWriter ToOutputFile;

// The default target is set before protocol::Start, so a protocol that talks over other handles
// can still replace it.
void StartInteractor(int argc, char* argv[]) {
  protocol::StartsInteractor = true;
  ToSolution.SetTarget(platform::StandardOutput());
  protocol::Start(argc, argv);
}

OutputFileWriter& OutputFileWriter::Write(std::string_view bytes) {
  bytes_.append(bytes);
  return *this;
}

OutputFileWriter& OutputFileWriter::Write(std::int64_t value) {
  // The longest value, "-9223372036854775808", takes 20 characters, so to_chars cannot run out of
  // room and its error code is not looked at.
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return Write(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

OutputFileWriter& OutputFileWriter::WriteReal(double value) {
  return Write(RealText(value).View());
}

OutputFileWriter& OutputFileWriter::WriteLine(std::string_view bytes) {
  return Write(bytes).Write(std::string_view("\n"));
}

OutputFileWriter& OutputFileWriter::WriteLine(std::int64_t value) {
  return Write(value).Write(std::string_view("\n"));
}

void RequestNextPass(std::string_view input, const Text& comment) {
  if (!protocol::KeepNextPass(input)) {
    FinishCheck(rcFail, Text(Say("Этот протокол не запускает решение повторно"_cp866,
                                 "This protocol runs no further pass")));
  }
  FinishCheck(rcOk, comment);
}

SolutionWriter& SolutionWriter::Write(std::string_view bytes) {
  // With 65530 bytes queued, 10 more put 6 into the queue, flush it and leave 4 queued. A piece
  // that fits exactly stays queued.
  while (bytes.size() > kQueueSize - queued_) {
    const std::size_t room = kQueueSize - queued_;
    std::memcpy(queue_ + queued_, bytes.data(), room);
    queued_ += room;
    bytes.remove_prefix(room);
    Flush();
  }
  std::memcpy(queue_ + queued_, bytes.data(), bytes.size());
  queued_ += bytes.size();
  return *this;
}

SolutionWriter& SolutionWriter::Write(std::int64_t value) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return Write(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

SolutionWriter& SolutionWriter::WriteReal(double value) { return Write(RealText(value).View()); }

SolutionWriter& SolutionWriter::WriteLine(std::string_view bytes) {
  return Write(bytes).Write(std::string_view("\n"));
}

SolutionWriter& SolutionWriter::WriteLine(std::int64_t value) {
  return Write(value).Write(std::string_view("\n"));
}

bool SolutionWriter::Send() {
  if (queued_ == 0) return true;
  const std::string_view bytes(queue_, queued_);
  // Emptied and counted before the write: a verdict that flushes again after a failure finds
  // nothing to send, and SolutionEnded's number includes the message that failed.
  queued_ = 0;
  ++queries_;
  return platform::WriteAll(target_, bytes);
}

void SolutionWriter::Flush() {
  if (!Send()) FinishCheck(rcWrongAnswer, SolutionEnded());
}

void SolutionWriter::FlushQuietly() { (void)Send(); }

void FlushToSolution() { ToSolution.Flush(); }

Text SolutionEnded() {
  return Text(Say("Решение завершилось, не ответив на запрос "_cp866,
                  "The solution ended before answering query ")) +
         UnsignedText(ToSolution.Queries());
}
