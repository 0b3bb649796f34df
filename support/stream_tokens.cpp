// Tokens and integers read from a CheckStream.

#include <algorithm>

#include "support/integer_syntax.h"
#include "support/internal/read_messages.h"
#include "support/scan/blank_scan.h"
#include "support/stream.h"

Text CheckStream::ReadToken(const CharSet& before, const CharSet& after) {
  SkipChars(before);
  const HeldScanSet held = PreparedScan(after);
  const ScanSet& scan = *held;
  Text token;
  while (!AtEnd() && !after.Contains(Current)) {
    if (token.Size() == Text::kCapacity) {
      StreamError(kTooLong, rcPresentationError);
    }
    token.Append(static_cast<char>(Current));
    if (!IsOpen) continue;  // NextChar would keep the look-ahead
    // The bytes of the token already in the buffer join it in one step, as many as it can hold;
    // the byte after them becomes the look-ahead, read from the file only when the buffer is
    // used up: what NextChar would do one character at a time.
    const unsigned char* const start = buffer_ + position_;
    const unsigned char* const limit =
        buffer_ + std::min(filled_, position_ + (Text::kCapacity - token.Size()));
    const unsigned char* const stop = FindSetOrEnd(scan, start, limit);
    token.Append(std::string_view(reinterpret_cast<const char*>(start),
                                  static_cast<std::size_t>(stop - start)));
    position_ = static_cast<std::size_t>(stop - buffer_);
    Advance();
  }
  return token;
}

std::int32_t CheckStream::ReadInteger() {
  SkipChars(Blanks);
  if (AtEnd()) {
    StreamError(kNoInteger, rcPresentationError);
  }
  const Text token = ReadToken(CharSet(), Blanks);
  const std::optional<std::int32_t> value = ParseInteger(token.View());
  if (!value) {
    StreamError(NotAnInteger(token.View()), rcPresentationError);
  }
  return *value;
}
