#include "support/real_token.h"

#include <string_view>

#include "support/byte_runs.h"

namespace {

// The loop of both takes; `whileReal` stops it once the bytes taken cannot be a real.
void Take(CheckStream& stream, const CharSet& ends, RealReader& reader, bool whileReal) {
  while ((!whileReal || reader.Possible()) && !stream.AtEnd() && !ends.Contains(stream.Current)) {
    // The look-ahead, then every byte after it in the buffer up to one that may end the token
    // (a byte 26 among them: Pass decides whether it ends the file).
    const char first = static_cast<char>(stream.Current);
    reader.Take(std::string_view(&first, 1));
    const std::string_view ahead = stream.Buffered();
    const std::size_t n = OutsidePrefix(ahead, ends);
    reader.Take(ahead.substr(0, n));
    stream.Pass(n);
  }
}

}  // namespace

void TakeTokenInto(CheckStream& stream, const CharSet& ends, RealReader& reader) {
  Take(stream, ends, reader, false);
}

void TakeTokenWhileReal(CheckStream& stream, const CharSet& ends, RealReader& reader) {
  Take(stream, ends, reader, true);
}

std::optional<double> TakeReal(CheckStream& stream, const CharSet& ends) {
  RealReader reader;
  TakeTokenInto(stream, ends, reader);
  return reader.Value();
}
