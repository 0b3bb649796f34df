// Words and strings read from a CheckStream: a word from the check's set, and a token or a line
// of up to the check's length into a std::string.

#include <algorithm>

#include "support/cp866.h"
#include "support/format.h"
#include "support/internal/read_messages.h"
#include "support/language.h"
#include "support/messages.h"
#include "support/scan/blank_scan.h"
#include "support/scan/line_scan.h"
#include "support/stream.h"

namespace {

bool SameWord(std::string_view token, std::string_view word, WordCase rule) {
  if (token.size() != word.size()) return false;
  if (rule == wcExact) return token == word;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return std::equal(token.begin(), token.end(), word.begin(),
                    [&](char a, char b) { return lower(a) == lower(b); });
}

// ""YES", "NO" или "IMPOSSIBLE"", each word as Quoted shows it.
Text WordsText(std::span<const std::string_view> words) {
  Text text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) text.Append(i + 1 == words.size() ? Say(" или "_cp866, " or ") : ", ");
    text.Append(Quoted(words[i]).View());
  }
  return text;
}

// "Слово s длиннее 100 байт", "Token s is longer than 100 bytes" (the line's with `line`).
Text LongerThan(bool line, ReadName name, std::size_t maxLength) {
  Text message(line ? Say("Строка "_cp866, "Line ") : Say("Слово "_cp866, "Token "));
  message.Append(name);
  message.Append(Say(" длиннее "_cp866, " is longer than "));
  AppendUnsigned(message, maxLength);
  return message.Append(Say(" байт"_cp866, " bytes"));
}

}  // namespace

std::size_t CheckStream::ReadWord(std::span<const std::string_view> words, ReadName name,
                                  WordCase rule) {
  SkipChars(Blanks);
  if (AtEnd()) {
    StreamError(EndInsteadOf("ожидалось слово"_cp866, "a word", name), rcPresentationError);
  }
  // As much of the token as a match or the message needs, and one byte more to see that it goes
  // on: a longer token is no word, and its rest stays unread.
  std::size_t longest = kShownBytes;
  for (const std::string_view word : words) longest = std::max(longest, word.size());
  std::string token;
  token.reserve(longest + 1);
  while (token.size() <= longest && !AtEnd() && !Blanks.Contains(Current)) {
    token.push_back(static_cast<char>(NextChar()));
  }
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (SameWord(token, words[i], rule)) return i;
  }
  StreamError(Text(Say("Значение "_cp866, "Value ")) + name + " = " + Quoted(token) +
                  Say(" недопустимо, ожидалось "_cp866, " is not allowed, expected ") +
                  WordsText(words),
              rcWrongAnswer);
}

std::string CheckStream::ReadTokenUpTo(std::size_t maxLength, ReadName name) {
  SkipChars(Blanks);
  if (AtEnd()) {
    StreamError(EndInsteadOf("ожидалось слово"_cp866, "a token", name), rcPresentationError);
  }
  const HeldScanSet held = PreparedScan(Blanks);
  const ScanSet& scan = *held;
  std::string token;
  while (!AtEnd() && !Blanks.Contains(Current)) {
    if (token.size() == maxLength)
      StreamError(LongerThan(false, name, maxLength), rcPresentationError);
    token.push_back(static_cast<char>(Current));
    // The bytes of the token already in the buffer join it in one step, up to the bound.
    const std::string_view ahead = Buffered();
    const auto* const start = reinterpret_cast<const unsigned char*>(ahead.data());
    const std::size_t room = std::min(ahead.size(), maxLength - token.size());
    const auto n = static_cast<std::size_t>(FindSetOrEnd(scan, start, start + room) - start);
    token.append(ahead.substr(0, n));
    Pass(n);
  }
  return token;
}

std::string CheckStream::ReadLineUpTo(std::size_t maxLength, ReadName name) {
  Resume();
  if (AtEnd()) {
    StreamError(EndInsteadOf("ожидалась строка"_cp866, "a line", name), rcPresentationError);
  }
  std::string line;
  while (!AtLineEnd()) {
    if (line.size() == maxLength)
      StreamError(LongerThan(true, name, maxLength), rcPresentationError);
    line.push_back(static_cast<char>(Current));
    const std::string_view ahead = Buffered();
    const auto* const start = reinterpret_cast<const unsigned char*>(ahead.data());
    const std::size_t room = std::min(ahead.size(), maxLength - line.size());
    const auto n = static_cast<std::size_t>(FindLineStop(start, start + room) - start);
    line.append(ahead.substr(0, n));
    Pass(n);
  }
  if (!AtEnd()) {
    if (Current == '\r') NextChar();
    TakeLineFeed();
  }
  return line;
}
