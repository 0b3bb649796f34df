// Same tokens: whether two byte strings hold the same tokens, one for one, however the blanks
// between them are spelled, found a block of 64 bytes at a time.
//
// Each string is classified with the masks of the block scan (ClassifyBlocks, the variant in
// use), and its tokens are written out in order with one space after each, blank runs dropped
// (and letters folded where asked): the two strings hold the same tokens exactly as far as those
// writings are the same. No token is taken one at a time.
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
// it stands in is not taken). Tokens and bytes are 0 when no such token pair begins them.
// Only the first 64 KiB and 64 bytes of each string are looked at (a stream's buffer and more).
[[nodiscard]] SameTokens SameTokensPrefix(std::string_view first, std::string_view second,
                                          const ScanSet& blanks, bool fold);
