#include "support/platform/terminal.h"

#include <cstring>

#include "support/cp866.h"

namespace platform {

namespace {

// The bytes the text screen acts on instead of showing a glyph.
bool IsActedOn(unsigned char c) { return c == '\r' || c == '\n' || c == '\b' || c == '\a'; }

bool ShowsGlyph(unsigned char c) { return (c < 0x20 || c == 0x7F) && !IsActedOn(c); }

std::size_t PutUtf8(char32_t c, char* out) {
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

bool NamesCp866(const char* locale) {
  for (const char* name : {"866", "CP866", "cp866"}) {
    if (std::strstr(locale, name) != nullptr) return true;
  }
  return false;
}

}  // namespace

int AnsiForeground(std::uint8_t colour) {
  static constexpr int kAnsiOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // the palette's RGB bit order
  const int base = kAnsiOrder[colour & 7];
  return (colour & 8) ? 90 + base : 30 + base;
}

std::size_t RenderForTerminal(std::string_view text, std::uint8_t colour, bool colours,
                              TerminalEncoding encoding, char* out) {
  std::size_t n = 0;
  if (colours) {
    const int code = AnsiForeground(colour);
    out[n++] = '\x1b';
    out[n++] = '[';
    out[n++] = static_cast<char>('0' + code / 10);
    out[n++] = static_cast<char>('0' + code % 10);
    out[n++] = 'm';
  }
  for (char ch : text.substr(0, 255)) {
    const auto c = static_cast<unsigned char>(ch);
    if (encoding == TerminalEncoding::kCp866) {
      out[n++] = ShowsGlyph(c) ? '?' : ch;  // a code page 866 terminal has no glyph bytes for them
    } else if (c < 0x80 && !ShowsGlyph(c)) {
      out[n++] = ch;
    } else {
      n += PutUtf8(cp866::kGlyphs[c], out + n);
    }
  }
  return n;
}

std::size_t RenderWide(std::string_view text, char16_t* out) {
  std::size_t n = 0;
  for (char ch : text.substr(0, 255)) {
    const auto c = static_cast<unsigned char>(ch);
    out[n++] = IsActedOn(c) ? c : static_cast<char16_t>(cp866::kGlyphs[c]);
  }
  return n;
}

TerminalEncoding EncodingFromLocale(const char* lcAll, const char* lcCtype, const char* lang) {
  for (const char* locale : {lcAll, lcCtype, lang}) {
    if (locale != nullptr && *locale != '\0') {
      return NamesCp866(locale) ? TerminalEncoding::kCp866 : TerminalEncoding::kUtf8;
    }
  }
  return TerminalEncoding::kUtf8;
}

}  // namespace platform
