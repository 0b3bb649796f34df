#include "support/stream.h"

#include "support/cp866.h"
#include "support/interaction.h"
#include "support/language.h"
#include "support/platform/file.h"
#include "support/protocols/protocol.h"
#include "support/scan/blank_scan.h"

void CheckStream::Reset(std::string_view name, StreamKind kind) {
  Close();  // a stream opened again lets its old file go
  Name = name;
  Kind = kind;
  position_ = filled_ = 0;
  fetched_ = 0;
  pipe_ = pending_ = false;
}

void CheckStream::Open(const platform::FileName& name, StreamKind kind) {
  Reset(name.shown, kind);
  source_ = platform::OpenForReading(name.path);
  if (source_ != platform::kNoFile) {
    IsOpen = true;
    Size = protocol::MeasureOpenedFile(name, source_);
    Start();
  } else {
    IsOpen = false;
    Size = 0;
    if (Kind == skOutput) {
      StreamError(Text(Say("Отсутствует файл "_cp866, "Missing file ")) + Name,
                  rcPresentationError);
    }
    SetAtEnd(true);
  }
}

void CheckStream::Attach(platform::FileHandle file, std::string_view name, StreamKind kind) {
  Reset(name, kind);
  source_ = file;
  IsOpen = true;
  Size = platform::HandleLength(file);
  Start();
}

void CheckStream::AttachPipe(platform::FileHandle file, std::string_view name, StreamKind kind) {
  Reset(name, kind);
  source_ = file;
  IsOpen = true;
  Size = 0;
  pipe_ = true;
  SetAtEnd(false);
  pending_ = true;
}

void CheckStream::Resume() {
  if (!pending_) return;
  pending_ = false;
  Advance();
}

void CheckStream::Start() {
  SetAtEnd(false);
  NextChar();
}

void CheckStream::Close() {
  if (IsOpen) platform::CloseFile(source_);
  source_ = platform::kNoFile;
  IsOpen = false;
}

unsigned char CheckStream::CurrentChar() {
  Resume();
  if (AtEnd()) {
    if (!ReadPastEndAllowed) {
      StreamError(Say("Чтение после конца файла"_cp866, "Reading past the end of the file"),
                  rcFail);
    }
    Current = EndMarker;
  }
  return Current;
}

unsigned char CheckStream::NextChar() {
  const unsigned char r = CurrentChar();
  if (IsOpen) Advance();
  return r;
}

bool CheckStream::Refill() {
  // The other side answers only what it has been sent: what is queued for it goes first.
  if (pipe_) {
    FlushToSolution();
    // A FIFO whose writer has not opened it yet would read as ended.
    if (fetched_ == 0 && !platform::AwaitBytes(source_)) {
      StreamError(Say("Ошибка чтения файла"_cp866, "File read error"), rcFail);
    }
  }
  const std::ptrdiff_t n = platform::ReadSome(source_, buffer_, kBufferSize);
  if (n < 0) {  // never taken for the end
    StreamError(Say("Ошибка чтения файла"_cp866, "File read error"), rcFail);
  }
  position_ = 0;
  filled_ = static_cast<std::size_t>(n);
  fetched_ += n;
  return n > 0;
}

void CheckStream::Advance() {
  if (position_ == filled_ && !Refill()) {
    SetAtEnd(true);
    return;
  }
  const unsigned char next = buffer_[position_++];
  if (next == EndMarker && protocol::EndMarkerEndsFile) {
    SetAtEnd(true);
  } else {
    Current = next;
  }
}

void CheckStream::SkipChars(const CharSet& set) {
  Resume();
  // The same as NextChar while the look-ahead is in the set, a buffer at a time: a byte 26 or a
  // byte outside the set stops the scan, and the file is read only when the scan has used up
  // every byte already in the buffer, exactly when NextChar would read.
  if (AtEnd() || !set.Contains(Current) || !IsOpen) {
    while (!AtEnd() && set.Contains(Current)) NextChar();
    return;
  }
  const HeldScanSet held = PreparedScan(set);
  const ScanSet& scan = *held;
  while (!AtEnd() && set.Contains(Current)) {
    const unsigned char* const stop = SkipSetBytes(scan, buffer_ + position_, buffer_ + filled_);
    position_ = static_cast<std::size_t>(stop - buffer_);
    if (position_ < filled_) {
      // The byte that stopped the scan becomes the look-ahead, or ends the file; a byte 26 that
      // is an ordinary byte of the set is skipped like the others, as the loop goes on.
      Advance();
    } else if (!Refill()) {
      SetAtEnd(true);
    }
  }
}

void CheckStream::Pass(std::size_t count) {
  position_ += count;
  if (IsOpen) Advance();
}

bool CheckStream::SeekEnd() {
  SkipChars(Blanks);
  return AtEnd();
}

void CheckStream::StreamError(const Text& message, ResultCode code) const {
  if (Kind == skOutput) {
    // A pipe that ended where a value was wanted: the solution has gone.
    if (pipe_ && atEnd_ && code == rcPresentationError) FinishCheck(rcWrongAnswer, SolutionEnded());
    FinishCheck(code, message);
  }
  FinishCheck(rcFail, Text(message) + " (" + Name + ")");
}

std::int64_t FileLength(const platform::FileName& name) {
  std::int64_t length = 0;
  if (!platform::MeasureFile(name.path, length)) {
    FinishCheck(rcFail, Text(Say("Ошибка открытия файла "_cp866, "File open error ")) + name.shown);
  }
  return length;
}
