// Tokens and integers read from a CheckStream.

#include "support/cp866.h"
#include "support/integer_syntax.h"
#include "support/stream.h"

// The byte of `after` that ends the token is left unread, and the token may be empty.
Text CheckStream::ReadToken(const CharSet& before, const CharSet& after) {
  SkipChars(before);
  Text token;
  while (!AtEnd() && !after.Contains(Current)) {
    // Append would silently drop a 256th byte, so the length is tested before that byte is taken;
    // exactly 255 bytes still pass.
    if (token.Size() == Text::kCapacity) {
      StreamError("Слишком длинная строка во входном файле"_cp866, rcPresentationError);
    }
    token.Append(static_cast<char>(NextChar()));
  }
  return token;
}

std::int32_t CheckStream::ReadInteger() {
  SkipChars(Blanks);
  if (AtEnd()) {
    StreamError("Неожиданный конец файла, ожидалось целое число"_cp866, rcPresentationError);
  }
  // Blanks are already skipped, so nothing more is skipped here.
  const Text token = ReadToken(CharSet(), Blanks);
  const std::optional<std::int32_t> value = ParseInteger(token.View());
  if (!value) {
    StreamError(Text("Вместо \""_cp866) + token.View() + "\" ожидалось целое число"_cp866,
                rcPresentationError);
  }
  return *value;
}
