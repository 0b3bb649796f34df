// Same tokens: whether two byte strings hold the same tokens, one for one, however the blanks
// between them are spelled, found a block of 64 bytes at a time.
//
// The two strings are read side by side, each from its own place, by the block scan's walk
// (WalkSameTokenBlocks, the variant in use): a block of 64 bytes from each passes whole while
// both have blanks and tokens at the same places and the tokens' bytes are the same (letters
// folded where asked). Where one string's blank run is longer, that string skips to its next
// token and the walk goes on from the two tokens' starts; any other difference ends it. The
// last bytes of a string, fewer than a block, are walked in a copy padded with bytes 26. The line
// feeds of what passed are counted after the walk, a vector of bytes at a time. No token is taken
// one at a time, and nothing is written out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/scan/blank_scan.h"

// What SameTokensPrefix found: in each string, the bytes before the blank that ends the last
// token both hold alike; the tokens in them; the line feeds in them.
struct SameTokens {
  std::size_t FirstBytes = 0;
  std::size_t SecondBytes = 0;
  std::int64_t Tokens = 0;
  std::int64_t FirstLineFeeds = 0;
  std::int64_t SecondLineFeeds = 0;
};

// Of two strings that each start a token or a blank run (after a blank, or at the start of a
// file), the longest prefixes that hold the same tokens, each token followed by a member of
// `blanks` inside its string: the blanks before and between the tokens may differ in kind and
// number. `fold`: an ASCII capital equals its small letter. A byte 26 ends a string (the token
// it stands in is not taken). Tokens and bytes are 0 when no such token pair begins them. The
// line feeds are counted only when `countLineFeeds` (0 otherwise).
[[nodiscard]] SameTokens SameTokensPrefix(std::string_view first, std::string_view second,
                                          const ScanSet& blanks, bool fold,
                                          bool countLineFeeds = true);
