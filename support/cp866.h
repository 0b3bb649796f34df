// Code page 866, the DOS Cyrillic code page in which every message of the checker is written.
//
// Messages stay readable in the source as UTF-8 literals and become code page 866 bytes at
// compile time: "ОШИБКА"_cp866 is a std::string_view over six bytes. A character that code
// page 866 cannot hold does not compile. The same table tells the terminal which glyph each
// byte shows, control bytes included.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace cp866 {

// The Unicode character that the text screen shows for each byte. Bytes 0 to 31 and 127 have
// glyphs too: the screen shows them as pictures (a byte 1 is a smiling face), except for the
// few it acts on (carriage return, line feed, backspace, bell).
inline constexpr std::array<char32_t, 256> kGlyphs = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ',      U'!',      U'"',      U'#',      U'$',      U'%',      U'&',      U'\'',
    U'(',      U')',      U'*',      U'+',      U',',      U'-',      U'.',      U'/',
    U'0',      U'1',      U'2',      U'3',      U'4',      U'5',      U'6',      U'7',
    U'8',      U'9',      U':',      U';',      U'<',      U'=',      U'>',      U'?',
    U'@',      U'A',      U'B',      U'C',      U'D',      U'E',      U'F',      U'G',
    U'H',      U'I',      U'J',      U'K',      U'L',      U'M',      U'N',      U'O',
    U'P',      U'Q',      U'R',      U'S',      U'T',      U'U',      U'V',      U'W',
    U'X',      U'Y',      U'Z',      U'[',      U'\\',     U']',      U'^',      U'_',
    U'`',      U'a',      U'b',      U'c',      U'd',      U'e',      U'f',      U'g',
    U'h',      U'i',      U'j',      U'k',      U'l',      U'm',      U'n',      U'o',
    U'p',      U'q',      U'r',      U's',      U't',      U'u',      U'v',      U'w',
    U'x',      U'y',      U'z',      U'{',      U'|',      U'}',      U'~',      U'\u2302',
    U'А',      U'Б',      U'В',      U'Г',      U'Д',      U'Е',      U'Ж',      U'З',
    U'И',      U'Й',      U'К',      U'Л',      U'М',      U'Н',      U'О',      U'П',
    U'Р',      U'С',      U'Т',      U'У',      U'Ф',      U'Х',      U'Ц',      U'Ч',
    U'Ш',      U'Щ',      U'Ъ',      U'Ы',      U'Ь',      U'Э',      U'Ю',      U'Я',
    U'а',      U'б',      U'в',      U'г',      U'д',      U'е',      U'ж',      U'з',
    U'и',      U'й',      U'к',      U'л',      U'м',      U'н',      U'о',      U'п',
    U'░',      U'▒',      U'▓',      U'│',      U'┤',      U'╡',      U'╢',      U'╖',
    U'╕',      U'╣',      U'║',      U'╗',      U'╝',      U'╜',      U'╛',      U'┐',
    U'└',      U'┴',      U'┬',      U'├',      U'─',      U'┼',      U'╞',      U'╟',
    U'╚',      U'╔',      U'╩',      U'╦',      U'╠',      U'═',      U'╬',      U'╧',
    U'╨',      U'╤',      U'╥',      U'╙',      U'╘',      U'╒',      U'╓',      U'╫',
    U'╪',      U'┘',      U'┌',      U'█',      U'▄',      U'▌',      U'▐',      U'▀',
    U'р',      U'с',      U'т',      U'у',      U'ф',      U'х',      U'ц',      U'ч',
    U'ш',      U'щ',      U'ъ',      U'ы',      U'ь',      U'э',      U'ю',      U'я',
    U'Ё',      U'ё',      U'Є',      U'є',      U'Ї',      U'ї',      U'Ў',      U'ў',
    U'°',      U'∙',      U'·',      U'√',      U'№',      U'¤',      U'■',      U'\u00A0',
};

// The byte that stands for a Unicode character, or 0 for a character outside the code page.
// Printable ASCII and the controls map to themselves.
constexpr unsigned char FindByte(char32_t c) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  for (std::size_t b = 0x80; b < 0x100; ++b) {
    if (kGlyphs[b] == c) return static_cast<unsigned char>(b);
  }
  return 0;
}

// The same, for a character that must be in the code page: one outside it is an error (at
// compile time, a literal that does not compile).
constexpr unsigned char FromUnicode(char32_t c) {
  if (c != 0 && FindByte(c) == 0) throw "character not in code page 866";
  return FindByte(c);
}

// A UTF-8 string literal, captured as a template argument.
template <std::size_t N>
struct Utf8Literal {
  char bytes[N];
  consteval Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
  }
};

// Decodes the UTF-8 literal into `out` (when not null) and returns the number of characters.
template <std::size_t N>
constexpr std::size_t DecodeUtf8(const Utf8Literal<N>& s, char* out) {
  std::size_t count = 0;
  for (std::size_t i = 0; i + 1 < N;) {
    const auto lead = static_cast<unsigned char>(s.bytes[i]);
    char32_t c = 0;
    std::size_t extra = 0;
    if (lead < 0x80) {
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      c = lead & 0x1F;
      extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      c = lead & 0x0F;
      extra = 2;
    } else {
      throw "unsupported UTF-8 sequence";
    }
    for (std::size_t k = 1; k <= extra; ++k) {
      c = (c << 6) | (static_cast<unsigned char>(s.bytes[i + k]) & 0x3F);
    }
    i += 1 + extra;
    if (out != nullptr) out[count] = static_cast<char>(FromUnicode(c));
    ++count;
  }
  return count;
}

template <Utf8Literal S>
struct Encoded {
  static constexpr std::size_t kSize = DecodeUtf8(S, nullptr);
  static constexpr std::array<char, kSize + 1> kBytes = [] {
    std::array<char, kSize + 1> bytes{};
    DecodeUtf8(S, bytes.data());
    return bytes;
  }();
};

}  // namespace cp866

// "Текст"_cp866: the code page 866 bytes of a UTF-8 literal, as a string_view with static
// storage.
template <cp866::Utf8Literal S>
consteval std::string_view operator""_cp866() {
  return {cp866::Encoded<S>::kBytes.data(), cp866::Encoded<S>::kSize};
}
