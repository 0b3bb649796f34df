// Line walk: two strings' lines passed side by side while they are equal once a carriage return
// before each line feed is dropped, as CompareLines finds them, internal to the library.
//
// It looks at the bytes of the two strings only, never beyond, a pair of 64-byte blocks at a time
// with the variant of the block scan in use (blank_scan.h), and reads no file. Every variant
// passes the same lines for the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>

// The lines passed, and the bytes of each string up to the end of the last of them (its line
// feed included).
struct LineWalk {
  std::size_t First = 0;
  std::size_t Second = 0;
  std::int64_t Lines = 0;
};

// Passes the lines of `a` and `b`, both from the start of a line, that are the same once a
// carriage return before each line feed is dropped, each with its line feed within its string and
// no byte 26; stops at the first line that is not, or that it cannot judge from the bytes given.
LineWalk WalkCrLfLines(const unsigned char* a, std::size_t sizeA, const unsigned char* b,
                       std::size_t sizeB);
