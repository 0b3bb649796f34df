// Line scan: the search behind reading and comparing lines in a CheckStream, internal to the
// library.
//
// It looks at the bytes from `p` up to `end` only, never beyond, a block at a time with the
// variant of the block scan in use (blank_scan.h), and returns the first line feed, carriage
// return or byte 26, or `end` when there is none.
#pragma once

const unsigned char* FindLineStop(const unsigned char* p, const unsigned char* end);
