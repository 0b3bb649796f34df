// CheckStream: the reader of one of the checker's three files, one character at a time, always
// holding the next character as its look-ahead.
//
// Every problem with the file becomes a verdict on the spot, judged by whose file it is: in the
// contestant's output file with the code the caller chose, in the jury's input or answer file
// always as a failure of the check. Nothing here returns an error: the process ends instead.
// A byte 26 ends the file; the bytes after it are never seen. The file is streamed through a
// fixed buffer inside the stream, so memory does not grow with the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/char_set.h"
#include "support/platform/file.h"
#include "support/report.h"
#include "support/text.h"

enum StreamKind : std::uint8_t { skInput = 0, skOutput = 1, skAnswer = 2 };

// As a look-ahead: no characters are left. As a byte in a file: the end of that file.
inline constexpr unsigned char EndMarker = 26;

// Whether reading past the end yields more end markers instead of a failure.
inline constexpr bool ReadPastEndAllowed = false;

class CheckStream {
 public:
  // A stream starts not open, at no file; Close on it does nothing.
  constexpr CheckStream() = default;
  CheckStream(const CheckStream&) = delete;
  CheckStream& operator=(const CheckStream&) = delete;

  // Opens the named file and loads its first character. A missing or unreadable output file is a
  // presentation error; a missing input or answer file leaves an empty stream. A file that
  // cannot be opened a second time with read and write access is a failure of the check.
  // `name` must stay valid for the life of the stream; on POSIX systems any NUL-terminated
  // string is a name.
  void Open(const platform::FileName& name, StreamKind kind);

  // Closes the file if it is open; errors are ignored.
  void Close();

  // Whether no characters are left: the look-ahead is the end marker. Reads nothing.
  bool AtEnd() const { return Current == EndMarker; }
  // Makes the look-ahead the end marker, or a space (not the end). Reads nothing.
  void SetAtEnd(bool atEnd) { Current = atEnd ? EndMarker : ' '; }

  // The look-ahead; reading it at the end is a failure ("Чтение после конца файла").
  unsigned char CurrentChar();

  // Returns the look-ahead and advances by one character. A failed read is a failure of the
  // check ("Ошибка чтения файла"), never the end of the file.
  unsigned char NextChar();

  // Skips characters of `set`; stops at the first other character or at the end. A failed read
  // is a failure of the check, as in NextChar.
  void SkipChars(const CharSet& set);

  // Skips Blanks and tells whether that reached the end.
  bool SeekEnd();

  // Skips characters of `before`, then takes characters up to the first one in `after` or the
  // end, which stays as look-ahead. A 256th character is "Слишком длинная строка во входном
  // файле" (a presentation error in the output file).
  Text ReadToken(const CharSet& before, const CharSet& after);

  // The next signed 32-bit integer: blanks are skipped, then one token is read and converted.
  // An end instead of a token, or a token that is not an integer, is a presentation error in the
  // output file and a failure naming the file in the input or answer file; the blank that ended
  // the token stays as look-ahead.
  std::int32_t ReadInteger();

  // Ends the process: in the output file with `code` and `message`; in the input or answer file
  // with a failure whose message names the file.
  [[noreturn]] void StreamError(const Text& message, ResultCode code) const;

  // Kind: whose file it is, which decides how its problems are judged. Current: the look-ahead,
  // or EndMarker when nothing is left. IsOpen: whether the file is open (false when it could
  // not be opened).
  std::string_view Name;         // the file name as messages show it
  StreamKind Kind = skInput;
  unsigned char Current = EndMarker;
  bool IsOpen = false;
  std::int64_t Size = 0;         // the file's length in bytes, measured at Open

  // The file is read through a buffer of this many bytes: at most this much is asked of the
  // file at a time, and only when every byte already fetched has been taken.
  static constexpr std::size_t kBufferSize = 64 * 1024;

 private:
  // Fetches the next bytes of the file into the buffer: false at the physical end.
  bool Refill();
  // Takes the next byte of the file as look-ahead, or the end.
  void Advance();

  platform::FileHandle source_ = platform::kNoFile;
  std::size_t position_ = 0;  // the next unread byte in buffer_
  std::size_t filled_ = 0;    // the bytes in buffer_
  unsigned char buffer_[kBufferSize]{};
};

// Measures the named file by opening it a second time with read and write access. A file that
// cannot be opened so is a failure of the check ("Ошибка открытия файла " and its name).
std::int64_t FileLength(const platform::FileName& name);
