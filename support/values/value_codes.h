// Value codes: what a classifier gives for a chunk of 64 bytes, for each kind of value: masks
// of 64 bits (bit j for byte j) in one of two layouts, the classifier's choice. Every
// classifier gives, in its layout, the same classes for the same bytes; the rules read nothing
// else of a byte.
//
// Integers and reals: a code of two or three bits a byte; bit i of the codes makes plane i.
//
//   code bits (plane 2, 1, 0)  blank  digit  sign  point  e E  any other
//   vkInteger64                   01     10    11
//   vkReal                       001    010   100    110   011
//
// A byte whose class the kind does not read has the code 0, as has a byte 26; blanks are tab,
// line feed, carriage return and space. The masks, by layout:
//   clPlanes    integers: plane 0, plane 1, differ;  reals: plane 0, plane 1, plane 2, differ
//   clClasses   integers: blank, digit, sign, other; reals: blank, digit, sign, point, e, other
// where differ holds the bytes where the second string differs, and other those and the bytes
// of code 0.
//
// Yes/no answers, in either layout: blank, faults. The grammar is all in pairs of neighbouring
// bytes, so it is checked byte by byte: each byte has a pair code, and the pair of a byte and the
// byte before it is allowed where kPairsBefore of the earlier code shares a bit with kPairsAfter
// of the later one. Faults: the bytes whose pair is not allowed, and the bytes that differ.
//
//   pair code   0 any other  1 blank  3 s S  5 e E  9 y Y  14 n N  15 o O  (a letter's low bits)
//   pair bit    0x01 blank-blank  0x02 blank-y  0x04 blank-n  0x08 y-e
//               0x10 e-s          0x20 s-blank  0x40 n-o      0x80 o-blank
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "support/common_values.h"

namespace values {

inline constexpr std::size_t kChunk = 64;

enum CodeLayout : std::uint8_t { clPlanes, clClasses };

// The masks a classifier gives for one chunk, mask[0] first; those its layout does not use are 0.
struct ChunkCode {
  std::uint64_t mask[6];
};

// How many masks a chunk of `kind` has in `layout`.
constexpr int MaskCount(ValueKind kind, CodeLayout layout) {
  return kind == vkYesNo       ? 2
         : kind == vkInteger64 ? (layout == clPlanes ? 3 : 4)
                               : (layout == clPlanes ? 4 : 6);
}

constexpr bool IsBlank(unsigned char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

// The code of `c` for integers and reals, as the table above gives it.
constexpr std::uint8_t CodeOf(ValueKind kind, unsigned char c) {
  if (IsBlank(c)) return 0b001;
  const bool digit = c >= '0' && c <= '9', sign = c == '+' || c == '-';
  if (kind == vkInteger64) return digit ? 0b10 : sign ? 0b11 : 0;
  return digit ? 0b010 : sign ? 0b100 : c == '.' ? 0b110 : c == 'e' || c == 'E' ? 0b011 : 0;
}

// The pair code of `c` for yes/no answers.
constexpr std::uint8_t PairCodeOf(unsigned char c) {
  if (IsBlank(c)) return 1;
  const unsigned char small = c | 0x20;  // a letter in either case, as the small letter
  return small == 's' || small == 'e' || small == 'y' || small == 'n' || small == 'o' ? small & 0x0F
                                                                                      : 0;
}

// The allowed pairs by the pair code of the earlier byte, and of the later byte.
inline constexpr std::uint8_t kPairsBefore[16] = {0, 0x07, 0, 0x20, 0, 0x10, 0,    0,
                                                  0, 0x08, 0, 0,    0, 0,    0x40, 0x80};
inline constexpr std::uint8_t kPairsAfter[16] = {0, 0xA1, 0, 0x10, 0, 0x08, 0,    0,
                                                 0, 0x02, 0, 0,    0, 0,    0x04, 0x40};

// The bytes of a chunk whose pair with the byte before is not allowed, from the bytes of each
// pair code (bit j for byte j; the first byte has no byte before): the pair table applied to
// whole masks.
constexpr std::uint64_t PairFaults(const std::uint64_t (&byCode)[16]) {
  std::uint64_t allowed = 0;
  for (int bit = 0; bit < 8; ++bit) {
    std::uint64_t earlier = 0, later = 0;
    for (int code = 0; code < 16; ++code) {
      earlier |= (kPairsBefore[code] >> bit & 1) != 0 ? byCode[code] : 0;
      later |= (kPairsAfter[code] >> bit & 1) != 0 ? byCode[code] : 0;
    }
    allowed |= earlier << 1 & later;
  }
  return ~allowed;
}

}  // namespace values
