// CharSet: a set of 8-bit character codes, and Blanks, the set that separates tokens.
//
// Membership, and whether two sets hold the same characters, are the questions a CharSet
// answers. Blanks are tab, line feed, carriage return and space; form feed, vertical tab and NUL
// are not blanks.
#pragma once

#include <cstdint>
#include <string_view>

class CharSet {
 public:
  constexpr CharSet() = default;
  constexpr explicit CharSet(std::string_view members) {
    for (char c : members) {
      const auto b = static_cast<unsigned char>(c);
      bits_[b >> 6] |= std::uint64_t{1} << (b & 63);
    }
  }

  constexpr bool Contains(unsigned char c) const { return (bits_[c >> 6] >> (c & 63)) & 1; }

  // Two sets are equal when they hold the same characters.
  friend constexpr bool operator==(const CharSet&, const CharSet&) = default;

 private:
  std::uint64_t bits_[4]{};
};

inline constexpr CharSet Blanks{"\t\n\r "};
