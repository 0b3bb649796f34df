// CheckStream: the reader of one of the checker's three files, one character at a time, always
// holding the next character as its look-ahead.
//
// Every problem with the file becomes a verdict on the spot, judged by whose file it is: in the
// contestant's output file with the code the caller chose, in the jury's input or answer file
// always as a failure of the check. Nothing here returns an error: the process ends instead.
// Where the build's judging protocol says so (the original protocol), a byte 26 ends the file
// and the bytes after it are never seen; in every other protocol it is an ordinary byte. The
// file is streamed through a fixed buffer inside the stream, so memory does not grow with the
// file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/char_set.h"
#include "support/file_name.h"
#include "support/integer_set.h"
#include "support/read_name.h"
#include "support/report.h"
#include "support/text.h"

enum StreamKind : std::uint8_t { skInput = 0, skOutput = 1, skAnswer = 2 };

// How ReadWord compares a token with its words: byte for byte, or ASCII letters in either case.
enum WordCase : std::uint8_t { wcExact = 0, wcAnyCase = 1 };

// The look-ahead once no characters are left. As a byte in a file it ends the file in the
// original protocol only.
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
  // presentation error; a missing input or answer file leaves an empty stream. In the original
  // protocol a file that cannot be opened a second time with read and write access is a failure
  // of the check; elsewhere its length comes from the open handle. `name` must stay valid for
  // the life of the stream; on POSIX systems any NUL-terminated string is a name.
  void Open(const platform::FileName& name, StreamKind kind);

  // Reads `file`, already open (standard input), under the name `name`, and loads its first
  // character; its length comes from the handle. Close closes it.
  void Attach(platform::FileHandle file, std::string_view name, StreamKind kind);

  // Reads `file`, a pipe from the other side of an interaction, under the name `name`: nothing
  // is read until a read needs it, and a read takes no byte past the one that ends its value
  // (the blank after a token stays as look-ahead; the line feed of a line is taken without
  // waiting for the byte after it). Before waiting for bytes it flushes what is queued for the
  // solution (support/interaction.h). An end of the pipe where a value was wanted is a wrong
  // answer saying that the solution ended (SolutionEnded). Size is 0. On such a stream Current
  // and AtEnd are known only once a read has looked (SeekEnd, CurrentChar).
  void AttachPipe(platform::FileHandle file, std::string_view name, StreamKind kind);
  [[nodiscard]] bool IsPipe() const { return pipe_; }

  // The open file, or platform::kNoFile.
  [[nodiscard]] platform::FileHandle Handle() const { return source_; }

  // Closes the file if it is open; errors are ignored.
  void Close();

  // Whether no characters are left (the look-ahead is then the end marker). Reads nothing. A
  // look-ahead of byte 26 that is an ordinary byte is not the end.
  [[nodiscard]] bool AtEnd() const { return atEnd_; }
  // Makes the look-ahead the end marker and the stream at its end, or a space (not the end).
  // Reads nothing.
  void SetAtEnd(bool atEnd) {
    atEnd_ = atEnd;
    Current = atEnd ? EndMarker : ' ';
  }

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
  [[nodiscard]] Text ReadToken(const CharSet& before, const CharSet& after);

  // The next signed 32-bit integer: blanks are skipped, then one token is read and converted.
  // An end instead of a token, or a token that is not an integer, is a presentation error in the
  // output file and a failure naming the file in the input or answer file; the blank that ended
  // the token stays as look-ahead.
  [[nodiscard]] std::int32_t ReadInteger();

  // The next signed 64-bit integer, read as ReadInteger reads: blanks, then one token by the
  // 64-bit integer syntax (from -2^63 to 2^63 - 1, or "$" and up to 16 significant hexadecimal
  // digits). The same verdicts and messages as ReadInteger; the blank that ended the token stays
  // as look-ahead.
  [[nodiscard]] std::int64_t ReadInteger64();

  // The next integer, as ReadInteger or ReadInteger64 read it, that must lie in [min, max]
  // (both included). A value outside is a wrong answer in the output file and a failure naming
  // the file in the input or answer file; the comment names the value, `name` and the range:
  // "Значение n = 1001 вне диапазона [1, 1000]". Every other fault is judged as in ReadInteger.
  // REQUIRES: min <= max.
  [[nodiscard]] std::int32_t ReadIntegerInRange(std::int32_t min, std::int32_t max, ReadName name);
  [[nodiscard]] std::int64_t ReadInteger64InRange(std::int64_t min, std::int64_t max,
                                                  ReadName name);

  // The next real number: blanks are skipped, then one token is read and converted by the real
  // syntax (support/real_syntax.h: "12", "-12.", ".5", "1.5e-3"; no "inf", "nan" or hexadecimal;
  // a value too large for a double is no real, one too small becomes a subnormal or zero). An
  // end instead of a token, or a token that is not a real, is a presentation error in the output
  // file ("Неожиданный конец файла, ожидалось вещественное число", "Вместо "x" ожидалось
  // вещественное число") and a failure naming the file in the input or answer file; the blank
  // that ended the token stays as look-ahead.
  [[nodiscard]] double ReadReal();

  // The next real, as ReadReal reads it, that must lie in [min, max] (both included); outside
  // is judged as in ReadIntegerInRange, the values shown in their shortest form.
  //
  // The range reads name the value in every message: an end or a token that is no number of
  // the kind gives "Неожиданный конец файла, ожидалось целое число n" and "Вместо "x" ожидалось
  // целое число n" (an empty name: the messages of ReadInteger and ReadReal).
  // REQUIRES: min <= max.
  [[nodiscard]] double ReadRealInRange(double min, double max, ReadName name);

  // The reads of values with a name. Every message names the value, the early end and a token
  // that is no value of the kind included: "Неожиданный конец файла, ожидалось целое число
  // p[3]"; the name is a ReadName (support/read_name.h): a literal, a string, or a Text such as
  // Formatted("p[{}]", i) or Indexed("p", i). Each is judged as the reads above: a malformed
  // value is a presentation error in the output file, a value not allowed a wrong answer there,
  // and either a failure naming the file in the input or answer file.
  //
  // `n` values into a vector, as ReadInteger64InRange and ReadRealInRange read them, the value
  // at position i (from 1) named Indexed(name, i): "Значение a[3] = 0 вне диапазона [1, 9]". The
  // vector grows with the values read, never ahead of the file. REQUIRES: min <= max.
  [[nodiscard]] std::vector<std::int64_t> ReadIntegers(std::size_t n, std::int64_t min,
                                                       std::int64_t max, ReadName name);
  [[nodiscard]] std::vector<double> ReadReals(std::size_t n, double min, double max, ReadName name);

  // The next integer, as ReadInteger64 reads it, that must be one of `allowed`'s values; outside
  // them, the message shows every part in the check's order: "Значение k = 0 недопустимо,
  // ожидалось -1 или [1, 5]" (a set of one range gives ReadInteger64InRange's message). An
  // Overfull set is a failure of the check.
  [[nodiscard]] std::int64_t ReadIntegerIn(const IntegerSet& allowed, ReadName name);

  // The next token, which must be one of `words`: their index. Blanks are skipped, then the
  // token is compared byte for byte (wcAnyCase: ASCII letters in either case; other bytes, the
  // Russian letters among them, exactly). A token of none of them is a wrong answer in the
  // output file, shown as Quoted shows a token, with every word allowed: "Значение answer =
  // "MAYBE" недопустимо, ожидалось "YES", "NO" или "IMPOSSIBLE"". Only as many bytes of the
  // token are taken as a match or that message needs; the rest stays unread. An end instead of
  // a token is a presentation error ("ожидалось слово answer"). The words are bytes, compared
  // with the file's as they are (a Russian word in a UTF-8 file is its UTF-8 bytes).
  // REQUIRES: `words` is not empty.
  [[nodiscard]] std::size_t ReadWord(std::span<const std::string_view> words, ReadName name,
                                     WordCase rule = wcExact);
  [[nodiscard]] std::size_t ReadWord(std::initializer_list<std::string_view> words, ReadName name,
                                     WordCase rule = wcExact) {
    return ReadWord(std::span<const std::string_view>(words.begin(), words.size()), name, rule);
  }

  // The next token (blanks skipped, up to a blank or the end, which stays as look-ahead) or the
  // rest of the line (as ReadLine takes it), of at most `maxLength` bytes, into a string. A
  // longer one is a presentation error in the output file ("Слово s длиннее 100 байт", "Строка s
  // длиннее 100 байт"), as is an end instead of it; the bytes after the bound are never read.
  [[nodiscard]] std::string ReadTokenUpTo(std::size_t maxLength, ReadName name);
  [[nodiscard]] std::string ReadLineUpTo(std::size_t maxLength, ReadName name);

  // Whether the look-ahead ends a line: a line feed, a carriage return directly followed by a
  // line feed, or the end. A lone carriage return is an ordinary character. Moves nothing; to
  // see the byte after a carriage return it may read the file (a failed read is a failure of the
  // check, as in NextChar).
  [[nodiscard]] bool AtLineEnd();

  // Skips spaces and tabs and tells whether that reached the end of a line (AtLineEnd): the line
  // end stays as look-ahead.
  bool SeekLineEnd();

  // The rest of the line: the characters up to the line end (a line feed, or a carriage return
  // and a line feed) or the end of the file, which are taken but not returned. The look-ahead is
  // then the first character of the next line, or the end. At the end of the file there is no
  // line: "Неожиданный конец файла, ожидалась строка"; a 256th character is "Слишком длинная
  // строка во входном файле"; both a presentation error in the output file and a failure naming
  // the file in the input or answer file.
  [[nodiscard]] Text ReadLine();

  // The byte offset of the look-ahead in the file, counted from 0: the bytes taken before it. At
  // the end it is the number of bytes taken in all, a byte 26 that ended the file among them.
  // Reads nothing.
  [[nodiscard]] std::int64_t Offset() const {
    // A pipe's look-ahead not loaded yet is no byte taken: it is still in the pipe or buffer.
    return fetched_ - static_cast<std::int64_t>(filled_ - position_) -
           (AtEnd() || pending_ ? 0 : 1);
  }

  // The fast path for scans that can run long: Buffered() is the bytes after the look-ahead that
  // are already in the buffer (none when the stream is not open), and Pass(count) takes the
  // look-ahead and the first `count` of those bytes, then loads the next look-ahead as NextChar
  // does (from the file only when the buffer is used up; a byte 26 ends the file where the
  // protocol says so). A scan that stops at a byte 26 hands it over through Pass, never deciding
  // itself whether it ends the file. Buffered() reads nothing and stays valid until the next
  // operation on the stream.
  // REQUIRES for Pass: !AtEnd() and count <= Buffered().size().
  [[nodiscard]] std::string_view Buffered() const {
    return {reinterpret_cast<const char*>(buffer_) + position_, filled_ - position_};
  }
  void Pass(std::size_t count);
  // The same bytes with the look-ahead before them, when it is the byte of the buffer before
  // them (as it is while the stream is open and not at its end); else nothing.
  [[nodiscard]] std::string_view BufferedWithCurrent() const {
    if (atEnd_ || position_ == 0 || buffer_[position_ - 1] != Current) return {};
    return {reinterpret_cast<const char*>(buffer_) + position_ - 1, filled_ - position_ + 1};
  }

  // Ends the process: in the output file with `code` and `message`; in the input or answer file
  // with a failure whose message names the file.
  [[noreturn]] void StreamError(const Text& message, ResultCode code) const;

  // Kind: whose file it is, which decides how its problems are judged. Current: the look-ahead,
  // EndMarker when nothing is left (and then AtEnd). IsOpen: whether the file is open (false when
  // it could not be opened).
  std::string_view Name;  // the file name as messages show it
  StreamKind Kind = skInput;
  unsigned char Current = EndMarker;
  bool IsOpen = false;
  std::int64_t Size = 0;  // the file's length in bytes, measured at Open

  // The file is read through a buffer of this many bytes: at most this much is asked of the
  // file at a time, and only when every byte already fetched has been taken.
  static constexpr std::size_t kBufferSize = 64 * 1024;

 private:
  // Fetches the next bytes of the file into the buffer: false at the physical end.
  bool Refill();
  // Takes the next byte of the file as look-ahead, or the end.
  void Advance();

  // Lets the file held before go, and starts the stream anew, empty, as `name` of `kind`.
  void Reset(std::string_view name, StreamKind kind);

  // Loads the first character of the file just opened as source_.
  void Start();
  // Loads the look-ahead a pipe stream has left for later.
  void Resume();
  // Takes the line feed that ends a line: on a pipe, without waiting for the byte after it.
  void TakeLineFeed();

  bool atEnd_ = true;
  bool pipe_ = false;     // a pipe read without look-ahead (AttachPipe)
  bool pending_ = false;  // a pipe's look-ahead not loaded yet: Current is a stand-in blank
  platform::FileHandle source_ = platform::kNoFile;
  std::size_t position_ = 0;  // the next unread byte in buffer_
  std::size_t filled_ = 0;    // the bytes in buffer_
  std::int64_t fetched_ = 0;  // the bytes fetched from the file in all, buffer_ included
  unsigned char buffer_[kBufferSize]{};
};

// Measures the named file by opening it a second time with read and write access (the original
// protocol's rule). A file that cannot be opened so is a failure of the check ("Ошибка открытия
// файла " and its name).
std::int64_t FileLength(const platform::FileName& name);
