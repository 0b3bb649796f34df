#include "support/platform/terminal.h"

#include <cstring>

#include "support/cp866.h"
#include "support/platform/utf8.h"

namespace platform {

namespace {

// The line end, the only control bytes that reach the terminal as they are: a line feed, and a
// carriage return that ends a line (followed by a line feed, or last in the text). A carriage
// return inside a line would move the cursor back over what was shown before it.
bool IsActedOn(std::string_view text, std::size_t i) {
  const char c = text[i];
  return c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] == '\n'));
}

bool ShowsGlyph(std::string_view text, std::size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  return (c < 0x20 || c == 0x7F) && !IsActedOn(text, i);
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
  text = text.substr(0, 255);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    const auto c = static_cast<unsigned char>(ch);
    if (encoding == TerminalEncoding::kCp866) {
      // A code page 866 terminal has no glyph bytes for them.
      out[n++] = ShowsGlyph(text, i) ? '?' : ch;
    } else if (c < 0x80 && !ShowsGlyph(text, i)) {
      out[n++] = ch;
    } else {
      n += PutUtf8(cp866::kGlyphs[c], out + n);
    }
  }
  return n;
}

std::size_t RenderWide(std::string_view text, char16_t* out) {
  std::size_t n = 0;
  text = text.substr(0, 255);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    out[n++] = IsActedOn(text, i) ? c : static_cast<char16_t>(cp866::kGlyphs[c]);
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
