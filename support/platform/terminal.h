// How console text looks on a terminal: a colour code, then the text transcoded from code page
// 866, with every control byte the text screen would show as a picture turned into that glyph.
// The same text as wide characters serves a console that takes UTF-16 (the Windows console).
//
// Only the line end stays what it is: a line feed, and a carriage return followed by a line feed
// or last in the text. Every other control byte from a file, a token or a line, backspace, bell
// and a carriage return inside a line included, reaches the terminal as its glyph (◘, •, ♪), so
// that a contestant's bytes can neither move the cursor back over a verdict nor ring the bell.
// The failure's tone is the console's own (ConsoleTone), never a byte in a text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

enum class TerminalEncoding { kUtf8, kCp866 };

// Enough for a colour code and 255 characters of three UTF-8 bytes each.
inline constexpr std::size_t kMaxRendered = 8 + 255 * 3;

// The SGR foreground code for a colour of the 16-colour text palette: 7 gives 37, 10 gives 92.
int AnsiForeground(std::uint8_t colour);

// Writes into `out` (kMaxRendered bytes) what the terminal receives for `text` shown in `colour`;
// without `colours` no colour code is written. Returns the number of bytes.
std::size_t RenderForTerminal(std::string_view text, std::uint8_t colour, bool colours,
                              TerminalEncoding encoding, char* out);

// Writes into `out` (255 units) the UTF-16 characters a console shows for `text`, up to its first
// 255 bytes: each byte's code page 866 glyph, control bytes included, except the line end (as in
// RenderForTerminal), which stays as it is. Returns the number of units; every glyph is one unit.
std::size_t RenderWide(std::string_view text, char16_t* out);

// The terminal's encoding as the locale tells it: code page 866 when the first of LC_ALL,
// LC_CTYPE and LANG that is set names it, UTF-8 otherwise.
TerminalEncoding EncodingFromLocale(const char* lcAll, const char* lcCtype, const char* lang);

}  // namespace platform
