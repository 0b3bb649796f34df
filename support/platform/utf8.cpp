/*
 * Turns UTF-8 text into code page 866 in one pass: ASCII bytes are copied, and the rest goes
 * through a strict decoder whose value is then looked up as a code page byte. A decoded length of
 * 0 means failure, and the value is then not used.
 */
#include "support/platform/utf8.h"

#include "support/cp866.h"

namespace platform {

namespace {

// The length of the valid UTF-8 character at the start of `bytes` and its value, or 0 when the
// first byte begins none.
std::size_t Decode(std::string_view bytes, char32_t& value) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  std::size_t length = 0;
  char32_t min = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    min = 0x80;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    min = 0x800;
    value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    min = 0x10000;
    value = lead & 0x07;
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[i]);
    if ((next & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: D1 84 gives 0x11, then 0x444.
    value = (value << 6) | (next & 0x3F);
  }
  // The minimum catches overlong forms the lead byte lets through: E0 80 80 gives 0, below 0x800.
  if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string Cp866FromUtf8(std::string_view utf8) {
  std::string shown;
  shown.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      shown += utf8[i++];
      continue;
    }
    char32_t c = 0;
    const std::size_t length = Decode(utf8.substr(i), c);
    const unsigned char byte = length == 0 ? 0 : cp866::FindByte(c);
    shown += byte == 0 ? '?' : static_cast<char>(byte);
    // Always moves forward, so the loop ends; E2 41 yields "?A", the letter kept.
    i += length == 0 ? 1 : length;
  }
  return shown;
}

}  // namespace platform
