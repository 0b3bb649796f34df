// Lines read from a CheckStream: the line end test and the rest of a line.

#include "support/cp866.h"
#include "support/internal/read_messages.h"
#include "support/language.h"
#include "support/scan/line_scan.h"
#include "support/stream.h"

bool CheckStream::AtLineEnd() {
  Resume();
  if (AtEnd() || Current == '\n') return true;
  if (Current != '\r' || !IsOpen) return false;
  // The byte after the look-ahead: the next in the buffer, or the first of the next fetch (the
  // look-ahead itself is kept apart from the buffer, so fetching loses nothing).
  if (position_ == filled_ && !Refill()) return false;
  return buffer_[position_] == '\n';
}

bool CheckStream::SeekLineEnd() {
  SkipChars(CharSet(" \t"));
  return AtLineEnd();
}

void CheckStream::TakeLineFeed() {
  // On a pipe the byte after the line may not have been sent yet, nor ever be: it is fetched
  // when a read needs it.
  if (pipe_ && position_ == filled_) {
    pending_ = true;
    Current = ' ';
    return;
  }
  NextChar();
}

Text CheckStream::ReadLine() {
  Resume();
  if (AtEnd()) {
    StreamError(Say("Неожиданный конец файла, ожидалась строка"_cp866,
                    "Unexpected end of file, a line was expected"),
                rcPresentationError);
  }
  Text line;
  while (!AtLineEnd()) {
    if (line.Size() == Text::kCapacity) {
      StreamError(kTooLong, rcPresentationError);
    }
    line.Append(static_cast<char>(Current));
    // The bytes of the line already in the buffer join it in one step, as many as it can hold.
    const std::string_view ahead = Buffered();
    const auto* const start = reinterpret_cast<const unsigned char*>(ahead.data());
    const std::size_t room = Text::kCapacity - line.Size();
    const std::size_t n = static_cast<std::size_t>(
        FindLineStop(start, start + (ahead.size() < room ? ahead.size() : room)) - start);
    line.Append(ahead.substr(0, n));
    Pass(n);
  }
  if (!AtEnd()) {
    if (Current == '\r') NextChar();
    TakeLineFeed();
  }
  return line;
}
