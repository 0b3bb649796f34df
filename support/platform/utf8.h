// UTF-8 in the platform layer: the bytes of one character, and the code page 866 form of a name
// given in UTF-8.
//
// Internal: the terminal, the line of a UTF-8 verdict and the POSIX command line use it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// REQUIRES: `c` is below U+10000 (every code page 866 glyph is), and `out` has room for 3 bytes.
// Writes the UTF-8 bytes of `c` into `out` and returns how many there are (1 to 3).
inline std::size_t PutUtf8(char32_t c, char* out) {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  out[0] = static_cast<char>(0xE0 | (c >> 12));
  out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (c & 0x3F));
  return 3;
}

// The code page 866 form of a name given as UTF-8 bytes, one byte for each character, so that a
// message never names another file: an ASCII byte stays as it is (a control byte too: the
// message shows its glyph), a character of the code page's upper half ("ф", "ё", "░", a no-break
// space) becomes its byte, and each character outside the code page ("é", an emoji, "☺" given as
// a character) becomes one '?'. A byte that does not begin a valid UTF-8 character there (a
// stray continuation byte, a cut or overlong sequence, a surrogate, a value past U+10FFFF)
// becomes one '?' itself, and decoding goes on at the next byte.
std::string Cp866FromUtf8(std::string_view utf8);

}  // namespace platform
