/*
 * Turns UTF-8 into the code page 866 bytes that tests compare with, and back again. Both
 * converters try iconv(3) first; when it reports the pair of encodings as unsupported, they go
 * through a glyph table filled by one run of the iconv program. The message builders join
 * converted Russian pieces with names and tokens taken as raw bytes, and where the length limit
 * applies, Cut trims the joined text, not its parts. A conversion that fails aborts the process,
 * so the builders have no error to handle.
 */
#include "tests/support/texts.h"

#include <iconv.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tests {

namespace {

// The iconv program's conversion of `text`; any failure ends the test process.
std::string ByProgram(const char* fromCode, const char* toCode, std::string_view text) {
  // `in` carries the text to the child and `out` brings the result back. Each process must close
  // the ends it does not use: a write end of `in` left open would keep iconv waiting for more
  // input, and one of `out` would keep the read loop below from seeing the end.
  int in[2], out[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0) std::abort();
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::close(in[0]), ::close(in[1]), ::close(out[0]), ::close(out[1]);
    ::execlp("iconv", "iconv", "-f", fromCode, "-t", toCode, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  // The text is far shorter than a pipe holds, so all of it is written before anything is read.
  const bool written =
      ::write(in[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(in[1]);
  std::string converted;
  char chunk[4096];
  // Reads until the child closes its output, and only then waits for it; waiting first could hang
  // on a child blocked by a full pipe.
  for (ssize_t n; (n = ::read(out[0], chunk, sizeof chunk)) > 0;) converted.append(chunk, n);
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // An iconv that could not be started arrives here too, as exit status 127.
  if (!written || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "the iconv program cannot convert from %s to %s\n", fromCode, toCode);
    std::abort();
  }
  return converted;
}

// For a build whose iconv(3) has no CP866 (a statically linked C library finds no conversion
// modules, as in the arm64 build under an emulator): the UTF-8 character of each of the 256 bytes,
// from one run of the iconv program, and each conversion character by character through it.
const std::string* ProgramGlyphs() {
  // Filled on first use, which may come before main, since the header's constants call Cp866 while
  // they are initialised.
  static const std::string* const glyphs = [] {
    static std::string table[256];
    std::string all;
    // In ascending order, so that the n-th character of the result belongs to byte n.
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    const std::string utf8 = ByProgram("CP866", "UTF-8", all);
    std::size_t at = 0;
    for (std::string& glyph : table) {
      const auto lead = static_cast<unsigned char>(utf8[at]);
      // The lead byte gives the length of the character: byte 0x80 converts to D0 90, and 0xD0 is
      // below 0xE0, so two bytes are taken.
      const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      glyph = utf8.substr(at, length);
      at += length;
    }
    if (at != utf8.size()) std::abort();
    return table;
  }();
  return glyphs;
}

std::string Utf8ByProgram(std::string_view cp866) {
  std::string utf8;
  // Without the cast, a byte from 0x80 up would be a negative index where char is signed.
  for (char c : cp866) utf8 += ProgramGlyphs()[static_cast<unsigned char>(c)];
  return utf8;
}

// Searches the table at each position for the glyph that the rest of the text starts with. No
// UTF-8 character is the beginning of another, so at most one can match. D0 90 31 matches glyph
// 0x80, moves on two bytes, then matches 0x31: the result is 80 31.
std::string Cp866ByProgram(std::string_view utf8) {
  std::string cp866;
  for (std::size_t at = 0; at < utf8.size();) {
    int found = -1;
    for (int c = 0; c < 256 && found < 0; ++c) {
      if (utf8.substr(at).starts_with(ProgramGlyphs()[c])) found = c;
    }
    if (found < 0) {
      std::fprintf(stderr, "not in code page 866: \"%.*s\"\n", static_cast<int>(utf8.size()),
                   utf8.data());
      std::abort();
    }
    cp866 += static_cast<char>(found);
    at += ProgramGlyphs()[found].size();
  }
  return cp866;
}

}  // namespace

std::string Cp866(std::string_view utf8) {
  const iconv_t converter = ::iconv_open("CP866", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    // EINVAL means that iconv has no such conversion; any other error is fatal.
    if (errno == EINVAL) return Cp866ByProgram(utf8);
    std::fprintf(stderr, "iconv cannot convert UTF-8 to CP866: %s\n", std::strerror(errno));
    std::abort();
  }
  std::string in(utf8);
  std::string out(in.size(), '\0');  // never longer than its UTF-8
  char* from = in.data();
  std::size_t fromLeft = in.size();
  char* to = out.data();
  std::size_t toLeft = out.size();
  if (::iconv(converter, &from, &fromLeft, &to, &toLeft) == static_cast<std::size_t>(-1)) {
    std::fprintf(stderr, "iconv cannot convert \"%s\" to CP866: %s\n", in.c_str(),
                 std::strerror(errno));
    std::abort();
  }
  ::iconv_close(converter);
  // iconv lowers `toLeft` by what it wrote, so this drops the unused tail: two Cyrillic letters
  // take 4 bytes in, leave 2 of 4 unused, and 2 are kept.
  out.resize(out.size() - toLeft);
  return out;
}

std::string Utf8(std::string_view cp866) {
  const iconv_t converter = ::iconv_open("UTF-8", "CP866");
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    if (errno == EINVAL) return Utf8ByProgram(cp866);
    std::fprintf(stderr, "iconv cannot convert CP866 to UTF-8: %s\n", std::strerror(errno));
    std::abort();
  }
  std::string in(cp866);
  std::string out(in.size() * 3, '\0');  // at most three bytes a character
  char* from = in.data();
  std::size_t fromLeft = in.size();
  char* to = out.data();
  std::size_t toLeft = out.size();
  if (::iconv(converter, &from, &fromLeft, &to, &toLeft) == static_cast<std::size_t>(-1)) {
    std::fprintf(stderr, "iconv cannot convert code page 866 to UTF-8: %s\n", std::strerror(errno));
    std::abort();
  }
  ::iconv_close(converter);
  out.resize(out.size() - toLeft);
  return out;
}

std::string Cut(std::string_view text, std::size_t n) { return std::string(text.substr(0, n)); }

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

// The alphabet starts over after z: Letters(28) ends in "zab".
std::string Letters(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

// Runs while kPartialA and kPartialB are being initialised, so it builds its text without the
// header's other constants.
std::string PartialText(std::string_view number) {
  return "PC" + std::string(number) + Cp866(" Частично верный ответ");
}

// A long token pushes the ending out: kInstead takes 8 bytes, so from a token of 247 bytes on,
// nothing of kExpectedInteger is left.
std::string NotInteger(std::string_view token) {
  return Cut(kInstead + std::string(token) + kExpectedInteger);
}

std::string Missing(std::string_view name) {
  return Cut(Cp866("Отсутствует файл ") + std::string(name));
}

std::string OpenError(std::string_view name) {
  return Cut(Cp866("Ошибка открытия файла ") + std::string(name));
}

std::string CannotCreate(std::string_view name) {
  return Cut(Cp866("Невозможно создать файл с результатом проверки ") + std::string(name));
}

// The closing parenthesis is the first byte lost when the whole exceeds the limit.
std::string Named(std::string_view message, std::string_view name) {
  return Cut(std::string(message) + " (" + std::string(name) + ")");
}

std::string Usage(std::string_view program) {
  return Cut(Cp866("Тестирующая программа должна вызываться со следующими параметрами:") + "\r\n" +
             std::string(program) + " <input file> <output file> <answer file> [<result file>]");
}

// The blanks, CR and LF count towards the limit: a comment of 251 bytes just fits, and one of 252
// loses the LF.
std::string Grey(std::string_view comment) {
  std::string line(" ");
  line.append(comment).append(" \r\n");
  return Cut(line);
}

// The verdict stays outside the cut, so the whole may exceed 255 bytes.
std::string ConsoleText(std::string_view verdict, std::string_view comment) {
  return std::string(verdict) + Grey(comment);
}

std::string FailureText(std::string_view comment) { return ConsoleText(kFailure, comment); }

std::string ResultFile(int number, std::string_view description, std::string_view comment) {
  const auto line = [](std::string_view message) {
    std::string bytes(message);
    for (char& c : bytes) {
      if (c == '\r' || c == '\n') c = '?';
    }
    return bytes;
  };
  return ".Result Number = " + std::to_string(number) +
         "\r\n.Result Description = " + line(description) +
         "\r\n.Check Comments = " + line(comment) + "\r\n";
}

}  // namespace tests
