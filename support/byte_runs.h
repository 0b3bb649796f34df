// Byte runs: block-at-a-time measures of bytes a check already holds in memory, such as a
// stream's Buffered() bytes, for the scans a check makes itself through the fast path.
//
// Each reads only the bytes it is given and ends nothing.
#pragma once

#include <cstddef>
#include <string_view>

#include "support/char_set.h"

// How many bytes at the start of `a` and `b` are equal, up to the shorter of them.
[[nodiscard]] std::size_t EqualPrefix(std::string_view a, std::string_view b);

// How many bytes at the start of `a` and `b` are equal and in `set`, up to the shorter of them;
// a byte 26 stops it whatever the set holds. A block at a time for any set.
[[nodiscard]] std::size_t EqualPrefixIn(std::string_view a, std::string_view b, const CharSet& set);

// How many bytes at the start of `bytes` lie in [low, high] (as unsigned bytes).
[[nodiscard]] std::size_t RangePrefix(std::string_view bytes, unsigned char low,
                                      unsigned char high);

// How many bytes at the start of `bytes` are outside `set` and not a byte 26, a block at a time
// for any set (through the block scan, support/scan/blank_scan.h).
[[nodiscard]] std::size_t OutsidePrefix(std::string_view bytes, const CharSet& set);
