#include "support/stream.h"

#include "support/blank_scan.h"
#include "support/cp866.h"

void CheckStream::Open(const platform::FileName& name, StreamKind kind) {
  Name = name.shown;
  Kind = kind;
  position_ = filled_ = 0;
  source_ = platform::OpenForReading(name.path);
  if (source_ != platform::kNoFile) {
    IsOpen = true;
    Size = FileLength(name);
    SetAtEnd(false);
    NextChar();
  } else {
    IsOpen = false;
    Size = 0;
    if (Kind == skOutput) StreamError(Text("Отсутствует файл "_cp866) + Name, rcPresentationError);
    SetAtEnd(true);
  }
}

void CheckStream::Close() {
  if (IsOpen) platform::CloseFile(source_);
  source_ = platform::kNoFile;
  IsOpen = false;
}

unsigned char CheckStream::CurrentChar() {
  if (AtEnd()) {
    if (!ReadPastEndAllowed) StreamError("Чтение после конца файла"_cp866, rcFail);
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
  const std::ptrdiff_t n = platform::ReadSome(source_, buffer_, kBufferSize);
  if (n < 0) StreamError("Ошибка чтения файла"_cp866, rcFail);  // never taken for the end
  position_ = 0;
  filled_ = static_cast<std::size_t>(n);
  return n > 0;
}

void CheckStream::Advance() {
  if (position_ == filled_ && !Refill()) {
    SetAtEnd(true);
    return;
  }
  const unsigned char next = buffer_[position_++];
  if (next == EndMarker) {
    SetAtEnd(true);
  } else {
    Current = next;
  }
}

namespace {

// The first byte from `p` that is a byte 26 or outside `set`, for any set.
const unsigned char* SkipSetBytes(const CharSet& set, const unsigned char* p,
                                  const unsigned char* end) {
  while (p < end && *p != EndMarker && set.Contains(*p)) ++p;
  return p;
}

}  // namespace

void CheckStream::SkipChars(const CharSet& set) {
  // The same as NextChar while the look-ahead is in the set, a buffer at a time: a byte 26 or a
  // byte outside the set stops the scan, and the file is read only when the scan has used up
  // every byte already in the buffer, exactly when NextChar would read.
  if (AtEnd() || !set.Contains(Current) || !IsOpen) {
    while (!AtEnd() && set.Contains(Current)) NextChar();
    return;
  }
  for (;;) {
    const unsigned char* const start = buffer_ + position_;
    const unsigned char* const end = buffer_ + filled_;
    const unsigned char* const stop =
        set == Blanks ? SkipBlankBytes(start, end) : SkipSetBytes(set, start, end);
    position_ = static_cast<std::size_t>(stop - buffer_);
    if (position_ < filled_) {
      Advance();  // the byte that stopped the scan becomes the look-ahead, or ends the file
      return;
    }
    if (!Refill()) {
      SetAtEnd(true);
      return;
    }
  }
}

bool CheckStream::SeekEnd() {
  SkipChars(Blanks);
  return AtEnd();
}

void CheckStream::StreamError(const Text& message, ResultCode code) const {
  if (Kind == skOutput) FinishCheck(code, message);
  FinishCheck(rcFail, Text(message) + " (" + Name + ")");
}

std::int64_t FileLength(const platform::FileName& name) {
  std::int64_t length = 0;
  if (!platform::MeasureFile(name.path, length)) {
    FinishCheck(rcFail, Text("Ошибка открытия файла "_cp866) + name.shown);
  }
  return length;
}
